/*
 * Drives the curtain's timeline and follows it with one frame callback, which removes itself at
 * the open frame and then runs the fade-in callback.
 */
#include "game/system/BaseLoading.h"

namespace game {

BaseLoading::~BaseLoading() {
  // The run loop may already be gone at shutdown, so it is asked for only if it exists.
  if (checkId != 0 && rt::RunLoop::exists()) rt::RunLoop::current().removeFrameCallback(checkId);
}

void BaseLoading::setup(std::shared_ptr<rt::MovieClip> in) { inner = std::move(in); }

void BaseLoading::startFadeOut() {
  _startFadeOut();
  gotoAndPlay(2);
}

void BaseLoading::keepFadeOut() { gotoAndStop(HOLD); }

void BaseLoading::startFadeIn(std::function<void()> callback) {
  _startFadeIn(std::move(callback));
  gotoAndPlay(HOLD);
}

void BaseLoading::changeToLoading() {
  if (inner) inner->gotoAndStop(1);
}
void BaseLoading::changeToPreInter() {
  if (inner) inner->gotoAndStop(2);
}
void BaseLoading::changeToShowInterNow() {
  if (inner) inner->gotoAndStop(2);
}

void BaseLoading::_startFadeOut() { watch(); }

void BaseLoading::watch() {
  // A fade-in that follows a fade-out finds the check still registered and shares it.
  if (checkId != 0) return;
  std::weak_ptr<DisplayObject> weak = self();
  checkId = rt::RunLoop::current().addFrameCallback([weak] {
    if (auto me = weak.lock()) static_cast<BaseLoading&>(*me).fadeCheck();
  });
}

void BaseLoading::_startFadeIn(std::function<void()> callback) {
  fadeInCallback = std::move(callback);
  // A curtain that ran to its open frame before the switch acted has dropped its check.
  watch();
}

void BaseLoading::fadeCheck() {
  if (!isFinishedFadeIn()) return;
  // The check is unregistered and the callback moved out before the call, so a callback that
  // starts another fade gets a new check and keeps its own callback.
  rt::RunLoop::current().removeFrameCallback(checkId);
  checkId = 0;
  if (auto callback = std::move(fadeInCallback)) {
    fadeInCallback = nullptr;
    callback();
  }
}

}  // namespace game
