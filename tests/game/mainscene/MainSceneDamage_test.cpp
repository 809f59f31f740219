// The main screen drawn frame by frame into a kept picture that redraws only what changed,
// compared pixel for pixel with a full redraw, while its customers walk in, sit and leave: the
// movers spread over the floor redraw a rectangle each, not the box around them all.
#include <gtest/gtest.h>

#include <string>

#include "game/clips/AreaMC.h"
#include "game/clips/character/Customer.h"
#include "tests/game/mainscene/MainSceneEnv.h"
#include "tests/support/DamageCheck.h"

namespace {

using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

TEST(MainSceneDamage, CustomersWalkingAcrossTheFloorRedrawTheirOwnRectanglesAndMatchAFullRedraw) {
  MainSceneEnv e(30);
  e.preset(Preset::AfterTutorial);
  auto& scene = e.startDirect();
  e.pastOpening();
  ASSERT_TRUE(scene.areaMC);
  test_support::DamageCheck check(e.env.driver.stage(), 600.0 / 1120);
  int drawing = 0, several = 0;
  double share = 0;
  for (int i = 0; i < 240; ++i) {
    e.frames(1);
    ASSERT_TRUE(check.frame("frame " + std::to_string(i)));
    if (i < 60 || check.redrawn().empty()) continue;
    ++drawing;
    share += check.redrawnShare();
    several += check.redrawn().size() >= 2 ? 1 : 0;
  }
  int walking = 0;
  for (int s = 1; s <= game::AreaMC::ORDER_CUSTOMER_MAX; ++s)
    walking += scene.areaMC->mobCustomers[s]->isDisp ? 1 : 0;
  EXPECT_GT(walking, 1) << "customers on the floor";
  ASSERT_GT(drawing, 150) << "the floor keeps moving";
  EXPECT_GT(several, drawing / 2) << "movers apart keep rectangles of their own";
  EXPECT_LT(share / drawing, 0.35) << "a frame redraws what moved, not the floor";
}

}  // namespace
