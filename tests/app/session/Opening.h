#pragma once
// A new player's first minutes on the rehearsal, shared by the session tests.
#include <gtest/gtest.h>

#include "tests/app/session/Rehearsal.h"

// Taps the control or fails the test with what the screen offered.
#define TAP(r, name, ...)                                                            \
  ASSERT_TRUE((r).tap(name, ##__VA_ARGS__))                                          \
      << "no " << (name) << " at frame " << (r).frames() << "; the screen offers:\n" \
      << (r).controls()

namespace sessiontest {

// From the first launch to the main screen after the day's login bonus: the title's house ad
// closed, Start, the terms agreed, the opening story, the first customer and the coin tutorial,
// what dressing up brings, the login bonus and its two notices. Wrap the call in
// ASSERT_NO_FATAL_FAILURE: it fails the test where a control never comes.
void playToTheFirstLoginBonus(Rehearsal& r);

}  // namespace sessiontest
