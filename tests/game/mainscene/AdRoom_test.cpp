// The desktop's tall display leaves the ads their own room: with the banner and the rectangle
// shown, every header and footer control of the main screen and the list's close button take a
// tap at the centre of their visible face, and the dummy ads stand where a phone shows them;
// the coin bubbles of the floor stay clear of the header and footer where the floor rests.
#include <gtest/gtest.h>

#include <string>

#include "game/Main.h"
#include "game/clips/AreaMC.h"
#include "game/clips/PointButton.h"
#include "game/jp/kestrova/max/Max.h"
#include "game/jp/kestrova/max/stub/MaxStub.h"
#include "game/jp/kestrova/max/stub/MaxStubAdView.h"
#include "game/jp/kestrova/max/stub/MaxStubBannerAdView.h"
#include "game/pop/list/ListPop.h"
#include "game/system/GroupMCScroll.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tests/game/mainscene/MainSceneEnv.h"
#include "tests/support/AdEnv.h"

namespace {

using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

struct AdRoomTest : ::testing::Test {
  MainSceneEnv e;
  AdRoomTest() { toffil_test::startAds(e.ads()); }

  game::MaxStub& stub() { return *game::Max::service()->stub(); }

  // The hit test at the centre of the control's visible face reaches the control (or a part
  // of it), not an ad or anything else above it.
  // Controls the state does not show are left out; true when the control was checked.
  bool expectTappable(const std::string& path) {
    SCOPED_TRACE(path);
    auto control = e.scene->get<rt::DisplayObject>(path);
    const auto at = rt::visibleCentre(*control);
    if (!at) return false;
    auto hit = e.env.driver.stage().hitTarget(at->x, at->y);
    bool reached = false;
    for (const rt::DisplayObject* o = hit.get(); o && !reached; o = o->parent())
      reached = o == control.get();
    EXPECT_TRUE(reached) << "at (" << at->x << ", " << at->y << ") the tap reaches " << hit->name();
    // And the control lies on the visible display.
    const rt::Rectangle shown = e.env.driver.stage().displayRect();
    EXPECT_TRUE(shown.contains(at->x, at->y)) << at->x << ", " << at->y;
    return true;
  }
};

TEST_F(AdRoomTest, TheDisplayIsATallPhonesAndTheBannerStandsBelowTheGame) {
  EXPECT_EQ(e.env.main->displayHeight, game::Main::desktopDisplayHeight);
  EXPECT_EQ(e.env.main->adjY, 75);
  EXPECT_EQ(e.env.driver.stage().displayRect(), (rt::Rectangle{0, -75, 640, 1270}));

  e.preset(Preset::AllOpen);
  e.start();
  e.pastOpening();
  ASSERT_TRUE(e.ads().isShownFooter());
  auto banner = stub().bannerView();
  ASSERT_TRUE(banner && banner->stage());
  // On the bottom edge of the display, 80 units high, across its middle.
  const auto b = banner->getBounds(&e.env.driver.stage());
  EXPECT_DOUBLE_EQ(b.bottom(), 1195);
  EXPECT_DOUBLE_EQ(b.height, 80);
  EXPECT_DOUBLE_EQ(b.x + b.width / 2, 320);

  // The rectangle lands where the game asked for it, in stage units.
  auto target = rt::make<rt::Sprite>();
  target->graphics().beginFill(0xFFFFFF);
  target->graphics().drawRect(0, 0, 300, 250);
  target->setX(170);
  target->setY(600);
  e.env.main->addChild(target);
  e.ads().showRectan(target.get());
  auto mrec = stub().mrecView();
  ASSERT_TRUE(mrec && mrec->stage());
  const auto m = mrec->getBounds(&e.env.driver.stage());
  EXPECT_NEAR(m.x + m.width / 2, 320, 1);
  EXPECT_NEAR(m.y + m.height / 2, 725, 1);
  e.env.main->removeChild(target.get());
}

TEST_F(AdRoomTest, NoHeaderOrFooterControlLiesUnderTheAds) {
  e.preset(Preset::AllOpen);
  e.start();
  e.pastOpening();
  ASSERT_TRUE(stub().bannerView()->stage());
  int checked = 0;
  for (const char* path :
       {"footerMC.kujiButton", "footerMC.kisekaeModeSelectButton", "footerMC.listButton",
        "footerMC.cookingButton", "footerMC.miniGameButton", "headerUI.challengeButton",
        "headerUI.shopButton", "headerUI.gachaButton", "headerUI.socialButton",
        "headerTop.menuButton", "headerTop.jewelPlusButton"})
    checked += expectTappable(path);
  EXPECT_GE(checked, 9);

  // The list, open over the screen, closes by its button.
  e.tap("footerMC.listButton");
  e.frames(20);
  ASSERT_TRUE(e.scene->listPop && e.scene->listPop->visible());
  EXPECT_TRUE(expectTappable("listPop.mc_dialog.closeButton"));
}

TEST_F(AdRoomTest, TheCoinBubblesStayClearOfTheHeaderAndFooterWhereTheFloorRests) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  e.emptyFloor();
  auto& floor = *scene.areaMC;
  for (std::int32_t seat = 1; seat <= 8; ++seat) floor.openPointButton(seat);
  e.frames(10);
  // The scroller's two ends and where the opening glide leaves it.
  for (double y :
       {scene.groupMCScroll->MAX_Y, game::MainScene::OPENING_END_Y, scene.groupMCScroll->MIN_Y}) {
    SCOPED_TRACE(y);
    floor.setY(y);
    int checked = 0;
    for (std::int32_t seat = 1; seat <= 8; ++seat) {
      const auto at = rt::visibleCentre(*floor.pointButtons[seat]);
      // Only bubbles inside the floor's view band are there to be taken.
      if (!at || at->y < -40 - e.env.main->adjY || at->y > 830 + e.env.main->adjY) continue;
      checked += expectTappable("areaMC.pointButton" + std::to_string(seat));
    }
    if (y == scene.groupMCScroll->MAX_Y) {
      EXPECT_EQ(checked, 8);
    }
  }
}

}  // namespace
