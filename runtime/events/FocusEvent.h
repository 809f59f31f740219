#pragma once
// Focus changes and the soft keyboard's coming and going, around text entry.
#include <string>

#include "runtime/events/Event.h"

namespace rt {

class InteractiveObject;

class FocusEvent : public Event {
 public:
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";

  FocusEvent(std::string type, InteractiveObject* related = nullptr)
      : Event(std::move(type), true), relatedObject(related) {}

  // FOCUS_IN: the object that lost the focus; FOCUS_OUT: the one that gains it.
  InteractiveObject* relatedObject;
};

class SoftKeyboardEvent : public Event {
 public:
  static constexpr const char* SOFT_KEYBOARD_ACTIVATE = "softKeyboardActivate";
  static constexpr const char* SOFT_KEYBOARD_ACTIVATING = "softKeyboardActivating";
  static constexpr const char* SOFT_KEYBOARD_DEACTIVATE = "softKeyboardDeactivate";

  SoftKeyboardEvent(std::string type, InteractiveObject* related = nullptr)
      : Event(std::move(type), true), relatedObject(related) {}

  InteractiveObject* relatedObject;
};

// Text typed into a focused field, before the field takes it.
class TextEvent : public Event {
 public:
  static constexpr const char* TEXT_INPUT = "textInput";

  TextEvent(std::string type, std::string text)
      : Event(std::move(type), true, true), text(std::move(text)) {}

  std::string text;
};

}  // namespace rt
