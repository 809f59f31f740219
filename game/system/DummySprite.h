#pragma once
// An invisible drawn rectangle that serves as another clip's hit area.
#include "runtime/display/Sprite.h"

namespace game {

class DummySprite : public rt::Sprite {
 public:
  // Joins the user at child index layer, draws the rectangle (white, never shown) and becomes
  // the user's hit area.
  void _start(rt::Sprite& user, double x = -100, double y = -100, double width = 840,
              double height = 1160, int layer = 0);
  // Leaves a clip parent, clears the drawing and stops being its hit area.
  void _remove();
};

}  // namespace game
