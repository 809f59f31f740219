/*
 * Lays out a full-screen page from the clips of its symbol and leaves the page content to a
 * loader. setup() must come first: it places the pictures, creates the loader and leaves the wall
 * parked off the stage. _start() then brings it to the origin and starts the loader, and
 * call_stop() parks it again but keeps the loader. _complete() and _error() note the outcome in
 * stat, which the next _start() reads.
 */
#include "game/Appjisha.h"

#include <algorithm>

#include "game/common/AdAppJisha.h"
#include "game/corvalt/utility/Device.h"
#include "runtime/app/Capabilities.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/value/Language.h"

namespace game {
namespace {
constexpr double kStageW = 640, kStageH = 1120, kParked = -3000, kHeightCap = 1280;

void put(const std::shared_ptr<rt::DisplayObjectContainer>& holder,
         const std::shared_ptr<rt::BitmapData>& picture, bool centred) {
  if (!holder || !picture) return;
  auto bmp = rt::make<rt::Bitmap>(picture);
  bmp->setSmoothing(true);
  if (centred) {
    bmp->setX(-bmp->width() / 2);
    bmp->setY(-bmp->height() / 2);
  }
  holder->addChild(bmp);
}
}  // namespace

Appjisha::Appjisha() {
  mc_haikei = find<rt::DisplayObjectContainer>("mc_haikei");
  mc_blackCover = find("mc_blackCover");
  mc_moji = find<rt::DisplayObjectContainer>("mc_moji");
  mc_in = find("mc_in");
  button_close = find<rt::DisplayObjectContainer>("button_close");
  anim_loading = find<rt::MovieClip>("anim_loading");
  stop();
}

// The listener captures a bare this, so it must go before the object does; the button lives on if
// something else still holds it.
Appjisha::~Appjisha() {
  if (button_close && closeId_)
    button_close->removeEventListener(rt::MouseEvent::MOUSE_DOWN, closeId_);
}

// Starts from the 640 by 1120 stage and stretches one side to the screen's shape, so neither side
// shrinks. A 768 by 1024 screen gives 840 by 1120; 1080 by 2400 gives a height of 1422, cut to
// 1280. Desktop or a resolution of zero keeps 640 by 1120.
void Appjisha::displaySize(double rx, double ry, bool desktop, std::int32_t& width,
                           std::int32_t& height) {
  double w = kStageW, h = kStageH;
  if (!desktop && rx > 0 && ry > 0) {
    const double ratio = ry / rx, stage = kStageH / kStageW;
    if (ratio < stage)
      w = rx / ry * kStageH;
    else if (ratio > stage)
      h = ry / rx * kStageW;
  }
  width = rt::toInt32(w);
  height = rt::toInt32(std::min(h, kHeightCap));
}

void Appjisha::setup(rt::DisplayObjectContainer* root, const std::string& host, std::int32_t appId,
                     const std::string& appVersion, std::int32_t,
                     std::shared_ptr<rt::BitmapData> background,
                     std::shared_ptr<rt::BitmapData> closeButton,
                     std::shared_ptr<rt::BitmapData> title, const std::string& lang) {
  root_ = root;
  language = lang;
  put(mc_haikei, background, true);
  put(button_close, closeButton, false);
  put(mc_moji, title, false);

  std::int32_t dw = 0, dh = 0;
  displaySize(rt::Capabilities::screenResolutionX(), rt::Capabilities::screenResolutionY(),
              corvalt::Device::isWindows(), dw, dh);
  // Half of what the display has beyond the stage on each axis: for 640 by 1280, dH is 80 and dW
  // is 0, so title and button move up by 80.
  const double dH = (dh - kStageH) / 2, dW = (dw - kStageW) / 2;
  if (button_close) {
    button_close->setY(button_close->y() - dH);
    button_close->setX(button_close->x() + dW);
  }
  if (mc_moji) {
    mc_moji->setY(mc_moji->y() - dH);
    mc_moji->setX(mc_moji->x() - dW);
  }
  if (mc_in) {
    mc_in->setY(mc_in->y() - dH);
    mc_in->setX(mc_in->x() - dW);
    mc_in->setWidth(dw - 20);
    mc_in->setHeight(dh - 120);
  }
  if (mc_haikei) mc_haikei->setY(kStageH / 2);
  if (mc_blackCover) mc_blackCover->setY(kStageH / 2);
  if (anim_loading && mc_in) anim_loading->setY(mc_in->y() + mc_in->height() / 2);

  loader_ = std::make_unique<AdAppJisha>(this, host, appId, appVersion, dw, dh, language);
  if (button_close)
    closeId_ = button_close->addEventListener(rt::MouseEvent::MOUSE_DOWN,
                                              [this](rt::Event&) { onClose(); });
  setX(kParked);
  setY(kParked);
  if (root_) root_->addChild(std::static_pointer_cast<rt::DisplayObject>(self()));
  // Must follow the layout above: the loader gets the rectangle of mc_in after its move and
  // resize.
  if (mc_in) loader_->_set(rt::Rectangle{mc_in->x(), mc_in->y(), mc_in->width(), mc_in->height()});
  if (anim_loading) anim_loading->stop();
}

HouseAdView* Appjisha::pageLoader() const { return loader_.get(); }

void Appjisha::_start() {
  raiseOnRoot();
  setX(0);
  setY(0);
  // After a success later shows skip the loading animation; after a failure it plays again.
  if (stat != STAT_SUCCESS && anim_loading) {
    anim_loading->setVisible(true);
    anim_loading->play();
  }
  loader_->_start();
}

// The callback runs last, when the wall is already parked and the loader stopped.
void Appjisha::call_stop(std::int32_t flg) {
  setX(kParked);
  setY(kParked);
  if (loader_) loader_->_stop();
  if (stopCallback) stopCallback(flg);
}

void Appjisha::_remove() { detach(button_close.get()); }

void Appjisha::_complete() {
  if (anim_loading) {
    anim_loading->setVisible(false);
    anim_loading->stop();
  }
  stat = STAT_SUCCESS;
  setX(0);
  setY(0);
  if (completeCallback) completeCallback();
}

void Appjisha::_error() {
  stat = STAT_FAILURE;
  if (failedCallback) failedCallback();
}

void Appjisha::onClose() { call_stop(0); }

}  // namespace game
