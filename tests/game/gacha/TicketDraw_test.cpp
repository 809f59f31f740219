// Capsule draws from the main screen: the prize slots by rank (slot 10 apart), a series that
// cannot be drawn, the debug count of the odds, the ticket-draw confirmation with its draw, and
// the jewel confirmation's way to the legal texts.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/GachaTicketUseKakuninPop.h"
#include "game/pop/JewelUseKakuninPop.h"
#include "game/pop/RegalPop.h"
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

// Each test gets a started main screen with the capsule select screen already open on series 1001.
// Tests press that screen's buttons by writing bits into its buttonFlg and then running a frame,
// and find the dialogs that follow in the scene's slots.
struct DrawTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<GachaSelectPop> screen;
  DrawTest() {
    game::registerGachaClips(rt::Library::instance());
    // The fixed seed comes before any draw, so the counts checked against bands below come out the
    // same on each run.
    rt::seedRandom(11);
    e.preset(Preset::AllOpen);
    game::GachaInfo info;
    info.id = 1001;
    info.name = "森のカプセル";
    // The series goes into the list before the scene starts and the select screen opens. Its name
    // is what the confirmation later shows as titleText.
    e.sm().gachaList.push_back(info);
    scene = &e.start();
    e.pastOpening();
    scene->showGachaSelectPop();
    screen = std::static_pointer_cast<GachaSelectPop>(scene->pop(MainScene::SLOT_GACHA_SELECT));
    e.frames(5);
  }
  // Counts the occupied entries over the whole array, index 0 included, so a prize that strayed
  // into the unused slot 0 would raise the result.
  int filled() const {
    int n = 0;
    for (auto& p : scene->gachaPrizeIds) n += p ? 1 : 0;
    return n;
  }
  std::shared_ptr<GachaTicketUseKakuninPop> openConfirm() {
    // Bit 32 stands for the press that asks for a ticket draw, and one frame lets it be handled.
    // The six frames further down give the dialog time to open before a test taps it. The result
    // can be null, so callers assert it first.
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
    // Slots 1 to 9 are tallied apart from slot 10, which follows other odds: 400 draws give 3600
    // ranks here and 400 in the other map.
    for (int s = 1; s <= 9; ++s) ++ranks[scene->gachaPrizeIds[std::size_t(s)]->rank()];
    ++tenth[scene->gachaPrizeIds[10]->rank()];
  }
  // Rank 1 is N, 2 is R and 3 is SR. Using count() avoids inserting a zero entry for the rank that
  // must be absent.
  EXPECT_EQ(tenth.count(1), 0u);
  EXPECT_GT(tenth[2], tenth[3]);
  // 87 / 10 / 3 per slot: N dominates, SR is rare.
  EXPECT_GT(ranks[1], 3000 * 0.8);
  // At 3 % about 108 of the 3600 slots are SR; the limit is 216.
  EXPECT_LT(ranks[3], 3600 * 0.06);
  // A single draw right after a ten-draw must also empty slots 2 to 10, or filled() would still be
  // 10.
  ASSERT_TRUE(scene->createGachaPrize(false));
  EXPECT_EQ(filled(), 1);
  EXPECT_TRUE(scene->gachaPrizeIds[1]);
}

TEST_F(DrawTest, ASeriesWithoutItemsIsRefusedWithEmptySlots) {
  // The slots are filled first, so the zero below proves that a refused draw clears old prizes.
  ASSERT_TRUE(scene->createGachaPrize(true));
  EXPECT_FALSE(scene->createGachaPrize(false, 9999));
  EXPECT_EQ(filled(), 0);
}

TEST_F(DrawTest, TheDebugCountOfTheOddsRunsOnlyInADebugBuildAndKeepsTheSlots) {
  ASSERT_TRUE(scene->createGachaPrize(false, 1001));
  // This copies the array of pointers, so the later comparisons ask for the very same prize
  // objects in the same slots.
  const auto shown = scene->gachaPrizeIds;
  // Outside a debug build nothing is drawn.
  auto none = scene->debugGachaLog(1001, true);
  EXPECT_EQ(none.n + none.r + none.sr + none.lastR + none.lastSr, 0);

  e.env.main->DEBUG_MODE = true;
  auto single = scene->debugGachaLog(1001, false);
  EXPECT_EQ(single.n + single.r + single.sr, 10000);
  EXPECT_EQ(single.lastR + single.lastSr, 0);
  // 87 % N, 10 % R, 3 % SR, within a wide band of the seeded run.
  EXPECT_NEAR(single.n, 8700, 300);
  EXPECT_NEAR(single.r, 1000, 200);
  EXPECT_NEAR(single.sr, 300, 100);
  auto ten = scene->debugGachaLog(1001, true);
  // Ten thousand ten-draws split into 9 x 10000 ordinary slots and 10000 tenth slots, which are
  // counted only in lastR and lastSr.
  EXPECT_EQ(ten.n + ten.r + ten.sr, 90000);
  EXPECT_EQ(ten.lastR + ten.lastSr, 10000);
  // The tenth slot keeps the 3 % for SR, so R takes over N's share: about 9700 to 300.
  EXPECT_NEAR(ten.lastSr, 300, 100);
  EXPECT_EQ(scene->gachaPrizeIds, shown);
  // A series that cannot be drawn counts nothing.
  auto empty = scene->debugGachaLog(9999, false);
  EXPECT_EQ(empty.n + empty.r + empty.sr, 0);
  EXPECT_EQ(scene->gachaPrizeIds, shown);
}

TEST_F(DrawTest, TheConfirmationShowsBalancesAndDimsWhatIsShort) {
  // One ticket below the price of 50, the nearest balance that must still be refused. No capsule
  // ticket is owned, so that choice is one short too.
  e.sm().addDuplicateTicket(49);
  auto pop = openConfirm();
  ASSERT_TRUE(pop);
  EXPECT_EQ(text(pop, "titleText"), "森のカプセル");
  EXPECT_EQ(text(pop, "duplicateBeforeNumText"), "49");
  // Short of both: each grey choice says what it lacks where the balance would stand.
  EXPECT_EQ(text(pop, "duplicateAfterNumText"), "1枚不足");
  EXPECT_EQ(text(pop, "capsuleAfterNumText"), "1枚不足");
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

// Where a text's ink lies on the screen.
rt::Rectangle inkOf(const rt::TextField& tf) {
  // The text is inset by 2 pixels on each side of its box, hence 4 off the width here and 2 added
  // back to the ink's x and y before the transform to screen coordinates.
  const auto box = tf.layout().inkBox(tf.boxWidth() - 4);
  if (!box) return {};
  return tf.concatenatedMatrix().transformRect({2 + box->x, 2 + box->y, box->width, box->height});
}

TEST_F(DrawTest, WhatIsMissingStandsClearOfItsArrow) {
  auto pop = openConfirm();
  ASSERT_TRUE(pop);
  std::vector<const rt::TextField*> arrows;
  const auto* dialog = pop->mc->find<rt::TextField>("titleText")->parent();
  for (const auto& child : dialog->children())
    if (const auto* tf = dynamic_cast<const rt::TextField*>(child.get()); tf && tf->text() == "→")
      arrows.push_back(tf);
  // The arrows are found by their text among the title's siblings. There must be exactly two, in
  // the order of the names below, because the loop pairs them by index.
  ASSERT_EQ(arrows.size(), 2u);
  const char* afters[] = {"duplicateAfterNumText", "capsuleAfterNumText"};
  const char* shown[] = {"50枚不足", "1枚不足"};
  for (std::size_t i = 0; i < 2; ++i) {
    auto after = pop->mc->find<rt::TextField>(afters[i]);
    EXPECT_EQ(after->text(), shown[i]);
    // The gap runs from the right edge of the arrow's ink to the left edge of the message's ink:
    // an arrow ending at 200 needs text starting at 216 or later.
    EXPECT_GE(inkOf(*after).x - inkOf(*arrows[i]).right(), 16) << afters[i];
  }
}

TEST(TicketConfirmText, TheBalanceAfterOrWhatIsMissing) {
  struct Case {
    int owned, cost;
    const char* shown;
  };
  const Case cases[] = {{0, 50, "50枚不足"}, {49, 50, "1枚不足"}, {50, 50, "0"}, {1049, 50, "999"},
                        {1050, 50, "999+"},  {0, 1, "1枚不足"},   {1, 1, "0"},   {2, 1, "1"}};
  // An exact balance counts as enough and shows 0; 49 - 50 = -1 turns into a shortage of 1. The
  // cap applies to what remains, so 1049 still reads 999 and 1050 reads 999+.
  for (const auto& c : cases)
    EXPECT_EQ(GachaTicketUseKakuninPop::afterText(c.owned, c.cost), c.shown)
        << c.owned << " - " << c.cost;
}

TEST_F(DrawTest, ATicketDrawSpendsTheTicketsAndShowsTheResult) {
  for (bool duplicate : {true, false}) {
    SCOPED_TRACE(duplicate);
    if (duplicate)
      e.sm().addDuplicateTicket(60);
    else
      e.sm().addCapsuleTicket(1);
    // Balances are read anew in each pass, since the first leaves duplicate tickets behind for the
    // second.
    const int dupBefore = e.sm().duplicateTicket();
    const int capBefore = e.sm().capsuleTicket();
    auto pop = openConfirm();
    ASSERT_TRUE(pop);
    e.tapOn(duplicate ? pop->duplicateTicketButton : pop->capsuleTicketButton);
    e.frames(1);
    EXPECT_EQ(filled(), 1);
    EXPECT_TRUE(screen->gachaResult->visible());
    EXPECT_EQ(e.sm().capsuleTicket(), capBefore - (duplicate ? 0 : 1));
    // A prize that is already owned pays duplicate tickets back, so the earned total is added in
    // both passes: 60 - 50 + 1 = 11 when one is earned.
    EXPECT_EQ(e.sm().duplicateTicket(),
              dupBefore - (duplicate ? 50 : 0) + screen->totalGachaTicket());
    // Closed at once, and dropped on the next frame.
    EXPECT_FALSE(pop->isOpen());
    e.frames(1);
    EXPECT_FALSE(scene->pop(MainScene::SLOT_GACHA_TICKET_USE_KAKUNIN));
    // The presentation is skipped and the result ended before the next pass presses the same
    // screen again.
    screen->skipPerformance();
    screen->endResult();
  }
}

TEST_F(DrawTest, TheJewelConfirmationsLegalButtonOpensTheTradingNoticeAboveIt) {
  screen->buttonFlg = 64;
  e.frames(1);
  auto confirm = std::static_pointer_cast<game::JewelUseKakuninPop>(
      scene->pop(MainScene::SLOT_JEWEL_USE_KAKUNIN));
  ASSERT_TRUE(confirm);
  e.frames(8);
  e.tapOn(confirm->legalButton);
  e.frames(1);
  // The dynamic cast gives null if the slot holds another kind of dialog, which the assertion then
  // catches.
  auto regal = std::dynamic_pointer_cast<game::RegalPop>(scene->pop(MainScene::SLOT_REGAL));
  ASSERT_TRUE(regal);
  EXPECT_EQ(regal->selectedTab, game::ConstantTag::REGAL_TRADING);
  // A higher child index is drawn later, so the notice covers the confirmation.
  EXPECT_GT(scene->getChildIndex(regal.get()), scene->getChildIndex(confirm.get()));
  // Nothing was drawn and the confirmation waits beneath.
  EXPECT_TRUE(confirm->isOpen());
  EXPECT_EQ(filled(), 0);
  e.frames(10);
  e.tapOn(regal->get<rt::DisplayObjectContainer>("mc_dialog.closeButton"));
  e.frames(20);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_REGAL));
  // Closing the notice must leave the same confirmation object in its slot, not a newly opened
  // one.
  EXPECT_EQ(confirm, scene->pop(MainScene::SLOT_JEWEL_USE_KAKUNIN));
}

}  // namespace
