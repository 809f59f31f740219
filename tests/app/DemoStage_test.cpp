// The demo stage driven headless: the press tint, the popup opening and closing by its own
// timeline, taps during the animations.
#include "tests/support/DemoStage.h"

#include <gtest/gtest.h>

#include "runtime/assets/Library.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

struct DemoStageTest : ::testing::Test {
  rt::HeadlessDriver d;
  rt::SoundLibrary sounds;
  rt::Library lib;
  std::shared_ptr<testsupport::DemoStage> demo;
  void SetUp() override {
    lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
    lib.setSoundLibrary(&sounds);
    lib.load();
    demo = d.boot<testsupport::DemoStage>(lib);
    d.advanceFrames(1);
  }
  rt::Point centreOf(const std::string& path) {
    auto o = d.find(path);
    EXPECT_TRUE(o) << path;
    return *rt::visibleCentre(*o);
  }
};

TEST_F(DemoStageTest, ButtonDarkensWhilePressedAndOpensThePopup) {
  auto button = d.find("screen.tapButton");
  ASSERT_TRUE(button);
  const auto at = centreOf("screen.tapButton");
  EXPECT_FALSE(demo->popupShown());
  d.pointerDown(at.x, at.y);
  EXPECT_LT(button->colorTransform().redMultiplier, 1.0);
  d.pointerUp(at.x, at.y);
  EXPECT_TRUE(button->colorTransform().isIdentity());
  EXPECT_EQ(demo->taps(), 1);
  EXPECT_TRUE(demo->popupShown());
  EXPECT_EQ(d.find<rt::TextField>("screen.countText")->text(), "タップ 1 回");

  // Pressed, then dragged off: the tint goes with the roll-out and no click is counted.
  d.pointerDown(at.x, at.y);
  d.pointerMove(at.x, at.y + 400);
  EXPECT_TRUE(button->colorTransform().isIdentity());
}

TEST_F(DemoStageTest, PopupOpensClosesAndIgnoresCloseDuringItsAnimation) {
  auto& pop = demo->popup();
  d.tapObject("screen.tapButton");
  EXPECT_EQ(pop.currentFrame(), 3);
  EXPECT_TRUE(pop.isPlaying());
  d.tapObject("screen.popup.mc_dialog.closeBtn");  // still opening: ignored
  d.advanceFrames(6);
  EXPECT_EQ(pop.currentFrame(), 8);
  EXPECT_FALSE(pop.isPlaying());
  // The dialog covers the stage button: a tap there reaches the popup, not the button.
  const auto at = centreOf("screen.tapButton");
  d.tap(at.x, at.y);
  EXPECT_EQ(demo->taps(), 1);

  d.tapObject("screen.popup.mc_dialog.closeBtn");
  EXPECT_EQ(pop.currentFrame(), 9);
  d.advanceFrames(3);
  EXPECT_EQ(pop.currentFrame(), 12);
  EXPECT_TRUE(demo->popupShown());
  // The demo sees the close end (13) in its per-frame call and puts the popup back to rest.
  d.advanceFrames(1);
  EXPECT_FALSE(demo->popupShown());
  EXPECT_EQ(pop.currentFrame(), 2);
  d.tap(at.x, at.y);
  EXPECT_EQ(demo->taps(), 2);
  EXPECT_TRUE(demo->popupShown());
}

}  // namespace
