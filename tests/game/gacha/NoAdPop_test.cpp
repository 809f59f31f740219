// The no-video notice: the rectangle ad while it is up and after it closes, a second start, and
// the main screen's one slot for it.
#include <gtest/gtest.h>

#include "game/MainScene.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/pop/NoAdPop.h"
#include "runtime/assets/Library.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::MainScene;
using game::NoAdPop;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

struct NoAdTest : ::testing::Test {
  MainSceneEnv e;
  int rectanShown = 0;
  int rectanClosed = 0;
  NoAdTest() {
    game::registerGachaClips(rt::Library::instance());
    e.env.main->links.ads.showRectan = [this] { ++rectanShown; };
    e.env.main->links.ads.closeRectan = [this] { ++rectanClosed; };
  }
};

TEST_F(NoAdTest, StartingTakesTheRectangleOffAndPutsItBackOnlyWhenAsked) {
  for (bool back : {false, true}) {
    SCOPED_TRACE(back);
    rectanShown = rectanClosed = 0;
    auto pop = NoAdPop::create();
    e.env.main->addChild(pop);
    pop->_start(back);
    EXPECT_EQ(rectanClosed, 1);
    e.frames(4);
    // A second start while open changes neither the flag nor the ad.
    pop->_start(!back);
    EXPECT_EQ(pop->rectanVisible, back);
    EXPECT_EQ(rectanClosed, 1);
    pop->closeCommon();
    e.frames(4);
    EXPECT_FALSE(pop->isOpen());
    EXPECT_EQ(rectanShown, back ? 1 : 0);
    pop->_delete();
    e.env.main->removeChild(pop.get());
  }
}

TEST_F(NoAdTest, TheMainScreenKeepsOneNoticeAndDropsItAfterItsClose) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showNoAdPop();
  auto pop = std::static_pointer_cast<NoAdPop>(scene.pop(MainScene::SLOT_NO_AD));
  ASSERT_TRUE(pop);
  scene.showNoAdPop();
  EXPECT_EQ(scene.pop(MainScene::SLOT_NO_AD), pop);
  EXPECT_EQ(rectanClosed, 1);
  e.frames(5);
  e.shot("noAdPop");
  e.tapOn(pop->closeButton);
  e.frames(5);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_NO_AD));
  EXPECT_EQ(pop->parent(), nullptr);
  // The rectangle ad stays off after the main screen's notice.
  EXPECT_EQ(rectanShown, 0);
  scene.showNoAdPop();
  EXPECT_NE(scene.pop(MainScene::SLOT_NO_AD), pop);
}

}  // namespace
