/*
 * The bubble is switched by open and close, which pair visibility with the inner clip's animation,
 * while the label runs a small state machine that play_loop advances one frame per call.
 */
#include "game/clips/PointButton.h"

#include <string>

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/McInBmpDisposer.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"

namespace game {

using corvalt::McUtil;

PointButton::PointButton() {
  mc = find<rt::MovieClip>("mc");
  // A tap lands on the bubble itself.
  McUtil::disableTap(mc);
  close();
}

void PointButton::open(std::int32_t) {
  if (mc) mc->play();
  setVisible(true);
}

void PointButton::close() {
  if (mc) mc->stop();
  setVisible(false);
}

void PointButton::_delete() {
  if (mc) mc->stop();
  stop();
  mc.reset();
}

PointSymbol::PointSymbol() {
  McUtil::disableTap(this);
  if (auto text = find<rt::TextField>("addPointText")) text->setMouseEnabled(false);
}

std::shared_ptr<PointSymbol> PointSymbol::create() {
  return rt::Library::instance().create<PointSymbol>("PointSymbol");
}

// Resets both state and count, so a label can be started again at any point.
void PointSymbol::animStart(double px, double py, std::int32_t number) {
  stat = STAT_RISING;
  count = 0;
  setX(px);
  setY(py);
  if (auto text = find<rt::TextField>("addPointText")) text->setText('+' + std::to_string(number));
}

// Started at y 300, the label is at 280 after 5 calls and STAT_DONE after 25. It stays visible
// then: removing it is left to whoever reads stat.
void PointSymbol::play_loop() {
  switch (stat) {
    case STAT_RISING:
      setY(y() - 4);
      if (++count >= 5) {
        count = 0;
        stat = STAT_HOLDING;
      }
      break;
    case STAT_HOLDING:
      if (++count >= 20) {
        count = 0;
        stat = STAT_DONE;
      }
      break;
    default:
      break;
  }
}

void PointSymbol::_delete() {
  auto* main = Main::getInstance();
  if (main && main->mcInBmpDisposer)
    main->mcInBmpDisposer->deleteDisplayObject(shared_from_this());
  else if (parent())
    parent()->removeChild(this);
  removeChildren();
}

}  // namespace game
