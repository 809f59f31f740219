#pragma once
// Reveals a plain text in a text field one character (UTF-16 unit) at a time, a fixed number of
// passes per character, in one colour, and calls back once the whole text shows. Its owner
// calls playLoop() once a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/corvalt/core/BaseClass.h"
#include "game/corvalt/core/IFDisposable.h"
#include "runtime/display/TextField.h"

namespace corvalt {

class TypeWriter : public BaseClass, public IFDisposable {
 public:
  static constexpr const char* VERSION = "1.0.0";

  explicit TypeWriter(bool debugLog = false);

  // Drops the target and the callback.
  void dispose() override;
  // True until the whole text has been shown (a fresh runner reports true).
  virtual bool isTyping() const { return !_allTyped; }
  virtual void setTarget(std::shared_ptr<rt::TextField> target,
                         std::function<void()> callback = nullptr);
  // Starts typing; the text already set changes nothing. An interval of 0 behaves as 1.
  virtual void setText(const std::string& text, std::uint32_t color = 0,
                       std::uint32_t interval = 1);
  // The next reveal shows the whole text.
  virtual void typeAll();
  // Forgets the text; the next reveal empties the field and finishes (with the callback).
  virtual void clear();
  virtual void playLoop();

 protected:
  std::shared_ptr<rt::TextField> _targetField;
  std::optional<std::string> _text;
  std::uint32_t _textColor = 0;
  std::uint32_t _interval = 1;
  std::uint32_t _wait = 0;
  std::int32_t _typedLen = 0;
  bool _allTyped = false;
  std::function<void()> _callback;

 private:
  void allTyped();
};

}  // namespace corvalt
