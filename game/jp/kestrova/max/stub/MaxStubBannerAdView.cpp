/*
 * Shows a dummy banner whose layout changes by timer or by tap. Both paths end in setLayout(),
 * which records the index and moves the library clip to the matching frame. The timer does not run
 * after construction until startRefresh() is called, and a tap halts it again.
 */
#include "game/jp/kestrova/max/stub/MaxStubBannerAdView.h"

#include "game/corvalt/utility/Random.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/value/Language.h"

namespace game {
namespace {
// The library draws the banner at the default scale.
constexpr double kDrawnWidth = 640;
const char* const kLayouts[] = {"layout0", "layout1", "layout2"};
}  // namespace

MaxStubBannerAdView::MaxStubBannerAdView(std::string title, double scale)
    : title_(std::move(title)),
      adScale_(scale),
      adWidth_(rt::toInt32(BANNER_WIDTH * scale)),
      adHeight_(rt::toInt32(BANNER_HEIGHT * scale)),
      timer_(autoRefreshInterval_ * 1000) {
  setName("Max_" + std::to_string(BANNER_WIDTH) + "x" + std::to_string(BANNER_HEIGHT));
  look_ = rt::Library::instance().create<rt::MovieClip>("MaxStubBannerAdView");
  look_->setName("look");
  // Both axes take the width's factor, so the drawing keeps its proportions; at scale 1 that is
  // 320 / 640 = 0.5.
  look_->setScaleX(adWidth_ / kDrawnWidth);
  look_->setScaleY(adWidth_ / kDrawnWidth);
  addChild(look_);
  label_ = look_->get<rt::TextField>("banner.label");
  setMouseChildren(false);
  setLayout(1);
  redraw();
  timer_.addEventListener(rt::TimerEvent::TIMER,
                          [this](rt::Event&) { setLayout(corvalt::Random::range(0, 2)); });
  // The modulo wraps the last layout to the first: from 2, (2 + 1) % 3 gives 0.
  addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) {
    timer_.reset();
    setLayout((layout_ + 1) % 3);
  });
}

// The timer's listener captures this, so it must not fire once the view is gone.
MaxStubBannerAdView::~MaxStubBannerAdView() { timer_.stop(); }

void MaxStubBannerAdView::setAdUnitId(const std::string& adUnitId) {
  adUnitId_ = adUnitId;
  redraw();
}

void MaxStubBannerAdView::startRefresh() { timer_.start(); }

void MaxStubBannerAdView::stopRefresh() { timer_.stop(); }

void MaxStubBannerAdView::setAutoRefreshInterval(double sec) {
  autoRefreshInterval_ = sec;
  // The timer counts in milliseconds: 15 seconds become 15000.
  timer_.delay = sec * 1000;
}

void MaxStubBannerAdView::dispose() {
  timer_.stop();
  if (auto* p = parent()) p->removeChild(this);
}

// The index must be 0, 1 or 2, a position in kLayouts. Keeping it in layout_ lets a tap continue
// from whatever the timer last picked.
void MaxStubBannerAdView::setLayout(int index) {
  layout_ = index;
  look_->gotoAndStop(kLayouts[index]);
}

std::string MaxStubBannerAdView::text() const { return label_->text(); }

void MaxStubBannerAdView::redraw() {
  label_->setText(title_ + " (" + std::to_string(adWidth_) + "x" + std::to_string(adHeight_) +
                  ")\nAdUnitId: " + adUnitId_);
}

}  // namespace game
