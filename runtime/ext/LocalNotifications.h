#pragma once
// Stand-in for the platform's local notifications. The desktop shows none: the
// service is unsupported unless a test switches it on, and then it records what
// was scheduled and cancelled. Nothing is ever shown, so no LocalNotificationEvent
// arrives unless a test dispatches one.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

class LocalNotificationEvent : public Event {
 public:
  static constexpr const char* AUTHORISATION_CHANGED = "localnotification_authorisation_changed";
  static constexpr const char* NOTIFICATION = "localnotification_notification";
  static constexpr const char* NOTIFICATION_SELECTED = "localnotification_notification_selected";
  static constexpr const char* ACTION = "localnotification_action";
  static constexpr const char* GROUP_SELECTED = "localnotification_group_selected";
  explicit LocalNotificationEvent(std::string type) : Event(std::move(type)) {}
  std::string status;                 // AUTHORISATION_CHANGED
  std::int32_t id = 0;                // NOTIFICATION, NOTIFICATION_SELECTED, ACTION
  std::string applicationState;       // "active", "inactive" or "background"
  bool startedApp = false;            // the notification brought the app up
  std::string identifier;             // ACTION
  std::vector<std::string> payloads;  // GROUP_SELECTED
};

class LocalNotifications : public EventDispatcher {
 public:
  struct Notification {
    std::int32_t id = 0;
    std::string channelId;
    std::string icon;
    std::string alert;
    std::string title;
    std::string body;
    int delaySec = 0;
    double scheduledAtMs = 0;  // run-loop time of the scheduling
  };
  struct Channel {
    std::string id;
    std::string name;
  };

  static constexpr const char* VERSION = "1.0.0";

  static LocalNotifications& service();

  bool isSupported = false;
  // The player's answer, as the platform would keep it.
  bool authorised = true;
  bool canOpenDeviceSettings = false;

  void setup(bool notificationsWhenActive, std::vector<Channel> channels);
  bool isSetUp() const { return setUp_; }
  bool notificationsWhenActive() const { return whenActive_; }
  const std::vector<Channel>& channels() const { return channels_; }
  bool hasAuthorisation() const { return isSupported && authorised; }

  // Each does nothing when unsupported.
  void schedule(Notification n);
  void cancelAll();
  void setBadgeNumber(int n);
  // Records the opening when supported and able to.
  void openDeviceSettings();

  const std::vector<Notification>& scheduled() const { return scheduled_; }
  int cancelCalls() const { return cancelCalls_; }
  int badgeNumber() const { return badge_; }
  int settingsOpened() const { return settingsOpened_; }
  void reset();

 private:
  bool setUp_ = false;
  bool whenActive_ = false;
  std::vector<Channel> channels_;
  std::vector<Notification> scheduled_;
  int cancelCalls_ = 0;
  int badge_ = 0;
  int settingsOpened_ = 0;
};

}  // namespace rt
