/*
 * Drives one house ad page through loading, display and closing. setup lays the frame out and
 * creates the loader and timer, so it must run before _start. _start shows the loading animation
 * and arms a one-shot timer; _complete or _error then ends the wait, otherwise onTimeout does. The
 * shared stat decides whether a late timer tick still counts. The completion, failure and stop
 * callbacks each run as the last step of their method.
 */
#include "game/Zengamen.h"

#include "game/common/AdZengamen.h"
#include "game/corvalt/utility/Device.h"
#include "game/system/Ad/NativeWebViewPackage.h"
#include "runtime/app/Capabilities.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/stage/Timer.h"
#include "runtime/value/Language.h"

namespace game {
namespace {
constexpr double kStageW = 640, kStageH = 1120, kParked = -3000;
}  // namespace

Zengamen::Zengamen() {
  mc_haikei = find("mc_haikei");
  mc_adFrame = find<rt::MovieClip>("mc_adFrame");
  mc_adDummy = find("mc_adDummy");
  anim_loading = find<rt::MovieClip>("anim_loading");
  if (mc_adFrame) button_close = mc_adFrame->find("button_close");
  stop();
}

Zengamen::~Zengamen() {
  // The listener captures this, and the button can outlive the clip through other owners, so it is
  // taken off here.
  if (button_close && closeId_)
    button_close->removeEventListener(rt::MouseEvent::MOUSE_DOWN, closeId_);
}

void Zengamen::displaySize(double rx, double ry, bool desktop, std::int32_t& width,
                           std::int32_t& height) {
  // The shorter side is stretched so that the stage size always covers the screen's proportions. A
  // 1080 x 2340 screen has ratio 2.167 against the stage's 1.75, so the height becomes 1386 and
  // the width stays 640; 1536 x 2048 gives 840 x 1120. Unknown (zero) resolutions keep the stage
  // size.
  double w = kStageW, h = kStageH;
  if (!desktop && rx > 0 && ry > 0) {
    const double ratio = ry / rx, stage = kStageH / kStageW;
    if (ratio < stage)
      w = rx / ry * kStageH;
    else if (ratio > stage)
      h = ry / rx * kStageW;
  }
  width = rt::toInt32(w);
  height = rt::toInt32(h);
}

void Zengamen::setup(rt::DisplayObjectContainer* root, const std::string& host, std::int32_t appId,
                     const std::string& appVersion, const std::string& lang) {
  root_ = root;
  language = lang;
  std::int32_t dw = 0, dh = 0;
  displaySize(rt::Capabilities::screenResolutionX(), rt::Capabilities::screenResolutionY(),
              corvalt::Device::isWindows(), dw, dh);
  if (mc_adFrame) {
    // The dummy and the loading animation move by the same distance as the frame, which keeps
    // their places relative to it.
    const double dy = kStageH / 2 - mc_adFrame->y();
    mc_adFrame->setY(kStageH / 2);
    if (mc_adDummy) mc_adDummy->setY(mc_adDummy->y() + dy);
    if (anim_loading) anim_loading->setY(anim_loading->y() + dy);
    mc_adFrame->gotoAndStop(language == "ja" ? 1 : 2);
    mc_adFrame->setVisible(false);
  }
  if (mc_haikei) mc_haikei->setY(kStageH / 2);
  if (button_close)
    closeId_ = button_close->addEventListener(rt::MouseEvent::MOUSE_DOWN,
                                              [this](rt::Event&) { onClose(); });
  setX(kParked);
  setY(kParked);
  loader_ = std::make_unique<AdZengamen>(this, host, appId, appVersion, dh, dw, language);
  if (anim_loading) anim_loading->stop();
  timer_ = std::make_unique<rt::Timer>(TIMEOUT_MS, 1);
  timer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { onTimeout(); });
}

void Zengamen::park() {
  setX(kParked);
  setY(kParked);
}

HouseAdView* Zengamen::pageLoader() const { return loader_.get(); }

void Zengamen::_start() {
  loader_->_set(rt::toInt32(mc_adDummy ? mc_adDummy->x() : 0),
                rt::toInt32(mc_adDummy ? mc_adDummy->y() : 0));
  setVisible(true);
  if (mc_adFrame) mc_adFrame->setVisible(false);
  if (anim_loading) {
    anim_loading->setVisible(true);
    anim_loading->play();
  }
  raiseOnRoot();
  if (stat == STAT_FAILURE) return;
  setX(0);
  setY(0);
  loader_->_start();
  // The loader may have failed at once and parked the clip.
  if (stat == STAT_FAILURE) return;
  timerFlg = 1;
  timer_->reset();
  timer_->start();
}

void Zengamen::onTimeout() {
  // A page that has already succeeded or failed ignores a late tick.
  if (stat == STAT_SUCCESS || stat == STAT_FAILURE) return;
  timer_->reset();
  timerFlg = 0;
  if (!root_ || !parent()) {
    // Closed while loading: the clip ends without a second stop callback.
    stat = STAT_FAILURE;
    _remove();
    return;
  }
  call_zengamen_stop(0);
}

// Serves both the close button and the time-out. The timer is left running, so a close during
// loading still reaches onTimeout, which finds no parent and ends the clip quietly.
void Zengamen::call_zengamen_stop(std::int32_t flg) {
  if (parent()) parent()->removeChild(this);
  setVisible(false);
  park();
  if (anim_loading) anim_loading->stop();
  if (loader_) loader_->_stop();
  if (stopCallback) stopCallback(flg);
}

void Zengamen::set_alpha(double value) {
  if (mc_haikei) mc_haikei->setAlpha(value);
}

void Zengamen::_remove() {
  if (timer_) timer_->reset();
  timerFlg = 0;
  detach(button_close.get());
}

void Zengamen::_complete() {
  if (mc_adFrame) mc_adFrame->setVisible(true);
  // Stopped before the state changes, so the time-out cannot close a page that has loaded.
  timer_->reset();
  timerFlg = 0;
  if (anim_loading) {
    anim_loading->setVisible(false);
    anim_loading->stop();
  }
  stat = STAT_SUCCESS;
  setX(0);
  setY(0);
  if (completeCallback) completeCallback();
}

void Zengamen::_error() {
  stat = STAT_FAILURE;
  timer_->reset();
  timerFlg = 0;
  park();
  loader_->_stop();
  if (failedCallback) failedCallback();
}

void Zengamen::onClose() { call_zengamen_stop(0); }

}  // namespace game
