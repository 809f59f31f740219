/*
 * Records notification requests in memory, and ignores them while isSupported is false. The
 * scheduled list grows in call order and is emptied by cancelAll or reset; an entry does not leave
 * it when its delay has passed.
 */
#include "runtime/ext/LocalNotifications.h"

#include "runtime/stage/RunLoop.h"

namespace rt {

LocalNotifications& LocalNotifications::service() {
  static LocalNotifications s;
  return s;
}

void LocalNotifications::setup(bool notificationsWhenActive, std::vector<Channel> channels) {
  if (!isSupported) return;
  setUp_ = true;
  whenActive_ = notificationsWhenActive;
  channels_ = std::move(channels);
}

void LocalNotifications::schedule(Notification n) {
  if (!isSupported) return;
  // Overwrites any time the caller filled in, so the record holds the moment of this call.
  n.scheduledAtMs = RunLoop::current().now();
  scheduled_.push_back(std::move(n));
}

void LocalNotifications::cancelAll() {
  if (!isSupported) return;
  // Counts the call even when nothing was scheduled.
  ++cancelCalls_;
  scheduled_.clear();
}

void LocalNotifications::setBadgeNumber(int n) {
  if (isSupported) badge_ = n;
}

void LocalNotifications::openDeviceSettings() {
  if (isSupported && canOpenDeviceSettings) ++settingsOpened_;
}

void LocalNotifications::reset() {
  isSupported = false;
  authorised = true;
  canOpenDeviceSettings = false;
  setUp_ = whenActive_ = false;
  channels_.clear();
  scheduled_.clear();
  cancelCalls_ = badge_ = settingsOpened_ = 0;
  removeAllEventListeners();
}

}  // namespace rt
