#pragma once
// Events and the dispatcher every runtime object builds on. An event object is
// shared and mutable: handlers receive it by reference and may keep it through
// shared_from_this().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class EventDispatcher;

class Event : public std::enable_shared_from_this<Event> {
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* MOUSE_LEAVE = "mouseLeave";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* EXITING = "exiting";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* OPEN = "open";
  static constexpr const char* SOUND_COMPLETE = "soundComplete";

  enum Phase { NONE = 0, CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  Phase eventPhase() const { return phase_; }

  void stopPropagation() { stopped_ = true; }
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  bool propagationStopped() const { return stopped_; }
  bool immediatePropagationStopped() const { return stoppedNow_; }
  void preventDefault() {
    if (cancelable_) prevented_ = true;
  }
  bool isDefaultPrevented() const { return prevented_; }

  // Used by dispatchers while an event travels.
  void setTarget(EventDispatcher* t) { target_ = t; }
  void setCurrentTarget(EventDispatcher* t) { currentTarget_ = t; }
  void setPhase(Phase p) { phase_ = p; }
  void resetPropagation() { stopped_ = stoppedNow_ = false; }

 private:
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  bool stopped_ = false;
  bool stoppedNow_ = false;
  bool prevented_ = false;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  Phase phase_ = NONE;
};

using ListenerId = std::uint64_t;

class EventDispatcher {
 public:
  using Listener = std::function<void(Event&)>;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher() = default;

  // Higher priority runs first; equal priorities run in registration order.
  ListenerId addEventListener(const std::string& type, Listener fn, bool useCapture = false,
                              int priority = 0);
  // Typed convenience: the handler receives the event cast to E (skipped when it is not one).
  template <class E>
  ListenerId on(const std::string& type, std::function<void(E&)> fn, bool useCapture = false,
                int priority = 0) {
    return addEventListener(
        type,
        [fn = std::move(fn)](Event& e) {
          if (auto* typed = dynamic_cast<E*>(&e)) fn(*typed);
        },
        useCapture, priority);
  }
  bool removeEventListener(const std::string& type, ListenerId id);
  void removeEventListeners(const std::string& type);
  void removeAllEventListeners();
  bool hasEventListener(const std::string& type) const;

  // Sends the event to this object's listeners (display objects add capture and bubbling).
  // Returns false when a listener prevented the default.
  virtual bool dispatchEvent(const std::shared_ptr<Event>& event);
  bool dispatchEvent(const std::string& type) {
    return dispatchEvent(std::make_shared<Event>(type));
  }

  // Runs this object's listeners of the event's type for one phase, as currentTarget.
  void invokeListeners(Event& event, bool capture);

 protected:
  // Called when the first listener of a type is added or the last removed.
  virtual void listenersChanged(const std::string& /*type*/) {}

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    bool capture;
    int priority;
    bool removed = false;
  };
  std::map<std::string, std::vector<std::shared_ptr<Entry>>> listeners_;
};

}  // namespace rt
