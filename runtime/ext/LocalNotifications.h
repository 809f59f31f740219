#pragma once
// Stand-in for the platform's local notifications. The desktop shows none: the
// service is unsupported unless a test switches it on, and then it records what
// was scheduled and cancelled. Nothing is ever shown.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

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

  const std::vector<Notification>& scheduled() const { return scheduled_; }
  int cancelCalls() const { return cancelCalls_; }
  int badgeNumber() const { return badge_; }
  void reset();

 private:
  bool setUp_ = false;
  bool whenActive_ = false;
  std::vector<Channel> channels_;
  std::vector<Notification> scheduled_;
  int cancelCalls_ = 0;
  int badge_ = 0;
};

}  // namespace rt
