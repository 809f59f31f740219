#pragma once
// A cooking scene on the headless driver, booted directly, with taps on its controls and a way
// to put chosen contents under the hit windows before a Stop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/CookingScene.h"
#include "game/clips/develop/LaneFrame.h"
#include "game/clips/develop/Lanes.h"
#include "game/pop/CookingStartPop.h"
#include "game/system/SceneController.h"
#include "runtime/display/Stage.h"
#include "tests/game/cooking/CookingEnv.h"

namespace cookingtest {

using game::CookingScene;

struct CookingSceneTest : ::testing::Test {
  cookingtest::CookingEnv e{20};
  std::shared_ptr<CookingScene> scene;
  void SetUp() override { e.env.registerScene("SelectScene"); }
  CookingScene& start(bool tutorialDone = true) {
    e.sm().isFinishedCookingTutorial = tutorialDone;
    scene = CookingScene::create();
    e.env.main->addChild(scene);
    scene->_start();
    e.env.driver.advanceFrames(12);  // past the opening
    return *scene;
  }
  void tap(const std::shared_ptr<rt::DisplayObject>& target) {
    auto b = target->getBounds(e.env.main->stage());
    e.env.driver.tap(b.x + b.width / 2, b.y + b.height / 2);
    e.env.driver.advanceMs(2);
  }
  // Until the start popup has opened again (its opening ended) between turns.
  void waitStartPop() {
    ASSERT_GE(e.env.framesUntil([&] {
      return scene->animStat == CookingScene::STEP_TAIKI && scene->cookingStartPop->isOpen() &&
             scene->cookingStartPop->currentFrame() == 7;
    }),
              0);
  }
  // Start from the open start popup: tap Start and let the popup loop act.
  void startTurn() {
    ASSERT_TRUE(scene->cookingStartPop->isOpen());
    tap(scene->cookingStartPop->startButton);
    e.env.driver.advanceFrames(1);
    ASSERT_TRUE(scene->isStart);
  }
  // Puts the contents on the five hit positions (cells 1 to 5) and stops.
  void stopOn(const std::vector<int>& contents) {
    auto& lane = *scene->lane;
    for (int n = 1; n <= 8; ++n) {
      lane.frames[n]->setX(64 + 128 * (n - 1));
      lane.frames[n]->changeFrame(n <= 5 ? contents[n - 1] : 1, lane.targetMealId);
    }
    scene->buttonFlg |= 4;
    e.env.driver.advanceFrames(1);
  }
  // A scene booted through the controller, past its opening, so that it can switch away.
  std::shared_ptr<CookingScene> boot() {
    e.sm().isFinishedCookingTutorial = true;
    e.env.sc->registScence({"CookingScene", [] { return CookingScene::create(); }});
    e.env.sc->toScene("CookingScene");
    e.env.framesUntil([&] { return e.env.sc->getStartClass() == "CookingScene"; });
    auto booted = std::dynamic_pointer_cast<CookingScene>(e.env.sc->getStartScene());
    e.env.driver.advanceFrames(12);
    return booted;
  }
  void TearDown() override {
    if (scene && scene->main) {
      scene->_remove();
      scene->_delete();
    }
  }
};

}  // namespace cookingtest
