// The main screen's banner carousel and the widgets other screens place: the meal picture, the
// ad-skip ticket counter and the hint bubble.
#include <gtest/gtest.h>

#include "game/clips/AdSkipTicketCounterMC.h"
#include "game/clips/MainBanner.h"
#include "game/clips/MealMC.h"
#include "game/clips/TutorialFukidashi.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ServerAccess/GachaInfo.h"
#include "runtime/render/BitmapData.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::MainBanner;
using mainscenetest::MainSceneEnv;

// A carousel on the stage at (320, 190), stepped by hand as the main screen's area loop does.
struct BannerTest : ::testing::Test {
  MainSceneEnv e;
  std::shared_ptr<MainBanner> banner;
  void make(int series = 0) {
    e.sm().isFinishedFirstGachaTutorial = series > 0;
    for (int i = 0; i < series; ++i) {
      game::GachaInfo info;
      info.id = 1001 + i;
      info.priority = 2;
      e.sm().gachaList.push_back(info);
    }
    game::GachaInfo other;
    other.id = 2001;
    other.priority = 1;
    e.sm().gachaList.push_back(other);
    banner = MainBanner::create();
    banner->setX(320);
    banner->setY(190);
    e.env.main->addChild(banner);
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) banner->play_loop();
  }
  // A press and a release (or a drag off the area) between two frames.
  void touch(double x0, double y0, double x1, double y1) {
    e.env.driver.pointerDown(x0, y0);
    e.env.driver.pointerMove(x1, y1);
    e.env.driver.pointerUp(x1, y1);
    e.env.driver.advanceMs(2);
  }
  std::shared_ptr<rt::BitmapData> shownIn(int slot) {
    return banner->bannerBmps[slot]->bitmapData();
  }
  void TearDown() override {
    if (banner) banner->_delete();
  }
};

TEST_F(BannerTest, BeforeTheGachaTutorialTwoBannersAndTwoDots) {
  make();
  EXPECT_EQ(banner->bannerDispIds, (std::vector<std::int32_t>{1, 100}));
  ASSERT_EQ(banner->dots.size(), 2u);
  EXPECT_DOUBLE_EQ(banner->dots[0]->x(), -20);
  EXPECT_DOUBLE_EQ(banner->dots[1]->x(), 20);
  EXPECT_DOUBLE_EQ(banner->dots[0]->y(), 50);
  EXPECT_TRUE(banner->dots[0]->lit());
  EXPECT_FALSE(banner->dots[1]->lit());
  // Previous and next are the same banner.
  auto& cache = *e.env.main->bitmapDataMaster;
  EXPECT_EQ(shownIn(0), cache.getGameBmp("mainBanner100"));
  EXPECT_EQ(shownIn(2), cache.getGameBmp("mainBanner100"));
  EXPECT_EQ(shownIn(1), cache.getGameBmp("mainBanner1"));
}

TEST_F(BannerTest, SeriesBannersFollowOnceTheGachaTutorialIsDone) {
  make(2);
  EXPECT_EQ(banner->bannerDispIds, (std::vector<std::int32_t>{1, 100, 1001, 1002}));
  EXPECT_EQ(banner->dots.size(), 4u);
}

TEST_F(BannerTest, TapBelowTenPixelsSwipeFromTen) {
  struct Case {
    double dx, dy;
    int bits;
    int index;
  };
  for (const Case& c : {Case{9, 0, 1, 0}, Case{0, 9, 1, 0}, Case{10, 0, 0, 1}, Case{-10, 0, 0, 1},
                        Case{0, 10, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    if (banner) banner->_delete();
    if (banner) e.env.main->removeChild(banner.get());
    make();
    touch(320, 190, 320 + c.dx, 190 + c.dy);
    step(7);
    EXPECT_EQ(banner->buttonFlg, c.bits);
    EXPECT_EQ(banner->currentSeriesIndex, c.index);
  }
}

TEST_F(BannerTest, SwipeDirectionsAndWrapAround) {
  make(1);                    // three banners
  touch(400, 190, 300, 190);  // finger moves left: the next banner
  step(6);
  EXPECT_EQ(banner->currentSeriesIndex, 1);
  touch(300, 190, 400, 190);  // right: the previous
  step(6);
  EXPECT_EQ(banner->currentSeriesIndex, 0);
  touch(300, 190, 400, 190);  // from the first to the last
  step(6);
  EXPECT_EQ(banner->currentSeriesIndex, 2);
  EXPECT_TRUE(banner->dots[2]->lit());
  touch(400, 190, 300, 190);  // from the last to the first
  step(6);
  EXPECT_EQ(banner->currentSeriesIndex, 0);
  // The slots stand where the reset puts them: no jump at the end of a slide.
  EXPECT_DOUBLE_EQ(banner->bannerVec[0]->x(), -172);
  EXPECT_DOUBLE_EQ(banner->bannerVec[1]->x(), 0);
  EXPECT_DOUBLE_EQ(banner->bannerVec[2]->x(), 172);
}

TEST_F(BannerTest, SlideMovesTheSlotsWithoutAJump) {
  make(1);
  banner->nextPage();
  std::vector<double> x1;
  for (int f = 1; f <= 5; ++f) {
    step();
    x1.push_back(banner->bannerVec[1]->x());
  }
  EXPECT_NEAR(x1[4], -172.0 * 5 / 6, 1e-9);
  // Half-way the leading slot has moved round to the right end.
  EXPECT_NEAR(banner->bannerVec[0]->x(), 172 + 172.0 / 6, 1e-9);
  step();
  EXPECT_EQ(banner->currentSeriesIndex, 1);
  EXPECT_DOUBLE_EQ(banner->bannerVec[1]->x(), 0);
}

TEST_F(BannerTest, FingerLeavingTheAreaPagesByAnyHorizontalDifference) {
  make(1);
  // Off the area's bottom edge, 2 px to the left of the press.
  e.env.driver.pointerDown(320, 190);
  e.env.driver.pointerMove(318, 300);
  e.env.driver.advanceMs(2);
  step(6);
  EXPECT_EQ(banner->currentSeriesIndex, 1);
  EXPECT_EQ(banner->buttonFlg, 0);
  e.env.driver.pointerUp(318, 300);
}

TEST_F(BannerTest, AdvancesEvery200FramesAtFps20AndASwipeDelaysIt) {
  make(1);
  ASSERT_EQ(banner->keikaFrameMax, 200);
  step(199);
  EXPECT_EQ(banner->isPageChange, 0);
  step(1);
  EXPECT_EQ(banner->isPageChange, MainBanner::MOVE_RIGHT);
  step(150);  // 6 of them end the slide
  EXPECT_EQ(banner->currentSeriesIndex, 1);
  touch(400, 190, 300, 190);
  step(1);
  EXPECT_EQ(banner->isPageChange, MainBanner::MOVE_RIGHT);
  // 200 frames after the swipe, not after the last automatic advance.
  step(199);
  EXPECT_EQ(banner->currentSeriesIndex, 2);
  EXPECT_EQ(banner->isPageChange, 0);
  step(1);
  EXPECT_EQ(banner->isPageChange, MainBanner::MOVE_RIGHT);
}

TEST_F(BannerTest, TapsDuringASlideAreDroppedAndSeriesTapsRaiseBitFour) {
  make(1);
  banner->nextPage();
  step(2);
  touch(320, 190, 320, 190);
  step(1);
  EXPECT_EQ(banner->buttonFlg, 0);
  step(3);
  banner->nextPage();
  step(6);
  ASSERT_EQ(banner->bannerDispIds[banner->currentSeriesIndex], 1001);
  touch(320, 190, 320, 190);
  step(1);
  EXPECT_EQ(banner->buttonFlg, 4);
}

TEST(MealMCTest, ShowsTheMealsPictureByImageNumberCentredOrOnItsBottom) {
  MainSceneEnv e;
  auto meal = game::MealMC::create();
  e.env.main->addChild(meal);
  EXPECT_FALSE(meal->visible());
  EXPECT_FALSE(meal->isDisp());
  meal->changeBmpStdCenter(7);
  auto expected = e.env.main->bitmapDataMaster->getGameBmp("meal007");
  EXPECT_EQ(meal->bmp->bitmapData(), expected);
  EXPECT_TRUE(meal->isDisp());
  EXPECT_EQ(meal->dispId(), 7);
  EXPECT_DOUBLE_EQ(meal->bmp->x(), -expected->width() / 2.0);
  EXPECT_DOUBLE_EQ(meal->bmp->y(), -expected->height() / 2.0);
  meal->changeBmpStdBottom(7);
  EXPECT_DOUBLE_EQ(meal->bmp->y(), -expected->height());
  meal->itemHide();
  EXPECT_FALSE(meal->isDisp());
  EXPECT_EQ(meal->dispId(), 0);
  meal->_delete();
  EXPECT_EQ(meal->numChildren(), 0);
}

TEST(AdSkipTicketCounterTest, TrialTicketsFirstThenThePaidStockElseHidden) {
  MainSceneEnv e;
  auto& sm = e.sm();
  // Neither trial tickets nor an allowance: hidden.
  auto counter = game::AdSkipTicketCounterMC::create();
  EXPECT_FALSE(counter->visible());
  EXPECT_FALSE(counter->mouseEnabled());

  sm.initialize();  // a new game's three trial tickets
  sm.addPaidAdSkipTicketMax(5);
  counter->updateTicketNumText();
  EXPECT_TRUE(counter->visible());
  EXPECT_EQ(counter->ticketNameText->text(), "お試し広告スキップチケット");
  EXPECT_EQ(counter->ticketNumText->text(), " あと 3 枚");

  for (int i = 0; i < 3; ++i) sm.useAdSkipTicket();
  // The first refresh of the day tops the paid stock up to the allowance.
  counter->updateTicketNumText();
  EXPECT_EQ(counter->ticketNameText->text(), "広告スキップチケット");
  EXPECT_EQ(counter->ticketNumText->text(), "5 / 5");
  for (int i = 0; i < 3; ++i) sm.useAdSkipTicket();
  counter->updateTicketNumText();
  EXPECT_EQ(counter->ticketNumText->text(), "2 / 5");
  counter->_delete();
  EXPECT_EQ(counter->numChildren(), 0);
}

TEST(TutorialFukidashiTest, FirstOpenGoalAndTheOpeningOnlyForANewGoal) {
  MainSceneEnv e;
  auto& sm = e.sm();
  auto bubble = game::TutorialFukidashi::create();
  e.env.main->addChild(bubble);
  EXPECT_FALSE(bubble->visible());
  bubble->open();
  EXPECT_EQ(bubble->tutorialText->text(), "クッキングしよう！");
  EXPECT_NE(bubble->tutorialText->htmlText().find("#F74865"), std::string::npos);
  e.frames(10);
  EXPECT_TRUE(bubble->visible());
  EXPECT_EQ(bubble->currentFrame(), 8);
  bubble->open();  // the same goal: no second opening
  EXPECT_EQ(bubble->currentFrame(), 8);

  sm.isFinishedCookingTutorial = true;
  sm.changeUniformUnlocked(1);
  bubble->close();
  e.frames(10);
  EXPECT_FALSE(bubble->visible());
  bubble->open();
  EXPECT_EQ(bubble->tutorialText->text(), "デリバリーしよう！");
  EXPECT_EQ(bubble->goalNo, 3);
  e.frames(10);
  EXPECT_TRUE(bubble->visible());

  // All goals met: the text empties and the bubble stays as it was.
  sm.isFinishedMiniGameFirstPlay = true;
  sm.changeAdvertizeAreaUnlocked(1);
  bubble->open();
  EXPECT_EQ(bubble->tutorialText->text(), "");
  EXPECT_TRUE(bubble->visible());
  bubble->_delete();
}

}  // namespace
