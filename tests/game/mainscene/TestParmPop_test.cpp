// The main screen's test panel of debug builds: opened by the header's test button through the
// scene's button id, each of its buttons acting at once on the player state or the scene, and
// nothing of it in a release build.
#include <gtest/gtest.h>

#include <set>

#include "game/Main.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/TestParmPop.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::MainScene;
using game::StatusManager;
using game::TestParmPop;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// Drives the panel by taps, as a player would, and runs a frame after each so that the scene can
// act on it before the test reads the result.
struct Panel {
  MainSceneEnv e;
  MainScene* scene = nullptr;

  explicit Panel(bool debug) {
    e.preset(Preset::AllOpen);
    // Set before start(), so that the scene is built under this flag.
    e.env.main->DEBUG_MODE = debug;
    scene = &e.start();
    e.pastOpening();
  }
  void open() {
    e.tap("headerUI.testPrmButton");
    e.frames(1);
  }
  // Needs open() first: testParmPop is null until the header button's tap has made the panel.
  void press(const char* button) {
    e.tapOn(scene->testParmPop->get<rt::DisplayObject>(button));
    e.frames(1);
  }
};

TEST(TestParmPopTest, TheHeaderButtonMakesThePanelOnceBelowTheMarkerLayerAndShowsIt) {
  Panel p(true);
  p.open();
  auto panel = p.scene->testParmPop;
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->visible());
  EXPECT_LT(p.scene->getChildIndex(panel), p.scene->getChildIndex(p.scene->popDummyLayer));
  EXPECT_EQ(panel->kisekaeStatusText->text(), "");
  p.press("closeButton");
  EXPECT_FALSE(panel->visible());
  p.open();
  // The same object as before, so closing only hides the panel and its state lives on to the next
  // opening.
  EXPECT_EQ(p.scene->testParmPop, panel);
  EXPECT_TRUE(panel->visible());
  p.e.shot("test-panel");
}

TEST(TestParmPopTest, CurrencyAndTicketButtonsFillTheStateUpToItsCaps) {
  Panel p(true);
  p.open();
  auto& s = p.e.sm();
  // The preset's own stocks are read first, since tickets and jewels are checked by how much they
  // rise.
  const int duplicates = s.duplicateTicket(), capsules = s.capsuleTicket();
  const int freeJewels = s.freeJewel(), paidJewels = s.paidJewel();
  // The second round adds to what the first gave, so the exact equality below also catches a sum
  // that runs past its cap.
  for (int k = 0; k < 2; ++k) {
    p.press("coinMaxButton");
    p.press("pointMaxButton");
  }
  EXPECT_EQ(s.money(), StatusManager::COIN_MAX);
  EXPECT_EQ(s.point(), StatusManager::POINT_MAX);
  p.press("duplicateTicketMaxButton");
  p.press("gachaTicketMaxButton");
  EXPECT_EQ(s.duplicateTicket(), duplicates + 100);
  EXPECT_EQ(s.capsuleTicket(), capsules + 5);
  const int cooking = s.totalCookingCount;
  p.press("challengeCookingButton");
  // From 20 the count goes to 30; from 99995 it stops at 99999.
  EXPECT_EQ(s.totalCookingCount, std::min(cooking + 10, 99999));
  // Last: the jewel button also asks the game server, whose connecting overlay then covers the
  // panel.
  p.press("jewelMaxButton");
  EXPECT_GT(s.freeJewel(), freeJewels);
  // The size of the gift is left open; free and paid jewels must only rise by the same amount.
  EXPECT_EQ(s.freeJewel() - freeJewels, s.paidJewel() - paidJewels);
}

TEST(TestParmPopTest, TheFurnitureButtonCyclesThroughSixteenSeries) {
  Panel p(true);
  p.open();
  auto& s = p.e.sm();
  auto panel = p.scene->testParmPop;
  for (int press = 1; press <= 16; ++press) p.press("allKisekaeFurnitureButton");
  EXPECT_EQ(panel->rotation, 16);
  EXPECT_EQ(panel->kisekaeStatusText->text(), "2006：ストリートB");
  std::set<int> selected;
  for (int c = 1; c <= game::ConstantTag::KISEKAE_CAFE_CATEGORY_MAX; ++c)
    selected.insert(s.getCafeSelectedId(c));
  // The ids checked here fit eight items from rotation * 8 + 1: rotation 16 gives 129 to 136,
  // rotation 1 starts at 9.
  for (int id = 129; id <= 136; ++id) EXPECT_TRUE(s.hasKisekaeCafeItem(id)) << id;
  EXPECT_TRUE(selected.count(136));
  p.press("allKisekaeFurnitureButton");
  // The count runs from 1 to 16, so the seventeenth press gives 1, not 0 or 17.
  EXPECT_EQ(panel->rotation, 1);
  EXPECT_EQ(panel->kisekaeStatusText->text(), "1001：常設1-A");
  EXPECT_TRUE(s.hasKisekaeCafeItem(9));
}

TEST(TestParmPopTest, InterfaceButtonsHideTheUiOrTheTestButtonsUntilTheNextStart) {
  Panel p(true);
  p.open();
  p.press("allUIAlphaZeroButton");
  EXPECT_EQ(p.scene->headerTop->alpha(), 0);
  EXPECT_EQ(p.scene->footerMC->alpha(), 0);
  // Only the alpha drops; the visible flag stays true, and the panel still takes the next press.
  EXPECT_TRUE(p.scene->headerTop->visible());
  p.press("testButtonVisibleButton");
  EXPECT_FALSE(p.scene->testSceneChangeButton->visible());
  EXPECT_FALSE(p.scene->testBalanceSkipButton->visible());
  EXPECT_FALSE(p.scene->get<rt::DisplayObject>("headerUI.testPrmButton")->visible());
}

TEST(TestParmPopTest, ReleaseBuildsNeverMakeThePanel) {
  Panel p(false);
  // Shown by force, the header button still has no tap registered.
  auto button = p.scene->get<rt::DisplayObject>("headerUI.testPrmButton");
  button->setVisible(true);
  button->setX(320);
  p.open();
  EXPECT_EQ(p.scene->buttonFlg, 0);
  EXPECT_FALSE(p.scene->testParmPop);
  // Nor does the latched id make one.
  p.scene->buttonFlg = MainScene::BUTTON_TEST_PRM;
  // Setting the id by hand bypasses the tap, so the scene's handling of the id must refuse the
  // panel too.
  p.e.frames(2);
  EXPECT_FALSE(p.scene->testParmPop);
}

}  // namespace
