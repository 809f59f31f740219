/*
 * Types a stored text into a field by writing ever longer prefixes of it. setText() arms the
 * counters, playLoop() advances them pass by pass, and allTyped() ends the run; from then on
 * playLoop() does nothing until setText() or clear() arms it again.
 */
#include "game/corvalt/utility/TypeWriter.h"

#include "runtime/value/Language.h"

namespace corvalt {

TypeWriter::TypeWriter(bool debugLog) : BaseClass("TypeWriter", debugLog) {}

void TypeWriter::dispose() {
  _targetField.reset();
  _callback = nullptr;
}

void TypeWriter::setTarget(std::shared_ptr<rt::TextField> target, std::function<void()> callback) {
  _targetField = std::move(target);
  _callback = std::move(callback);
}

void TypeWriter::setText(const std::string& text, std::uint32_t color, std::uint32_t interval) {
  logDebug("setText() @ text: \"" + text + "\", color: " + std::to_string(color));
  // A repeated text keeps the current progress, colour and interval.
  if (_text && *_text == text) {
    logDebug("setText() @ 表示中のテキストと同じテキストだったのでスキップ。");
    return;
  }
  clear();
  _text = text;
  _textColor = color;
  _interval = interval;
  _wait = interval;  // the first pass reveals at once
  _typedLen = 0;
  _allTyped = false;
}

void TypeWriter::typeAll() {
  if (_text) _typedLen = static_cast<std::int32_t>(rt::u16len(*_text));
}

void TypeWriter::clear() {
  _text = std::string();
  _typedLen = 0;
  _allTyped = false;
}

void TypeWriter::playLoop() {
  if (_allTyped || !_text) return;
  ++_wait;
  if (_wait < _interval) return;
  if (_targetField) {
    _targetField->setText(rt::u16substr(*_text, 0, static_cast<std::size_t>(_typedLen)));
    _targetField->setTextColor(_textColor);
  }
  _wait = 0;
  ++_typedLen;
  // The prefix is written before the length grows, so at interval 1 "abc" shows 0, 1, 2, then 3
  // units, and the run ends on that fourth pass.
  if (static_cast<std::size_t>(_typedLen) > rt::u16len(*_text)) allTyped();
}

void TypeWriter::allTyped() {
  logDebug(std::string("allTyped() @ すべて表示した。callback: ") + (_callback ? "あり" : "なし"));
  // Set before the callback, so a setText() made inside it leaves the new run armed.
  _allTyped = true;
  if (_callback) _callback();
}

}  // namespace corvalt
