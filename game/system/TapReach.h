#pragma once
// Whether the controls on a screen can be tapped where the player sees them. A control is an
// object of the tap registry with a press, click or release handler (not the application
// object or a scene, whose taps stand for the whole screen), visible and taking the pointer.
// A tap at the centre of its visible part (cut by its masks and by the screen) must reach it
// or something inside it; it must not end on an ad, a neighbour or a panel laid over part of
// it. A control that no point of its visible part reaches is wholly covered (by a dialog and
// its dimmer, say): the player does not see it, so it is left out, unless ads alone cover it.
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geom.h"

namespace game {

class MyClickManager;

struct TapMiss {
  std::string control;  // the control's path of names from the tree's root
  rt::Point at;         // where it was tapped, in global coordinates
  std::string reached;  // the path of what the tap reached instead ("nothing": no target)
};

// The controls of `taps` inside `root` that a tap at their centre misses, the tap searching
// root's tree only; `screen` (in global coordinates) is what the player sees of it.
std::vector<TapMiss> unreachableTaps(rt::DisplayObject& root, const MyClickManager& taps,
                                     const rt::Rectangle& screen);
// "control at (x, y) reaches reached".
std::string describe(const TapMiss& miss);
// The names from the root of o's tree down to o, joined by dots.
std::string displayPath(const rt::DisplayObject& o);

}  // namespace game
