#pragma once
// Pointer events. There is one pointer (touch is served as a mouse). localX/localY are in the
// target's coordinates and settable; stageX/stageY follow from them through the target's
// transform.
#include <string>

#include "runtime/events/Event.h"

namespace rt {

class InteractiveObject;

class MouseEvent : public Event {
 public:
  static constexpr const char* CLICK = "click";
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";

  MouseEvent(std::string type, bool bubbles = true, double localX = 0, double localY = 0,
             bool buttonDown = false)
      : Event(std::move(type), bubbles), localX(localX), localY(localY), buttonDown(buttonDown) {}

  double localX;
  double localY;
  bool buttonDown;
  bool ctrlKey = false;
  bool shiftKey = false;
  bool altKey = false;
  // For ROLL_OVER/ROLL_OUT: the object the pointer came from or goes to, when there is one.
  InteractiveObject* relatedObject = nullptr;

  // The local position taken through the target's transform to the stage.
  double stageX() const;
  double stageY() const;
};

}  // namespace rt
