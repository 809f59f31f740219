// The main screen on the headless driver, booted from state presets: its latches, header and
// footer, gates, carousel, popup loop, system dialogs, suspension and widgets.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/clips/MainBanner.h"
#include "game/lib/Pro.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

TEST(MainSceneStartTest, BootsPastTheTutorial) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  EXPECT_EQ(scene.animStat, MainScene::STEP_TAIKI);
  EXPECT_TRUE(scene.headerTop->visible());
}

}  // namespace
TEST(MainSceneShot, Shot) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  e.start();
  e.pastOpening();
  e.env.driver.capturePng("/tmp/ms_after.png");
}
