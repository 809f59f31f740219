// The no-video notice: the rectangle ad while it is up and after it closes, a second start, and
// the main screen's one slot for it.
#include <gtest/gtest.h>

#include "game/MainScene.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/pop/NoAdPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "tests/game/mainscene/MainSceneEnv.h"
#include "tests/support/AdEnv.h"

namespace {

using game::MainScene;
using game::NoAdPop;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

struct NoAdTest : ::testing::Test {
  MainSceneEnv e;
  NoAdTest() {
    game::registerGachaClips(rt::Library::instance());
    toffil_test::startAds(e.ads());
  }
  // A rectangle ad on screen, as a reward dialog shows it.
  void showRectangle() {
    auto target = rt::make<rt::Sprite>();
    target->graphics().beginFill(0xFFFFFF);
    target->graphics().drawRect(0, 0, 300, 250);
    e.ads().showRectan(target.get());
    ASSERT_TRUE(e.ads().isShownRectan());
  }
};

TEST_F(NoAdTest, StartingTakesTheRectangleOffAndPutsItBackOnlyWhenAsked) {
  for (bool back : {false, true}) {
    SCOPED_TRACE(back);
    showRectangle();
    auto pop = NoAdPop::create();
    e.env.main->addChild(pop);
    pop->_start(back);
    EXPECT_FALSE(e.ads().isShownRectan());
    e.frames(4);
    // A second start while open changes neither the flag nor the ad.
    pop->_start(!back);
    EXPECT_EQ(pop->rectanVisible, back);
    EXPECT_FALSE(e.ads().isShownRectan());
    pop->closeCommon();
    e.frames(4);
    EXPECT_FALSE(pop->isOpen());
    EXPECT_EQ(e.ads().isShownRectan(), back);
    pop->_delete();
    e.env.main->removeChild(pop.get());
  }
}

TEST_F(NoAdTest, TheMainScreenKeepsOneNoticeAndDropsItAfterItsClose) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  showRectangle();
  scene.showNoAdPop();
  auto pop = std::static_pointer_cast<NoAdPop>(scene.pop(MainScene::SLOT_NO_AD));
  ASSERT_TRUE(pop);
  // A second failure while the notice is up opens no second one.
  scene.showNoAdPop();
  EXPECT_EQ(scene.pop(MainScene::SLOT_NO_AD), pop);
  EXPECT_FALSE(e.ads().isShownRectan());
  e.frames(5);
  e.shot("noAdPop");
  e.tapOn(pop->closeButton);
  e.frames(5);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_NO_AD));
  EXPECT_EQ(pop->parent(), nullptr);
  // The rectangle ad stays off after the main screen's notice.
  EXPECT_FALSE(e.ads().isShownRectan());
  scene.showNoAdPop();
  EXPECT_NE(scene.pop(MainScene::SLOT_NO_AD), pop);
}

}  // namespace
