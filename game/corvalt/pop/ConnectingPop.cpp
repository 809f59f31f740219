/*
 * Fades a veil and its animated panel in after a wait and out again on close. show() queues the
 * fade-in on _delay, close() cancels that entry and starts the fade-out on _fade, and neither
 * runner advances unless playLoop() is called. _isShown holds the latest request, which the end of
 * a fade-out checks before hiding anything.
 */
#include "game/corvalt/pop/ConnectingPop.h"

#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/value/Language.h"

namespace corvalt {
namespace {

std::uint32_t frames(std::int32_t n) { return rt::toUint32(n); }

}  // namespace

ConnectingPop::ConnectingPop(std::int32_t waitForFadeIn, std::int32_t fadeDuration, bool debugLog)
    : BaseClipClass("ConnectingPop", debugLog),
      _waitForFadeInFrames(waitForFadeIn),
      _fadeDurationFrames(fadeDuration),
      _fade(false, debugLog),
      _delay(false, debugLog) {
  logDebug(std::string("Version ") + VERSION);
  _pop = get<rt::MovieClip>("pop");
  _bg = get<rt::MovieClip>("bg");
  _animation = get<rt::MovieClip>("pop.animation");
  // The designed opacities are the fade-in targets, so they must be read before the alphas are
  // zeroed below.
  _bgOrgAlpha = _bg->alpha();
  _popOrgAlpha = _pop->alpha();
  _bg->setVisible(false);
  _pop->setVisible(false);
  _bg->setAlpha(0);
  _pop->setAlpha(0);
}

void ConnectingPop::show() {
  logDebug("show()");
  _isShown = true;
  // The id stays set after the wait has run out and is cleared in close(), so a repeated show()
  // cannot restart the fade from 0.
  if (_delayId != 0) {
    logDebug("show() @ 既に待機中の処理があるためスキップ。");
    return;
  }
  _animation->setVisible(true);
  _animation->gotoAndPlay("start");
  _bg->setVisible(true);
  _pop->setVisible(true);
  _delayId = _delay.newProcess(frames(_waitForFadeInFrames), [this] {
    logDebug("show() @ フェードイン開始。");
    _fade.fadeIn(_bg, frames(_fadeDurationFrames), 0, _bgOrgAlpha);
    _fade.fadeIn(_pop, frames(_fadeDurationFrames), 0, _popOrgAlpha);
  });
}

void ConnectingPop::close() {
  logDebug("close()");
  _isShown = false;
  if (_delayId != 0) {
    logDebug("close() @ 待機中の処理があるので削除 => " + std::to_string(_delayId));
    _delay.removeProcesses({_delayId});
    _delayId = 0;
  }
  // Starting from the current alpha avoids a jump when close() interrupts a fade-in.
  _fade.fadeOut(_bg, frames(_fadeDurationFrames), _bg->alpha(), 0);
  _fade.fadeOut(_pop, frames(_fadeDurationFrames), _pop->alpha(), 0,
                [this] { popFadeOutedCallback(); });
}

void ConnectingPop::popFadeOutedCallback() {
  // A show() during the fade-out ends up here; the close callback stays stored for the next close.
  if (_isShown) {
    logDebug("popFadeOutedCallback() @ 表示を継続。");
    return;
  }
  _animation->stop();
  _bg->setVisible(false);
  _pop->setVisible(false);
  if (auto cb = std::move(_closedCallback)) {
    // Emptied before the call, so that a callback set from inside cb() is not wiped.
    _closedCallback = nullptr;
    cb();
  }
}

void ConnectingPop::setCloseCallback(std::function<void()> callback) {
  _closedCallback = std::move(callback);
}

void ConnectingPop::playLoop() {
  // A fade started by the delay runner below gets its first tick on the next call.
  _fade.playLoop();
  _delay.playLoop();
}

void ConnectingPop::setBgColor(std::uint32_t color, double alpha) {
  _bgOrgAlpha = alpha;
  _bg->removeChildren();
  auto rect = rt::make<rt::Sprite>();
  rect->graphics().beginFill(color);
  rect->graphics().drawRect(0, 0, 500, 500);
  rect->graphics().endFill();
  _bg->addChild(rect);
}

void ConnectingPop::dispose() {
  _fade.dispose();
  _delay.dispose();
  _closedCallback = nullptr;
}

}  // namespace corvalt
