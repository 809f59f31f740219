#pragma once
// Stand-in for the runtime's own remote-notification service of iOS (the APNs device token).
// The desktop supports no notification style, so nothing subscribes; tests give it styles and
// the token the next subscription hands out. The token (or a status event when there is none)
// arrives through the run loop, as the platform's does; no notification ever arrives.
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

class RemoteNotificationEvent : public Event {
 public:
  static constexpr const char* TOKEN = "remote_notification_token";
  static constexpr const char* NOTIFICATION = "remote_notification";
  static constexpr const char* STATUS = "remote_notification_status";
  explicit RemoteNotificationEvent(std::string type) : Event(std::move(type)) {}
  std::string token;  // TOKEN
  std::string code;   // STATUS
};

class RemoteNotifier : public EventDispatcher {
 public:
  static RemoteNotifier& service();

  // Alert, badge, sound: what the device can show; none on the desktop.
  std::vector<std::string> supportedNotificationStyles;
  // What the next subscription gives: a token, or a status event with an error code when empty.
  std::string nextToken = "desktop-apns-token";

  // Nothing while no style is supported.
  void subscribe();
  int subscriptions() const { return subscriptions_; }
  // Back to the start state: no style, the default token, nothing counted, no listeners.
  void reset();

 private:
  int subscriptions_ = 0;
};

}  // namespace rt
