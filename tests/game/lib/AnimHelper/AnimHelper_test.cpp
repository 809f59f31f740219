#include "game/lib/AnimHelper/AnimHelperManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/lib/SoundMaster.h"
#include "runtime/display/Sprite.h"
#include "runtime/sound/SoundLibrary.h"
#include "tests/support/GameEnv.h"

namespace {

using game::AnimHelper;
using game::AnimHelperManager;

class AnimTest : public ::testing::Test {
 protected:
  std::shared_ptr<rt::Sprite> box(double x = 0, double y = 0, double w = 100, double h = 50) {
    auto s = rt::make<rt::Sprite>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
  }
  // Calls play_loop until nothing moves; the number of calls.
  static int run(AnimHelperManager& m, int limit = 1000) {
    int calls = 0;
    while (m.isMove() && calls < limit) {
      m.play_loop();
      ++calls;
    }
    return calls;
  }
  toffil_test::GameEnv env{20};
};

TEST_F(AnimTest, EasingArrivalSteps) {
  struct Case {
    double from, to, factor;
    int steps;
  };
  const Case cases[] = {{0, 300, 0.8, 26}, {30, 0, 0.4, 4}, {5, 5, 0.8, 1}, {0, 0.5, 0.8, 1}};
  for (const auto& c : cases) {
    auto m = rt::make<AnimHelperManager>();
    auto target = box(c.from);
    int callbacks = 0;
    m->setMoveEasing(target, c.to, 0, c.factor);
    m->setEndCallBack([&] { ++callbacks; });
    EXPECT_EQ(run(*m), c.steps) << c.from << "->" << c.to;
    EXPECT_EQ(target->x(), c.to);
    EXPECT_EQ(callbacks, 1);
  }
  // After n steps the share 0.8^n of the way is left.
  auto m = rt::make<AnimHelperManager>();
  auto target = box();
  m->setMoveEasing(target, 300, 0);
  for (int n = 1; n <= 5; ++n) {
    m->play_loop();
    EXPECT_NEAR(target->x(), 300 - 300 * std::pow(0.8, n), 1e-9);
  }
}

TEST_F(AnimTest, ArchClimbsBeforeItSettles) {
  auto m = rt::make<AnimHelperManager>();
  auto target = box(100, 600);
  m->setMoveRidgeEasing(target, 100, 550);
  double highest = 600;
  int calls = 0;
  while (m->isMove() && calls < 1000) {
    m->play_loop();
    ++calls;
    highest = std::min(highest, target->y());
  }
  EXPECT_EQ(calls, 18);
  EXPECT_NEAR(highest, 431, 1);
  EXPECT_EQ(target->y(), 550);
}

TEST_F(AnimTest, AlphaArrivesAtTheHundredth) {
  auto m = rt::make<AnimHelperManager>();
  auto target = box();
  target->setAlpha(1);
  m->setAlphaEasing(target, 0);
  EXPECT_EQ(run(*m), 21);
  EXPECT_EQ(target->alpha(), 0);
}

TEST_F(AnimTest, FixedFrameMovesEndExactly) {
  auto m = rt::make<AnimHelperManager>();
  auto floor = box(0, -1000);
  m->setMoveGradually(floor, 0, -40, 120);
  m->play_loop();
  EXPECT_DOUBLE_EQ(floor->y(), -992);
  EXPECT_EQ(run(*m), 119);
  EXPECT_EQ(floor->y(), -40);

  // The owner's own motion in between stays until the last step puts it at the end.
  auto cloud = box(640, 100);
  m->setMoveGradually(cloud, -100, 100, 10);
  int calls = 0;
  while (m->isMove() && calls < 1000) {
    cloud->setY(cloud->y() + 3);
    m->play_loop();
    ++calls;
  }
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(cloud->x(), -100);
  EXPECT_EQ(cloud->y(), 100);

  m->moveSetGradually(cloud, 5, 5);
  EXPECT_EQ(run(*m), 1);
  m->setMoveGradually(cloud, 50, 5);
  EXPECT_EQ(run(*m), 24);
  m->setMoveGradually(cloud, 70, 5, 0.4);  // fewer than one step: done at once, at the end
  EXPECT_EQ(run(*m), 1);
  EXPECT_EQ(cloud->x(), 70);
}

TEST_F(AnimTest, DelayCountsOnlyWhileSomethingRuns) {
  auto m = rt::make<AnimHelperManager>();
  auto target = box();
  m->setDelaySeconds(0.5);
  for (int i = 0; i < 5; ++i) m->play_loop();  // nothing set: no countdown
  EXPECT_EQ(m->delayTime, 10);
  m->setMoveGradually(target, 100, 0, 2);
  for (int i = 0; i < 10; ++i) m->play_loop();
  EXPECT_EQ(target->x(), 0);
  m->play_loop();
  EXPECT_EQ(target->x(), 50);
  // A delay pending at a stop waits out the next animation.
  m->setDelaySeconds(0.1);
  m->moveAllStop();
  m->setMoveGradually(target, 0, 0, 1);
  m->play_loop();
  m->play_loop();
  EXPECT_EQ(target->x(), 100);
  m->play_loop();
  EXPECT_EQ(target->x(), 0);
}

TEST_F(AnimTest, OneCallbackForTheFirstArrival) {
  auto m = rt::make<AnimHelperManager>();
  auto target = box();
  target->setAlpha(1);
  int callbacks = 0;
  m->setMoveEasing(target, 8, 0);
  m->setAlphaEasing(target, 0);
  m->setEndCallBack([&] { ++callbacks; });
  int calls = 0;
  while (m->moveAnimFlg() != 0 && calls < 1000) {
    m->play_loop();
    ++calls;
  }
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(m->isMove());
  calls += run(*m);
  EXPECT_EQ(calls, 21);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(AnimTest, StopPutsTargetsAtTheirEnds) {
  auto m = rt::make<AnimHelperManager>();
  auto target = box(0, 0, 100, 50);
  int callbacks = 0;
  m->setMoveEasing(target, 200, 10);
  m->setScalingEasing(target, 300, 20);
  target->setAlpha(1);
  m->setAlphaEasing(target, 0.5);
  m->setEndCallBack([&] { ++callbacks; });
  m->play_loop();
  m->moveAllStop();
  EXPECT_EQ(target->x(), 200);
  EXPECT_EQ(target->y(), 10);
  EXPECT_NEAR(target->width(), 300, 1e-9);
  EXPECT_NEAR(target->height(), 20, 1e-9);
  EXPECT_EQ(target->alpha(), 0.5);
  EXPECT_FALSE(m->isMove());
  m->play_loop();
  EXPECT_EQ(callbacks, 0);

  // A size stop leaves the position alone; a new easing then starts from the snapped end.
  m->setScalingEasing(target, 100, 50);
  m->play_loop();
  m->moveAllStop();
  EXPECT_EQ(target->x(), 200);
  m->setMoveEasing(target, 0, 0, 0.6);
  m->moveAllStop();
  m->setMoveEasing(target, 100, 0, 0.6);
  m->play_loop();
  EXPECT_NEAR(target->x(), 100 - 100 * 0.6, 1e-9);
}

TEST_F(AnimTest, FallsWithBounces) {
  struct Case {
    double drop;
    int steps;
    int bounces;
  };
  const Case cases[] = {{50, 11, 3}, {100, 16, 4}, {700, 49, 5}};
  for (const auto& c : cases) {
    AnimHelper ch;
    ch.setStartValue(0, 0);
    ch.setEndValue(0, c.drop);
    ch.calculationGravityDirection();
    ch.setFallSpeed(5, 5);
    double shown = 0;
    int steps = 0;
    while (steps < 200) {
      ch.updateMoveFall();
      ++steps;
      if (ch.isMostRecentSamePosition(0, shown) || ch.isBounceMax()) break;
      shown = ch.currentValueY();
    }
    EXPECT_EQ(steps, c.steps) << c.drop;
    EXPECT_EQ(ch.bounceNumY(), c.bounces) << c.drop;
  }
}

TEST_F(AnimTest, FallBounceSoundsAndDroppedStarts) {
  auto& lib = rt::SoundLibrary::instance();
  lib.clear();
  for (int i = 1; i <= 5; ++i) lib.registerPlaceholder("se_peta", 1000);
  env.main->soundMaster = std::make_shared<game::SoundMaster>(env.main.get());
  auto m = rt::make<AnimHelperManager>();
  auto target = box(0, 0);
  m->setMoveGravity(target, 0, 100, "se_peta");
  const int calls = run(*m);
  EXPECT_EQ(calls, 16);
  EXPECT_EQ(target->y(), 100);
  // The stem plus "_" and the count: "se_peta_1" .. "se_peta_4" are catalogue effects.
  for (int i = 1; i <= 4; ++i)
    EXPECT_GT(env.main->soundMaster->sm->se("se_peta_" + std::to_string(i))->lastPlayTime(), 0)
        << i;
  EXPECT_EQ(env.main->soundMaster->sm->se("se_peta_5")->lastPlayTime(), 0);

  // A fall to where the target stands runs nothing and drops a callback set before it.
  int callbacks = 0;
  m->setEndCallBack([&] { ++callbacks; });
  m->setMoveGravity(target, 0, 100);
  EXPECT_FALSE(m->isMove());
  m->setMoveEasing(target, 10, 100);
  run(*m);
  EXPECT_EQ(callbacks, 0);
  m->setMoveGravity(target, 10, 100);
  m->setEndCallBack([&] { ++callbacks; });
  m->setMoveEasing(target, 20, 100);
  run(*m);
  EXPECT_EQ(callbacks, 1);
  env.main->soundMaster.reset();
}

TEST_F(AnimTest, ThrownArcAndTurn) {
  auto m = rt::make<AnimHelperManager>();
  auto target = box(0, 100);
  m->setMoveRidgeGravityY(target, 200, 3);
  for (int i = 0; i < 3; ++i) m->play_loop();
  EXPECT_EQ(target->x(), 9);
  EXPECT_LT(target->y(), 100);  // thrown upwards first
  m->moveAllStop();
  EXPECT_EQ(target->x(), 9);
  EXPECT_EQ(target->y(), 200);
  m->setMoveRidgeGravityY(target, 300, 0);
  EXPECT_GT(run(*m), 10);
  EXPECT_EQ(target->y(), 300);

  auto turner = box();
  m->setRotationGradually(turner, 90, 0.5);
  for (int i = 1; i <= 9; ++i) {
    m->play_loop();
    EXPECT_NEAR(turner->rotation(), 9 * i, 1e-9);
  }
  EXPECT_TRUE(m->isMove());
  m->play_loop();
  EXPECT_FALSE(m->isMove());
  EXPECT_EQ(turner->rotation(), 90);
}

TEST_F(AnimTest, ChainOfPoints) {
  auto m = rt::make<AnimHelperManager>();
  auto target = box(500, 500);
  int callbacks = 0;
  m->setMoveEasingConsecutive(
      target, {{0, 0, 100, 50, 1}, {100, 0, 200, 50, 0.5, 0.5}, {100, 100, 100, 100, 1, 0, 0.5}});
  m->setEndCallBack([&] { ++callbacks; });
  EXPECT_EQ(target->x(), 0);  // jumped to point 0
  EXPECT_EQ(m->easingConsecutivesCnt(), 1);
  EXPECT_EQ(m->easingConsecutivesTimes(), 3);
  for (int calls = 0; m->easingConsecutivesCnt() == 1; ++calls) {
    ASSERT_LT(calls, 1000) << "the first leg never arrives";
    m->play_loop();
  }
  EXPECT_NEAR(target->x(), 100, 1);
  EXPECT_EQ(m->delayTime, 10);  // point 2's delay, waited before its leg
  const double x = target->x();
  for (int i = 0; i < 10; ++i) m->play_loop();
  EXPECT_EQ(target->x(), x);
  run(*m);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(target->x(), 100);
  EXPECT_EQ(target->y(), 100);
  EXPECT_NEAR(target->height(), 100, 1e-9);
  EXPECT_EQ(m->easingConsecutivesCnt(), 0);

  // Fewer than two points: placed at point 0, and the chain ends once at the next step.
  m->setMoveEasingConsecutive(target, {{7, 8, 100, 50, 1}});
  m->setEndCallBack([&] { ++callbacks; });
  EXPECT_EQ(target->x(), 7);
  EXPECT_EQ(run(*m), 1);
  EXPECT_EQ(callbacks, 2);
  m->setMoveEasingConsecutive(target, {});
  m->setEndCallBack([&] { ++callbacks; });
  EXPECT_EQ(run(*m), 1);
  EXPECT_EQ(callbacks, 3);
  // More than 101 points: the excess is ignored.
  std::vector<std::vector<double>> many(150, std::vector<double>{0, 0, 100, 50, 1});
  m->setMoveEasingConsecutive(target, many);
  EXPECT_EQ(m->easingConsecutivesTimes(), 101);
}

// A size or alpha animation already running when a chain starts keeps stepping the shared
// channel, so each call moves that channel twice: once for the chain, once for its own mode.
TEST_F(AnimTest, ChainStartedOverARunningSizeOrAlphaStepsThatChannelTwice) {
  const std::vector<std::vector<double>> points{{0, 0, 100, 50, 1, 0.8},
                                                {100, 0, 300, 150, 0, 0.8}};
  // After one call the chain's leg has 0.8 of its way left per step taken.
  const double once = 1 - 0.8, twice = 1 - 0.8 * 0.8;
  struct Case {
    const char* running;
    double widthShare, alphaShare;
  };
  const Case cases[] = {{"none", once, once}, {"size", twice, once}, {"alpha", once, twice}};
  for (const auto& c : cases) {
    auto m = rt::make<AnimHelperManager>();
    auto target = box();
    if (std::string(c.running) == "size") m->setScalingEasing(target, 20, 20);
    if (std::string(c.running) == "alpha") m->setAlphaEasing(target, 0.5);
    m->setMoveEasingConsecutive(target, points);
    m->play_loop();
    EXPECT_NEAR(target->x(), 100 * once, 1e-9) << c.running;
    EXPECT_NEAR(target->width(), 100 + 200 * c.widthShare, 1e-9) << c.running;
    EXPECT_NEAR(target->alpha(), 1 - c.alphaShare, 1e-9) << c.running;
    EXPECT_LT(run(*m), 1000) << c.running;
  }
}

TEST_F(AnimTest, CallbacksMayRemoveOrReleaseTheManager) {
  auto m = rt::make<AnimHelperManager>();
  auto target = box();
  m->setMoveGradually(target, 10, 0, 1);
  m->setAlphaEasing(target, 0);
  m->setEndCallBack([&] { m->remove(); });
  m->play_loop();
  EXPECT_FALSE(m->isMove());
  m->play_loop();

  // The owner drops its last reference inside the callback, as a cloud does.
  auto owned = rt::make<AnimHelperManager>();
  std::weak_ptr<AnimHelperManager> watch = owned;
  owned->setMoveGradually(target, 20, 0, 1);
  owned->setScalingEasing(target, 10, 10);
  owned->setEndCallBack([&] { owned.reset(); });
  watch.lock()->play_loop();
  EXPECT_TRUE(watch.expired());

  // A target released by its owner stops its channel; nothing is written to it.
  auto m2 = rt::make<AnimHelperManager>();
  auto gone = box();
  m2->setMoveEasing(gone, 100, 0);
  gone.reset();
  m2->play_loop();
  EXPECT_FALSE(m2->isMove());

  // A callback that starts a later channel sees it step in the same call.
  auto m3 = rt::make<AnimHelperManager>();
  auto t3 = box();
  m3->setMoveGradually(t3, 10, 0, 1);
  m3->setEndCallBack([&] { m3->setScalingGradually(t3, 200, 50, 2); });
  m3->play_loop();
  EXPECT_NEAR(t3->width(), 150, 1e-9);
}

}  // namespace

namespace {

// The owner calls through its own field and drops that field inside the end callback: the
// call must finish on a live manager (run under the address sanitizer to see a fault).
TEST_F(AnimTest, TheOwnersFieldMayBeDroppedDuringItsOwnCall) {
  auto target = box();
  std::shared_ptr<AnimHelperManager> field = rt::make<AnimHelperManager>();
  std::weak_ptr<AnimHelperManager> watch = field;
  field->setMoveGradually(target, 20, 0, 1);
  field->setScalingGradually(target, 200, 100, 1);
  field->setAlphaEasing(target, 0);
  int calls = 0;
  field->setEndCallBack([&] {
    ++calls;
    field.reset();
  });
  field->play_loop();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(target->x(), 20);
}

}  // namespace
