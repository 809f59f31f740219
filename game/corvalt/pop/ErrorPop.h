#pragma once
// The dialog shown after a failed request: Retry and Title, or one centred Title button. Its
// owner ticks it with playLoop() once a frame; the close callback gets the chosen button (none
// when closed without one) and the data given to show().
// Parts from the library: `pop` (one frame per label, with `retryBtn`, `titleBtn` and
// `centerTitleBtn`) and `bg`.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/corvalt/core/BaseClipClass.h"
#include "game/corvalt/core/IFDisposable.h"
#include "game/corvalt/utility/Fade.h"

namespace corvalt {

class ErrorPop : public BaseClipClass, public IFDisposable {
 public:
  static constexpr const char* VERSION = "1.0.0";
  static constexpr const char* ERR_RETRY_OR_TITLE = "retry_or_title";
  static constexpr const char* ERR_GO_TITLE = "go_title";
  static constexpr const char* ERR_REBOOT = "reboot";
  static constexpr const char* ERR_UNEXPECTED = "unexpected_error";
  static constexpr const char* BTN_RETRY = "btn:retry";
  static constexpr const char* BTN_TITLE = "btn:title";

  using ClosedCallback =
      std::function<void(const std::optional<std::string>& selectedBtn, const std::any& data)>;

  explicit ErrorPop(std::int32_t fadeDuration = 3, bool debugLog = false);

  // Shows the label's frame and buttons and fades in; replaces the callback and data. Throws
  // std::logic_error("未実装のエラーラベル: " + label) for another label.
  void show(const std::string& error, ClosedCallback closedCallback, std::any data = {});
  void close(const std::optional<std::string>& selectedBtn = std::nullopt);
  void playLoop();
  void dispose() override;

  bool isShown() const { return _isShown; }

 private:
  void popFadeOutedCallback();

  std::shared_ptr<rt::DisplayObject> retryBtn, titleBtn, centerTitleBtn;
  rt::ListenerId retryId_ = 0, titleId_ = 0, centerTitleId_ = 0;
  bool _isShown = false;
  std::int32_t _fadeDurationFrames;
  double _popOrgAlpha = 1;
  double _bgOrgAlpha = 1;
  std::any _data;
  std::optional<std::string> _selectedBtn;
  ClosedCallback _closedCallback;
  Fade _fade;
  std::shared_ptr<rt::MovieClip> _pop;
  std::shared_ptr<rt::MovieClip> _bg;
};

}  // namespace corvalt
