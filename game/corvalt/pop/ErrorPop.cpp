/*
 * Shows an error dialog whose label selects both the frame and the buttons, and reports the choice
 * once it has faded out. A button release goes through close(), which stores the choice and starts
 * the fade-out; popFadeOutedCallback() then hides the dialog and passes the choice on with the
 * data from show(). The fades, and so the callback, depend on playLoop() being called.
 */
#include "game/corvalt/pop/ErrorPop.h"

#include <stdexcept>

#include "runtime/events/MouseEvent.h"
#include "runtime/value/Language.h"

namespace corvalt {

ErrorPop::ErrorPop(std::int32_t fadeDuration, bool debugLog)
    : BaseClipClass("ErrorPop", debugLog),
      _fadeDurationFrames(fadeDuration),
      _fade(false, debugLog) {
  _pop = get<rt::MovieClip>("pop");
  _bg = get<rt::MovieClip>("bg");
  retryBtn = _pop->get("retryBtn");
  titleBtn = _pop->get("titleBtn");
  centerTitleBtn = _pop->get("centerTitleBtn");
  // The buttons answer the release directly: no press tint, no deferral.
  retryId_ = retryBtn->addEventListener(rt::MouseEvent::MOUSE_UP,
                                        [this](rt::Event&) { close(BTN_RETRY); });
  titleId_ = titleBtn->addEventListener(rt::MouseEvent::MOUSE_UP,
                                        [this](rt::Event&) { close(BTN_TITLE); });
  centerTitleId_ = centerTitleBtn->addEventListener(rt::MouseEvent::MOUSE_UP,
                                                    [this](rt::Event&) { close(BTN_TITLE); });
  // Taken before the alphas are zeroed, since show() fades back up to these values.
  _bgOrgAlpha = _bg->alpha();
  _popOrgAlpha = _pop->alpha();
  setVisible(false);
  _bg->setVisible(false);
  _pop->setVisible(false);
  _bg->setAlpha(0);
  _pop->setAlpha(0);
}

void ErrorPop::show(const std::string& error, ClosedCallback closedCallback, std::any data) {
  logDebug("show() @ " + error);
  _isShown = true;
  _closedCallback = std::move(closedCallback);
  _data = std::move(data);
  // The move comes first: a body without the frame refuses it with the display layer's error.
  _pop->gotoAndStop(error);
  // Two choices use the side buttons; the three labels in the next branch offer the title alone,
  // through the centred button. A new label needs a branch here as well as a frame in the clip.
  if (error == ERR_RETRY_OR_TITLE) {
    retryBtn->setVisible(true);
    titleBtn->setVisible(true);
    centerTitleBtn->setVisible(false);
  } else if (error == ERR_GO_TITLE || error == ERR_REBOOT || error == ERR_UNEXPECTED) {
    retryBtn->setVisible(false);
    titleBtn->setVisible(false);
    centerTitleBtn->setVisible(true);
  } else {
    throw std::logic_error("未実装のエラーラベル: " + error);
  }
  setVisible(true);
  _bg->setVisible(true);
  _pop->setVisible(true);
  const std::uint32_t steps = rt::toUint32(_fadeDurationFrames);
  _fade.fadeIn(_bg, steps, 0, _bgOrgAlpha);
  _fade.fadeIn(_pop, steps, 0, _popOrgAlpha);
}

void ErrorPop::close(const std::optional<std::string>& selectedBtn) {
  logDebug("close() @ " + selectedBtn.value_or("null"));
  _isShown = false;
  // Kept in a member because it is read when the fade ends; another close() before then replaces
  // the choice that gets reported.
  _selectedBtn = selectedBtn;
  const std::uint32_t steps = rt::toUint32(_fadeDurationFrames);
  // Both parts fade from their current alpha, so closing during the fade-in does not flash to full
  // opacity. The callback hangs on the second fade alone and so is not run once per part.
  _fade.fadeOut(_bg, steps, _bg->alpha(), 0);
  _fade.fadeOut(_pop, steps, _pop->alpha(), 0, [this] { popFadeOutedCallback(); });
}

void ErrorPop::popFadeOutedCallback() {
  // A show() during the fade-out has already stored its own callback and data, which must wait for
  // the next close.
  if (_isShown) {
    logDebug("popFadeOutedCallback() @ 表示を継続。");
    return;
  }
  setVisible(false);
  if (auto cb = std::move(_closedCallback)) {
    // Cleared before the call, so a show() made inside cb keeps the callback it registers.
    _closedCallback = nullptr;
    cb(_selectedBtn, _data);
  }
}

void ErrorPop::playLoop() { _fade.playLoop(); }

void ErrorPop::dispose() {
  _fade.dispose();
  // The handlers capture this and must not outlive the dialog. Resetting the pointers afterwards
  // makes a second dispose() skip these removals.
  if (retryBtn) retryBtn->removeEventListener(rt::MouseEvent::MOUSE_UP, retryId_);
  if (titleBtn) titleBtn->removeEventListener(rt::MouseEvent::MOUSE_UP, titleId_);
  if (centerTitleBtn) centerTitleBtn->removeEventListener(rt::MouseEvent::MOUSE_UP, centerTitleId_);
  retryBtn.reset();
  titleBtn.reset();
  centerTitleBtn.reset();
  _data.reset();
  _closedCallback = nullptr;
}

}  // namespace corvalt
