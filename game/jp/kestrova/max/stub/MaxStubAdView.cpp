/*
 * Builds a dummy ad box from a library drawing, stretches it to the requested size and keeps its
 * label in step with the unit id. The constructor fixes the scaled size once, and redraw()
 * rebuilds the whole label from the stored fields whenever the id changes.
 */
#include "game/jp/kestrova/max/stub/MaxStubAdView.h"

#include "runtime/assets/Library.h"
#include "runtime/value/Language.h"

namespace game {
namespace {
// The library draws the rectangle at the default scale.
constexpr double kDrawnWidth = 600, kDrawnHeight = 500;
}  // namespace

MaxStubAdView::MaxStubAdView(std::string title, std::int32_t width, std::int32_t height,
                             double scale)
    : title_(std::move(title)),
      adScale_(scale),
      adWidth_(rt::toInt32(width * scale)),
      adHeight_(rt::toInt32(height * scale)) {
  // The name carries the unscaled size, so 300 by 250 gives "Max_300x250" at every scale.
  setName("Max_" + std::to_string(width) + "x" + std::to_string(height));
  auto look = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
      rt::Library::instance().create("MaxStubAdView"));
  look->setName("look");
  // At scale 2 a 300 wide ad gives 600 / 600 = 1; at scale 1 it gives 0.5.
  look->setScaleX(adWidth_ / kDrawnWidth);
  look->setScaleY(adHeight_ / kDrawnHeight);
  addChild(look);
  label_ = look->get<rt::TextField>("label");
  // The view itself is the target of every tap on it.
  setMouseChildren(false);
  // Needs label_, so it comes after the lookup; the id reads "null" until setAdUnitId.
  redraw();
}

void MaxStubAdView::setAdUnitId(const std::string& adUnitId) {
  adUnitId_ = adUnitId;
  redraw();
}

void MaxStubAdView::dispose() {
  if (auto* p = parent()) p->removeChild(this);
}

std::string MaxStubAdView::text() const { return label_->text(); }

void MaxStubAdView::redraw() {
  label_->setText(title_ + " (" + std::to_string(adWidth_) + "x" + std::to_string(adHeight_) +
                  ")\nAdUnitId: " + adUnitId_);
}

}  // namespace game
