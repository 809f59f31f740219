// Capsule draws from the main screen: the prize slots by rank (slot 10 apart), a series that
// cannot be drawn, and the ticket-draw confirmation with its draw.
#include <gtest/gtest.h>

#include <map>

#include "game/MainScene.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/GachaTicketUseKakuninPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/stage/Random.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::GachaSelectPop;
using game::GachaTicketUseKakuninPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

struct DrawTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<GachaSelectPop> screen;
  DrawTest() {
    game::registerGachaClips(rt::Library::instance());
    rt::seedRandom(11);
    e.preset(Preset::AllOpen);
    game::GachaInfo info;
    info.id = 1001;
    info.name = "森のカプセル";
    e.sm().gachaList.push_back(info);
    scene = &e.start();
    e.pastOpening();
    scene->showGachaSelectPop();
    screen = std::static_pointer_cast<GachaSelectPop>(scene->pop(MainScene::SLOT_GACHA_SELECT));
    e.frames(5);
  }
  int filled() const {
    int n = 0;
    for (auto& p : scene->gachaPrizeIds) n += p ? 1 : 0;
    return n;
  }
  std::shared_ptr<GachaTicketUseKakuninPop> openConfirm() {
    screen->buttonFlg = 32;
    e.frames(1);
    auto pop = std::static_pointer_cast<GachaTicketUseKakuninPop>(
        scene->pop(MainScene::SLOT_GACHA_TICKET_USE_KAKUNIN));
    e.frames(6);
    return pop;
  }
  std::string text(const std::shared_ptr<GachaTicketUseKakuninPop>& pop, const char* name) {
    return pop->mc->find<rt::TextField>(name)->text();
  }
};

TEST_F(DrawTest, SlotsByRankWithTheTenthNeverN) {
  std::map<int, int> ranks;
  std::map<int, int> tenth;
  for (int i = 0; i < 400; ++i) {
    ASSERT_TRUE(scene->createGachaPrize(true));
    ASSERT_EQ(filled(), 10);
    EXPECT_FALSE(scene->gachaPrizeIds[0]);
    for (int s = 1; s <= 9; ++s) ++ranks[scene->gachaPrizeIds[std::size_t(s)]->rank()];
    ++tenth[scene->gachaPrizeIds[10]->rank()];
  }
  EXPECT_EQ(tenth.count(1), 0u);
  EXPECT_GT(tenth[2], tenth[3]);
  // 87 / 10 / 3 per slot: N dominates, SR is rare.
  EXPECT_GT(ranks[1], 3000 * 0.8);
  EXPECT_LT(ranks[3], 3600 * 0.06);
  ASSERT_TRUE(scene->createGachaPrize(false));
  EXPECT_EQ(filled(), 1);
  EXPECT_TRUE(scene->gachaPrizeIds[1]);
}

TEST_F(DrawTest, ASeriesWithoutItemsIsRefusedWithEmptySlots) {
  ASSERT_TRUE(scene->createGachaPrize(true));
  EXPECT_FALSE(scene->createGachaPrize(false, 9999));
  EXPECT_EQ(filled(), 0);
}

TEST_F(DrawTest, TheConfirmationShowsBalancesAndDimsWhatIsShort) {
  e.sm().addDuplicateTicket(49);
  auto pop = openConfirm();
  ASSERT_TRUE(pop);
  EXPECT_EQ(text(pop, "titleText"), "森のカプセル");
  EXPECT_EQ(text(pop, "duplicateBeforeNumText"), "49");
  EXPECT_EQ(text(pop, "duplicateAfterNumText"), "-1");
  EXPECT_EQ(text(pop, "capsuleAfterNumText"), "-1");
  e.shot("gachaTicketUseKakuninPop");
  // Dimmed choices do not react.
  e.tapOn(pop->duplicateTicketButton);
  e.tapOn(pop->capsuleTicketButton);
  e.frames(1);
  EXPECT_EQ(pop, scene->pop(MainScene::SLOT_GACHA_TICKET_USE_KAKUNIN));
  EXPECT_EQ(e.sm().duplicateTicket(), 49);
  EXPECT_EQ(GachaTicketUseKakuninPop::max999(1000), "999+");
  EXPECT_EQ(GachaTicketUseKakuninPop::max999(999), "999");
  EXPECT_EQ(GachaTicketUseKakuninPop::max999(-1), "-1");
}

TEST_F(DrawTest, ATicketDrawSpendsTheTicketsAndShowsTheResult) {
  for (bool duplicate : {true, false}) {
    SCOPED_TRACE(duplicate);
    if (duplicate)
      e.sm().addDuplicateTicket(60);
    else
      e.sm().addCapsuleTicket(1);
    const int dupBefore = e.sm().duplicateTicket();
    const int capBefore = e.sm().capsuleTicket();
    auto pop = openConfirm();
    ASSERT_TRUE(pop);
    e.tapOn(duplicate ? pop->duplicateTicketButton : pop->capsuleTicketButton);
    e.frames(1);
    EXPECT_EQ(filled(), 1);
    EXPECT_TRUE(screen->gachaResult->visible());
    EXPECT_EQ(e.sm().capsuleTicket(), capBefore - (duplicate ? 0 : 1));
    EXPECT_EQ(e.sm().duplicateTicket(),
              dupBefore - (duplicate ? 50 : 0) + screen->totalGachaTicket());
    // Closed at once, and dropped on the next frame.
    EXPECT_FALSE(pop->isOpen());
    e.frames(1);
    EXPECT_FALSE(scene->pop(MainScene::SLOT_GACHA_TICKET_USE_KAKUNIN));
    screen->skipPerformance();
    screen->endResult();
  }
}

}  // namespace
