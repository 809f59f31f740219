// The save error screen on the headless stage: placed over the whole display, its button runs
// the layer's action, and it stays on top of everything the game adds later.
#include "game/system/SaveErrorScreen.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "game/system/OneSQL.h"
#include "runtime/display/Sprite.h"
#include "runtime/fs/File.h"
#include "runtime/stage/HeadlessDriver.h"

namespace game {
namespace {

class SaveErrorScreenTest : public ::testing::Test {
 protected:
  // The root must be booted before the host is filled in, since the host keeps a pointer to it.
  // The suspended callback reads the fixture's member at each call, so a test can flip the flag
  // after the screen was made.
  SaveErrorScreenTest() {
    root = driver.boot<rt::Sprite>();
    SaveErrorScreen::Host host;
    host.root = root;
    host.displayWidth = [] { return 640.0; };
    host.displayHeight = [] { return 1270.0; };
    host.suspended = [this] { return suspended; };
    screen = rt::make<SaveErrorScreen>(host);
  }
  // Declared before the root and the screen and so destroyed after them, as members go in reverse
  // order.
  rt::HeadlessDriver driver;
  std::shared_ptr<rt::Sprite> root;
  std::shared_ptr<SaveErrorScreen> screen;
  bool suspended = false;
};

TEST_F(SaveErrorScreenTest, CoversTheDisplayAndRunsTheButton) {
  int taps = 0;
  screen->show("SQLエラー<br>-------------------<br>", "バックアップデータを使う", [&] { ++taps; });
  driver.advanceFrames(1);
  EXPECT_EQ(screen->parent(), root.get());
  // The display is 150 higher than 1120, so the screen moves up by half of that, to -75, and the
  // background is centred on the 1120 area.
  EXPECT_DOUBLE_EQ(screen->y(), (1120.0 - 1270.0) / 2);
  const auto bg = screen->errBg->getBounds(screen.get());
  EXPECT_DOUBLE_EQ(bg.width, 640);
  EXPECT_DOUBLE_EQ(bg.height, 1270);
  EXPECT_DOUBLE_EQ(screen->errTxt->x(), 40);
  // With 40 free on either side, 40 + 560 + 40 fills the display width of 640.
  EXPECT_DOUBLE_EQ(screen->errTxt->width(), 560);
  EXPECT_DOUBLE_EQ(screen->errTxt->height(), screen->errTxt->textHeight() + 20);
  EXPECT_GT(screen->errTxt->numLines(), 1);  // the <br> breaks are lines
  ASSERT_TRUE(screen->errBtn->visible());
  EXPECT_DOUBLE_EQ(screen->errBtn->x(), 100);
  EXPECT_DOUBLE_EQ(screen->errBtn->y(), 50 + screen->errTxt->height());
  EXPECT_EQ(screen->errBtnTxt->text(), "バックアップデータを使う");

  driver.tapObject("saveErrorScreen.errBtn");
  driver.advanceMs(1);
  EXPECT_EQ(taps, 1);

  // Taps on the panel reach nothing below it.
  driver.tap(600, 1000);
  EXPECT_EQ(taps, 1);
}

TEST_F(SaveErrorScreenTest, StaysOnTopUnlessSuspended) {
  screen->show("マスターデータが存在しません", "", nullptr);
  // An empty label hides the button, which is why this call can pass a null action.
  EXPECT_FALSE(screen->errBtn->visible());
  root->addChild(rt::make<rt::Sprite>());
  driver.advanceFrames(1);
  EXPECT_EQ(root->getChildIndex(screen.get()), root->numChildren() - 1);

  suspended = true;
  // The new sprite stays above the screen while suspended. After the flag is cleared, one frame
  // restores the order without another child being added.
  root->addChild(rt::make<rt::Sprite>());
  driver.advanceFrames(1);
  EXPECT_NE(root->getChildIndex(screen.get()), root->numChildren() - 1);
  suspended = false;
  driver.advanceFrames(1);
  EXPECT_EQ(root->getChildIndex(screen.get()), root->numChildren() - 1);
}

TEST_F(SaveErrorScreenTest, AScreenAlreadyDueIsShownWhenAttached) {
  // A layer that failed before the application could attach its screen.
  char dir[] = "/tmp/toffil-screen-XXXXXX";
  // mkdtemp replaces the X's in place, so dir has to be a writable array.
  ASSERT_NE(mkdtemp(dir), nullptr);
  rt::File::setApplicationStorageDirectory(dir);
  // The shortage exists while the layer is constructed and is lifted before setErrorView, so the
  // text on the screen comes from an error the layer has kept.
  rt::File::setFreeSpaceOverride(1000);
  OneSQL layer("toffil");
  rt::File::setFreeSpaceOverride(std::nullopt);
  rt::File::setApplicationStorageDirectory("");
  std::filesystem::remove_all(dir);
  layer.setErrorView(screen);
  EXPECT_EQ(screen->parent(), root.get());
  EXPECT_EQ(screen->errTxt->text().find("空き容量が不足しています。"), 0u);
}

}  // namespace
}  // namespace game
