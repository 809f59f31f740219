/*
 * Carries a key press or release as an event that bubbles and can be cancelled: a listener that
 * calls preventDefault makes dispatchEvent return false. Handlers compare keyCode with the
 * constants in Keyboard.
 */
#pragma once
// Key events, sent to the focused object (else the stage) and bubbling to the stage.
#include <cstdint>
#include <string>

#include "runtime/events/Event.h"

namespace rt {

class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  // The modifier flags start false and are not parameters, so a sender sets them on the object
  // before dispatching it.
  KeyboardEvent(std::string type, std::uint32_t keyCode, std::uint32_t charCode = 0)
      : Event(std::move(type), true, true), keyCode(keyCode), charCode(charCode) {}

  std::uint32_t keyCode;
  std::uint32_t charCode;
  bool ctrlKey = false;
  bool shiftKey = false;
  bool altKey = false;
};

// Key codes. Escape and the window's back gesture arrive as BACK.
struct Keyboard {
  static constexpr std::uint32_t BACKSPACE = 8;
  static constexpr std::uint32_t TAB = 9;
  static constexpr std::uint32_t ENTER = 13;
  static constexpr std::uint32_t SHIFT = 16;
  static constexpr std::uint32_t CONTROL = 17;
  static constexpr std::uint32_t ESCAPE = 27;
  static constexpr std::uint32_t SPACE = 32;
  static constexpr std::uint32_t PAGE_UP = 33;
  static constexpr std::uint32_t PAGE_DOWN = 34;
  static constexpr std::uint32_t END = 35;
  static constexpr std::uint32_t HOME = 36;
  static constexpr std::uint32_t LEFT = 37;
  static constexpr std::uint32_t UP = 38;
  static constexpr std::uint32_t RIGHT = 39;
  static constexpr std::uint32_t DOWN = 40;
  // Plain DELETE is a macro in the Windows headers and would clash with a constant of that name.
  static constexpr std::uint32_t DELETE_KEY = 46;
  // This code and the two below do not fit in 16 bits, so keyCode must stay a wider type.
  static constexpr std::uint32_t BACK = 0x01000016;
  static constexpr std::uint32_t MENU = 0x01000012;
  static constexpr std::uint32_t SEARCH = 0x0100001F;
};

}  // namespace rt
