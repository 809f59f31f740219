/*
 * Compares the easing curves with known values in three directions: in, out and both. `run` picks
 * the direction for a table row; the remaining tests deal with overshoot, a zero duration and
 * unknown type names.
 */
#include "game/corvalt/utility/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using corvalt::Easing;

struct Case {
  const char* dir;
  double t, d, b, c;
  const char* type;
  double expected;
};

double run(const Case& k) {
  const std::string dir = k.dir;
  // `dir` is a std::string, so this compares text and not pointers; what is neither "in" nor "out"
  // goes to easeInOut.
  if (dir == "in") return Easing::easeIn(k.t, k.d, k.b, k.c, k.type);
  if (dir == "out") return Easing::easeOut(k.t, k.d, k.b, k.c, k.type);
  return Easing::easeInOut(k.t, k.d, k.b, k.c, k.type);
}

TEST(Easing, KnownValues) {
  // Fourth row traced: 1 / 4 = 0.25, the curve gives 1 - 0.75 * 0.75 = 0.4375, and 1.2 - 0.2 *
  // 0.4375 = 1.1125. The exponential curve does not quite meet its ends: 1024 * 2^-10 = 1 at the
  // start of "in", and 1024 - 1 = 1023 at the end of "out".
  const Case cases[] = {
      {"out", 0, 10, 0, 1, "quadratic", 0},
      {"out", 5, 10, 0, 1, "quadratic", 0.75},
      {"out", 10, 10, 0, 1, "quadratic", 1},
      {"out", 1, 4, 1.2, -0.2, "quadratic", 1.1125},
      {"out", 4, 4, 1.2, -0.2, "quadratic", 1.0},
      {"out", 20, 10, 3, 1, "quadratic", 3},  // no clamping: back at the start
      {"in", 5, 10, 0, 1, "quadratic", 0.25},
      {"inout", 5, 10, 0, 1, "quadratic", 0.5},
      {"inout", 2.5, 10, 0, 1, "quadratic", 0.125},
      {"inout", 7.5, 10, 0, 1, "quadratic", 0.875},
      {"in", 0, 10, 0, 1024, "exponential", 1},
      {"out", 10, 10, 0, 1024, "exponential", 1023},
      {"inout", 0, 10, 0, 2048, "exponential", 1},
      {"inout", 10, 10, 0, 2048, "exponential", 2047},
      {"in", 3, 4, 2, 8, "linear", 8},
      {"out", 3, 4, 2, 8, "linear", 8},
      {"inout", 3, 4, 2, 8, "linear", 8},
      {"in", 5, 10, 0, 1, "cubic", 0.125},
      {"out", 5, 10, 0, 1, "cubic", 0.875},
      {"in", 5, 10, 0, 1, "quartic", 0.0625},
      {"out", 5, 10, 0, 1, "quartic", 0.9375},
      {"in", 5, 10, 0, 1, "quintic", 0.03125},
      {"out", 5, 10, 0, 1, "quintic", 0.96875},
      {"in", 10, 10, 0, 1, "sinusoidal", 1},
      {"out", 5, 10, 0, 1, "sinusoidal", std::sin(M_PI / 4)},
      {"inout", 5, 10, 0, 1, "sinusoidal", 0.5},
      {"in", 10, 10, 0, 1, "circular", 1},
      {"out", 0, 10, 0, 1, "circular", 0},
      {"inout", 5, 10, 0, 1, "circular", 0.5},
      {"out", 10, 10, 0, 1, "bounce", 1},
      {"in", 0, 10, 0, 1, "bounce", 0},
      {"inout", 5, 10, 0, 1, "bounce", 0.5},
      {"in", 10, 10, 0, 1, "back", 1},
      {"out", 10, 10, 0, 1, "back", 1},
      {"inout", 5, 10, 0, 1, "back", 0.5},
  };
  for (const auto& k : cases) {
    // The tolerance leaves room for rounding in sines and powers.
    EXPECT_NEAR(run(k), k.expected, 1e-12) << k.dir << " " << k.type << " t=" << k.t;
  }
}

TEST(Easing, BackOvershootsBelowTheStartBeforeRising) {
  // Begins at the curve's start value, so it turns negative only if the curve dips below it; the
  // dip is about a tenth of the full change.
  double lowest = 0;
  for (int t = 0; t <= 100; ++t) lowest = std::min(lowest, Easing::easeIn(t, 100, 0, 1, "back"));
  EXPECT_NEAR(lowest, -0.1, 0.005);
  // A larger option overshoots further.
  EXPECT_LT(Easing::easeIn(30, 100, 0, 1, "back", 3), Easing::easeIn(30, 100, 0, 1, "back"));
}

TEST(Easing, ZeroDurationGivesTheEndValue) {
  for (const char* type : {"quadratic", "linear", "exponential", "bounce", "back"}) {
    // 2 + 3 = 5 at once; dividing 0 by 0 would give NaN, which equals nothing.
    EXPECT_EQ(Easing::easeIn(0, 0, 2, 3, type), 5) << type;
    EXPECT_EQ(Easing::easeOut(0, 0, 2, 3, type), 5) << type;
    EXPECT_EQ(Easing::easeInOut(0, 0, 2, 3, type), 5) << type;
  }
}

TEST(Easing, UnknownTypesThrowNamingTheType) {
  // Names match by case, so "Quadratic" is as unknown as "elastic".
  for (const char* type : {"Quadratic", "elastic", ""}) {
    for (int dir = 0; dir < 3; ++dir) {
      try {
        if (dir == 0) Easing::easeIn(1, 2, 0, 1, type);
        if (dir == 1) Easing::easeOut(1, 2, 0, 1, type);
        if (dir == 2) Easing::easeInOut(1, 2, 0, 1, type);
        // Reached only when nothing was thrown; it records a failure and lets the loop go on.
        ADD_FAILURE() << "no throw for " << type;
      } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), std::string("未実装のイージングタイプ => ") + type);
      }
    }
  }
  // Checked before the zero-duration shortcut.
  EXPECT_THROW(Easing::easeOut(0, 0, 0, 1, "elastic"), std::invalid_argument);
}

}  // namespace
