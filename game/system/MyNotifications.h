#pragma once
// The local-notification service over the runtime's local-notification stand-in. It stays off
// until initialize() runs on a supported device, and the game never calls it: what stays in use
// is the cancel at every resume (nothing while off) and the release at exit.
#include <cstdint>
#include <string>
#include <vector>

#include "game/system/SystemBaseClass.h"
#include "runtime/events/Event.h"

namespace rt {
class LocalNotificationEvent;
}

namespace game {

class MyNotifications : public SystemBaseClass {
 public:
  static constexpr const char* CHANNEL_ID = "app_channel";
  static constexpr const char* CHANNEL_NAME = "アプリからのお知らせ";
  static constexpr const char* ICON = "ic_stat_zq_default";

  explicit MyNotifications(bool enableDebugLog = false);
  ~MyNotifications() override;

  // Turns the service on (only on a supported device) and sets the platform up with the one
  // channel.
  void initialize(bool notificationsWhenActive = false);
  // Schedules one notification shown after delaySec; refused with a warning while off,
  // unsupported or not permitted, and when the title or the message is empty or the delay is not
  // positive.
  void reserveNotification(const std::string& title, const std::string& message,
                           std::int32_t delaySec, const std::string& channelId = CHANNEL_ID);
  // Cancels every scheduled notification (and clears the badge on Android) once in use.
  void cancelReservedNotifications();

  bool isSupported() const { return supported_; }
  bool useNotification() const { return _useNotification; }
  bool notificationsWhenActive() const { return _notificationsWhenActive; }
  bool hasAuthorisation() const;
  bool canOpenDeviceSettings() const;
  void openDeviceSettings();

  void dispose() override;

 private:
  void stopListening();
  void onNotification(const rt::LocalNotificationEvent& e);

  bool supported_;
  bool _useNotification = false;
  bool _notificationsWhenActive = false;
  std::vector<std::pair<std::string, rt::ListenerId>> listeners_;
};

}  // namespace game
