/*
 * Hides the bubble on frame 1, shows it from frame 2, and can shift it sideways to fit the
 * display.
 */
#include "game/EffectComment.h"

#include <algorithm>

#include "runtime/display/Stage.h"

namespace game {

EffectComment::EffectComment() {
  mc = get<rt::MovieClip>("mc");
  addFrameScript(1, [this] {
    setVisible(false);
    stop();
  });
  addFrameScript(2, [this] { setVisible(true); });
}

void EffectComment::keepOnDisplay() {
  const auto* holder = parent();
  const rt::Stage* stage = holder ? holder->stage() : nullptr;
  const auto box = mc ? mc->contentBounds() : std::nullopt;
  if (!stage || !holder || !box) return;
  // The bubble as it stands once open (its own scale 1), above the holder's origin.
  const rt::Matrix m = holder->concatenatedMatrix();
  // A zero horizontal scale could not be divided by below.
  if (m.a == 0) return;
  const double a = m.tx + m.a * box->x, b = m.tx + m.a * box->right();
  const double left = std::min(a, b), right = std::max(a, b);
  const rt::Rectangle shown = stage->displayRect();
  double shift = 0;
  // A bubble wider than the display cannot fit, so its shift stays 0.
  if (right - left <= shown.width) {
    if (left < shown.x) shift = shown.x - left;
    if (right > shown.right()) shift = shown.right() - right;
  }
  // Turns the stage distance into the holder's units: shift 20 under m.a = -2 gives x = -10.
  setX(shift / m.a);
}

}  // namespace game
