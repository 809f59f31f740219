// The capsule gacha screen opened from the main screen: its carousel (slides, wrap, the banner
// that re-enters), swipe thresholds, footer and header texts, the page's character, and a draw
// handed back to it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/gacha/GachaBanner.h"
#include "game/clips/gacha/GachaPage.h"
#include "game/clips/gacha/GachaPerformance.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/SoundMaster.h"
#include "game/pop/GachaSelectPop.h"
#include "game/system/MySoundManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::GachaSelectPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// The constructor stops short of starting the scene, so a test can still change the environment,
// such as the sound master, before it calls open.
struct ScreenTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<GachaSelectPop> pop;
  ScreenTest() { game::registerGachaClips(rt::Library::instance()); }
  // With the defaults the series are 2001, 2002 and 2003 with multiCount 0, 1 and 2, so each page
  // has its own price frame. The first has type 1, which hides the sale term; the others have type
  // 2 and show it. The list is filled before the popup is requested, because an empty list opens
  // none.
  void open(int seriesCount = 3, int firstId = 2001) {
    e.preset(Preset::AllOpen);
    for (int i = 0; i < seriesCount; ++i) {
      game::GachaInfo info;
      info.id = firstId + i;
      info.name = "シリーズ" + std::to_string(i + 1);
      info.type = i == 0 ? 1 : 2;
      info.endTime = "2026-06-30 23:59";
      info.multiCount = i;
      e.sm().gachaList.push_back(info);
    }
    scene = &e.start();
    e.pastOpening();
    scene->showGachaSelectPop();
    // The cast passes null through, so pop is null when nothing opened.
    pop = std::static_pointer_cast<GachaSelectPop>(scene->pop(MainScene::SLOT_GACHA_SELECT));
    e.frames(5);
  }
  std::string footerText(const char* path) {
    return pop->gachaFooter->find<rt::TextField>(path)->text();
  }
  // Ids come in the order left, centre, right; the centre banner belongs to the current series.
  std::vector<int> bannerIds() {
    std::vector<int> ids;
    for (auto& b : pop->bannerVec) ids.push_back(b->dispGachaSeriesId);
    return ids;
  }
  // A press and a release dt ms apart, dx pixels across, on the page area.
  void swipe(double dx, double dt) {
    e.env.driver.pointerDown(320, 500);
    e.env.driver.advanceMs(dt);
    e.env.driver.pointerMove(320 + dx, 500);
    e.env.driver.pointerUp(320 + dx, 500);
    e.env.driver.advanceMs(2);
    e.frames(1);
  }
};

TEST_F(ScreenTest, AnEmptySeriesListOpensNothing) {
  open(0);
  EXPECT_FALSE(pop);
}

TEST_F(ScreenTest, OpensOnTheFirstSeriesFromTheGachaButton) {
  // This test sets up its own series instead of calling open, because the popup has to come from a
  // tap on the header button.
  e.preset(Preset::AllOpen);
  game::GachaInfo info;
  info.id = 2001;
  e.sm().gachaList.push_back(info);
  auto& s = e.start();
  e.pastOpening();
  e.tap("headerUI.gachaButton");
  e.frames(2);
  auto opened = std::static_pointer_cast<GachaSelectPop>(s.pop(MainScene::SLOT_GACHA_SELECT));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->currentSeriesIndex(), 0);
  // With one series, next and previous are that series.
  EXPECT_EQ(opened->nextSeriesIndex, 0);
  EXPECT_EQ(opened->prevSeriesIndex, 0);
}

TEST_F(ScreenTest, FooterShowsNameTermAndPriceFrame) {
  open();
  EXPECT_EQ(footerText("serieseName.nameText"), "シリーズ1");
  EXPECT_FALSE(pop->gachaFooter->find<rt::DisplayObject>("gachaTerm")->visible());
  EXPECT_EQ(pop->jewelGachaJurenButton->currentFrameLabel(), "gacha_10");
  // The list wraps: the banner to the left of the first series shows the last one.
  EXPECT_EQ(bannerIds(), (std::vector<int>{2003, 2001, 2002}));
  e.shot("gachaSelectPop");
  pop->nextPage();
  // One frame more than the six a slide takes.
  e.frames(7);
  EXPECT_EQ(pop->currentSeriesIndex(), 1);
  EXPECT_TRUE(pop->gachaFooter->find<rt::DisplayObject>("gachaTerm")->visible());
  // The date's dashes become slashes and a suffix is added; the stored value was 2026-06-30 23:59.
  EXPECT_EQ(footerText("gachaTerm.termText"), "2026/06/30 23:59 まで");
  EXPECT_EQ(pop->jewelGachaJurenButton->currentFrameLabel(), "gacha_10_2");
  for (auto [count, label] :
       {std::pair{0, "gacha_10"}, {1, "gacha_10_2"}, {2, "gacha_10_3"}, {5, "gacha_10_3"}})
    EXPECT_STREQ(GachaSelectPop::jurenLabel(count), label);
}

TEST_F(ScreenTest, ASlideTakesSixFramesWrapsAndDisablesTheButtons) {
  open();
  pop->prevPage();
  EXPECT_EQ(pop->isPageChange, GachaSelectPop::MOVE_LEFT);
  pop->nextPage();  // not queued
  EXPECT_EQ(pop->isPageChange, GachaSelectPop::MOVE_LEFT);
  e.frames(1);
  // A button counts as disabled as soon as either flag is off.
  EXPECT_FALSE(pop->leftButton->mouseEnabled() && pop->leftButton->mouseChildren());
  e.frames(2);
  // On frame 3 the banner leaving on the right re-enters on the left with the series two back.
  EXPECT_EQ(pop->bannerVec[2]->dispGachaSeriesId, 2002);
  EXPECT_DOUBLE_EQ(pop->bannerVec[2]->x(), pop->bannerVec[0]->x() - 172);
  e.frames(3);
  EXPECT_EQ(pop->isPageChange, 0);
  EXPECT_EQ(pop->currentSeriesIndex(), 2);
  // After the slide the vector is in left-to-right order again, so index 1 is once more the centre
  // banner, at x 320 and full scale.
  EXPECT_EQ(bannerIds(), (std::vector<int>{2002, 2003, 2001}));
  EXPECT_DOUBLE_EQ(pop->bannerVec[1]->x(), 320);
  EXPECT_DOUBLE_EQ(pop->bannerVec[1]->scaleX(), 1);
  EXPECT_DOUBLE_EQ(pop->pageVec[1]->x(), 0);
  EXPECT_EQ(pop->pageVec[1]->dispGachaSeriesId, 2003);
  // From index 2, the last series, the next page wraps to index 0.
  pop->nextPage();
  e.frames(6);
  EXPECT_EQ(pop->currentSeriesIndex(), 0);
}

TEST_F(ScreenTest, SwipeThresholds) {
  open();
  struct Row {
    double dx, dt;
    int slide;
  };
  // A swipe needs more than 80 pixels in less than 200 ms: 81 in 150 ms slides, while exactly 80
  // pixels or exactly 200 ms does not. A drag to the left moves on to the next series, a drag to
  // the right goes back.
  for (const Row& row : {Row{-81, 150, GachaSelectPop::MOVE_RIGHT}, Row{-80, 150, 0},
                         Row{-81, 200, 0}, Row{90, 100, GachaSelectPop::MOVE_LEFT}}) {
    SCOPED_TRACE(testing::Message() << row.dx << " " << row.dt);
    swipe(row.dx, row.dt);
    EXPECT_EQ(pop->isPageChange, row.slide);
    // Lets a started slide finish, since a page change during a slide is ignored and would spoil
    // the next row.
    e.frames(8);
  }
  // While the result grid shows, swipes do nothing.
  pop->gachaResult->setVisible(true);
  // This swipe is well inside both thresholds, so the visible grid is what stops it.
  swipe(-120, 50);
  EXPECT_EQ(pop->isPageChange, 0);
}

TEST_F(ScreenTest, HeaderCountsAndTheTicketBadge) {
  open();
  auto badge = pop->gachaFooter->find<rt::DisplayObject>("notice");
  struct Row {
    int duplicate, capsule;
    bool shown;
  };
  // The badge lights up at 50 duplicate tickets or at a single capsule ticket, whichever is there.
  for (const Row& row : {Row{49, 0, false}, Row{50, 0, true}, Row{0, 1, true}, Row{0, 0, false}}) {
    // The add functions take a difference, so the current count is subtracted to reach the row's
    // value: going from 50 to 0 adds -50.
    e.sm().addDuplicateTicket(row.duplicate - e.sm().duplicateTicket());
    e.sm().addCapsuleTicket(row.capsule - e.sm().capsuleTicket());
    pop->updateUI();
    EXPECT_EQ(badge->visible(), row.shown) << row.duplicate << " " << row.capsule;
    EXPECT_EQ(pop->gachaHeader->find<rt::TextField>("duplicateTicketText")->text(),
              e.sm().getDuplicateTicketlDisp());
  }
}

TEST_F(ScreenTest, ThePageCharacterWearsTheSeriesPickUpsAndSpeaksItsCountersLine) {
  // Sounds are heard for this test: the talk's heart has its own.
  e.env.main->soundMaster = std::make_shared<game::SoundMaster>(e.env.main.get());
  open();
  auto& tables = *e.env.main->dataTables;
  auto& bitmaps = *e.env.main->bitmapDataMaster;
  auto page = pop->pageVec[1];
  auto ch = page->character;
  ASSERT_TRUE(ch);
  EXPECT_TRUE(ch->visible());
  EXPECT_DOUBLE_EQ(ch->baseScale, game::GachaPage::CHARACTER_SCALE);
  const int head = tables.kisekaeMaster->searchPickUpHeadID(2001);
  const int body = tables.kisekaeMaster->searchPickUpBodyID(2001);
  ASSERT_GT(head, 0);
  ASSERT_GT(body, 0);
  // The pick-ups sit in the first layer of each group; the others stay empty.
  EXPECT_EQ(ch->headBitmaps[1]->bitmapData(),
            bitmaps.getGameBmp("kisekaeSkin" + std::to_string(1000 + head)));
  EXPECT_EQ(ch->bodyBitmaps[1]->bitmapData(),
            bitmaps.getGameBmp("kisekaeSkin" + std::to_string(2000 + body)));
  EXPECT_FALSE(ch->headBitmaps[2]->bitmapData());
  EXPECT_EQ(ch->direction, game::ConstantTag::CHARACTER_DIRECTION_LEFT);
  EXPECT_TRUE(ch->isFuwanIdle());

  // A tap speaks the line of the series' main counter, with the heart's sound.
  const int row = tables.searchTalkIndex(tables.kisekaeMaster->searchTalkId(2001));
  // Row 1 is the greeting spoken when a series has no line of its own. A row above 1 is needed for
  // the talkId check to prove that the counter's line was chosen.
  ASSERT_GT(row, 1);
  e.tapOn(ch->hitAreaMC);
  e.frames(1);
  EXPECT_EQ(ch->talkId, row);
  EXPECT_FALSE(ch->isFuwanIdle());
  const auto& played = e.env.main->soundMaster->sm->cachedSE();
  EXPECT_NE(std::find(played.begin(), played.end(), "se_smile"), played.end());
  // A tap during the talk does not start it again.
  ASSERT_LT(e.env.framesUntil([&] { return ch->talkIndex == 2; }, 600), 600);
  e.tapOn(ch->hitAreaMC);
  e.frames(1);
  EXPECT_EQ(ch->talkIndex, 2);
  // A slide reloads the page: the talk ends and the character faces left again.
  pop->nextPage();
  e.frames(7);
  EXPECT_TRUE(ch->isFuwanIdle());
  EXPECT_EQ(ch->talkId, 0);
  EXPECT_EQ(ch->direction, game::ConstantTag::CHARACTER_DIRECTION_LEFT);
  // The page and character were fetched before the slide, so this shows that the same centre page
  // object is reloaded with the next series.
  EXPECT_EQ(page->dispGachaSeriesId, 2002);
}

// Series 2999 has no pick-ups, so both first layers stay empty and the tap falls back to talk row
// 1, without the heart's sound.
TEST_F(ScreenTest, ASeriesWithoutItemsLeavesTheCharacterBareAndSpeaksTheGreeting) {
  e.env.main->soundMaster = std::make_shared<game::SoundMaster>(e.env.main.get());
  open(1, 2999);
  auto ch = pop->pageVec[1]->character;
  ASSERT_TRUE(ch);
  EXPECT_TRUE(ch->visible());
  EXPECT_FALSE(ch->headBitmaps[1]->bitmapData());
  EXPECT_FALSE(ch->bodyBitmaps[1]->bitmapData());
  e.tapOn(ch->hitAreaMC);
  e.frames(1);
  EXPECT_EQ(ch->talkId, 1);
  const auto& played = e.env.main->soundMaster->sm->cachedSE();
  EXPECT_EQ(std::find(played.begin(), played.end(), "se_smile"), played.end());
}

TEST_F(ScreenTest, AHandedBackDrawRunsThePresentationAndOkHidesTheGrid) {
  open();
  // The slots are filled by hand in place of a real draw, and startResult then reads them.
  scene->gachaPrizeIds.fill(nullptr);
  scene->gachaPrizeIds[1] = std::make_shared<game::GachaItemData>(23, "head", 3);
  pop->startResult(false);
  EXPECT_TRUE(pop->gachaResult->visible());
  EXPECT_TRUE(pop->gachaPerformance->visible());
  // The prize is granted within startResult, before a frame of the presentation has run.
  EXPECT_TRUE(e.sm().hasKisekaeSkin(1, 23));
  // Twelve frames bring the machine to its first wait for a tap. The tap starts the next
  // animation, the first skip jumps to the item reveal, and the second skip ends the presentation.
  e.frames(12);
  ASSERT_EQ(pop->gachaPerformance->animStat, game::GachaPerformance::STEP_TAP_TAIKI_1);
  e.tapOn(pop->gachaPerformance->tapDummy);
  e.frames(1);
  EXPECT_EQ(pop->gachaPerformance->animStat, game::GachaPerformance::STEP_BACK_ANIM);
  e.frames(2);
  e.tapOn(pop->gachaPerformance->skipButton);
  e.frames(1);
  EXPECT_EQ(pop->gachaPerformance->animStat, game::GachaPerformance::STEP_GACHA_ITEM_DISP);
  e.frames(8);
  e.tapOn(pop->gachaPerformance->skipButton);
  e.frames(1);
  EXPECT_FALSE(pop->gachaPerformance->visible());
  // The end of the presentation starts the ticket blink on the grid. The state is 1 even though
  // this new prize has no mark to show.
  EXPECT_EQ(pop->gachaResult->ticketAnimStat, 1);
  e.shot("gachaSelectPop_result");
  e.tapOn(pop->gachaResult->okButton);
  e.frames(1);
  EXPECT_FALSE(pop->gachaResult->visible());
  e.tapOn(pop->backButton);
  // Closing takes a few frames, after which the scene's slot is empty again.
  e.frames(5);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_GACHA_SELECT));
}

}  // namespace
