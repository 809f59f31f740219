// The demo stage's taps drawn frame by frame into a kept picture that redraws only what
// changed, each frame compared pixel for pixel with a full redraw.
#include <gtest/gtest.h>

#include "runtime/assets/Library.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tests/support/DamageCheck.h"
#include "tests/support/DemoStage.h"

namespace {

TEST(DemoStageDamage, TapsOpenAndCloseThePopupAndEveryFrameMatchesAFullRedraw) {
  for (const double scale : {1.0, 600.0 / 1120}) {
    rt::HeadlessDriver d;
    rt::SoundLibrary sounds;
    rt::Library lib;
    lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
    lib.setSoundLibrary(&sounds);
    lib.load();
    auto demo = d.boot<testsupport::DemoStage>(lib);
    test_support::DamageCheck check(d.stage(), scale);
    auto frames = [&](int n, const std::string& what) {
      for (int i = 0; i < n; ++i) {
        d.advanceFrames(1);
        auto r = check.frame(what);
        if (!r) return r;
      }
      return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(frames(3, "start"));
    const auto at = *rt::visibleCentre(*d.find("screen.tapButton"));
    d.pointerDown(at.x, at.y);
    ASSERT_TRUE(check.frame("pressed"));
    d.pointerUp(at.x, at.y);
    ASSERT_TRUE(check.frame("released: the popup opens"));
    ASSERT_TRUE(frames(10, "opening"));
    d.tapObject("screen.popup.mc_dialog.closeBtn");
    ASSERT_TRUE(check.frame("close tapped"));
    ASSERT_TRUE(frames(12, "closing"));
    d.tapObject("screen.tapButton");
    ASSERT_TRUE(frames(4, "opening again"));
    ASSERT_TRUE(frames(10, "open"));
    // The button's tint and the count redraw a part; the popup covers most of the stage.
    EXPECT_GE(check.partialFrames(), 3) << "scale " << scale;
    ASSERT_TRUE(frames(2, "still"));
    EXPECT_TRUE(check.redrawn().empty()) << "a still screen redraws nothing";
  }
}

}  // namespace
