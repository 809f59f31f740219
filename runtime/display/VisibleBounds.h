#pragma once
// What of a display object the player sees: the stage rectangle its visible parts are drawn in.
// Taps aimed at a control's face, and the game's own check that every control can be reached,
// measure with it.
#include <optional>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geom.h"

namespace rt {

// The bounds, in stage coordinates, of what of o and its visible children is drawn, cut by their
// masks; none when o or an ancestor is invisible or nothing of it is drawn.
std::optional<Rectangle> visibleBounds(const DisplayObject& o);
// The centre of those bounds.
std::optional<Point> visibleCentre(const DisplayObject& o);

}  // namespace rt
