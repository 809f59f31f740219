#pragma once
// A display object that can be the target of pointer events, and can hold the keyboard focus.
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

class KeyboardEvent;

class InteractiveObject : public DisplayObject {
 public:
  // Whether this object can be the target of pointer events (its children are not affected).
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  bool isInteractive() const override { return true; }

  // --- text entry hooks (input text fields override them) ---
  // Whether a press on this object gives it the keyboard focus for text entry.
  virtual bool acceptsTextFocus() const { return false; }
  // UTF-8 text typed or committed by the input method while this object has the focus.
  virtual void textInput(const std::string& /*utf8*/) {}
  // An editing key (backspace, delete, arrows, enter) while focused; true when it was used.
  virtual bool editKey(const KeyboardEvent& /*key*/) { return false; }
  // The text the input method is composing, shown in place until it is committed (empty: the
  // composition ended); cursor counts characters into it.
  virtual void textEditing(const std::string& /*utf8*/, int /*cursor*/) {}
  // The pointer pressed (press true) or dragged while pressed (press false) on this focused
  // object, in its own coordinates; shift tells whether Shift is held.
  virtual void textPointer(double /*lx*/, double /*ly*/, bool /*press*/, bool /*shift*/) {}
  // The wheel turned over this object by lines (positive: towards the end); true when used.
  virtual bool wheelLines(int /*lines*/) { return false; }
  // Told when the focus arrives (true) or leaves (false), after FOCUS_IN/FOCUS_OUT.
  virtual void focusChanged(bool /*focused*/) {}

 private:
  bool mouseEnabled_ = true;
};

}  // namespace rt
