#pragma once
// Stand-in for the platform's push notifications. The desktop receives none: the
// service is unsupported unless a test switches it on. Then permission requests and
// registrations answer through the run loop, as the platform's do, with the answers
// the test chose; no notification ever arrives.
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

class PushEvent : public Event {
 public:
  static constexpr const char* AUTHORISATION_CHANGED = "push_authorisation_changed";
  static constexpr const char* TOKEN_CHANGED = "push_token_changed";
  static constexpr const char* REGISTERING = "push_registering";
  static constexpr const char* REGISTER_SUCCESS = "push_register_success";
  static constexpr const char* REGISTER_FAILED = "push_register_failed";
  // Raised by a platform on its own; the stand-in never does.
  static constexpr const char* ERROR = "push_error";
  static constexpr const char* NOTIFICATION = "push_notification";
  static constexpr const char* NOTIFICATION_SELECTED = "push_notification_selected";
  static constexpr const char* ACTION = "push_action";
  static constexpr const char* GROUP_SELECTED = "push_group_selected";
  static constexpr const char* UNREGISTERED = "push_unregistered";
  explicit PushEvent(std::string type) : Event(std::move(type)) {}
  std::string status;  // AUTHORISATION_CHANGED
  std::string token;   // TOKEN_CHANGED, REGISTER_SUCCESS
  std::string code;    // REGISTER_FAILED, ERROR, UNREGISTERED
  std::string data;    // REGISTER_FAILED, ERROR, UNREGISTERED
};

class PushNotifications : public EventDispatcher {
 public:
  static constexpr const char* NOT_DETERMINED = "not_determined";
  static constexpr const char* AUTHORISED = "authorised";
  static constexpr const char* DENIED = "denied";

  static constexpr const char* VERSION = "1.0.0";

  static PushNotifications& service();

  bool isSupported = false;
  bool canOpenDeviceSettings = false;
  // What the player answers to the next permission prompt.
  std::string promptAnswer = AUTHORISED;
  // What the next registration gives: a token, or a failure when empty.
  std::string nextToken = "desktop-stand-in-token";

  void setup(const std::string& serviceKind, bool sandbox, bool notificationsWhenActive,
             std::vector<std::string> channelIds, std::vector<std::string> categoryIds = {});
  bool isSetUp() const { return setUp_; }
  const std::string& serviceKind() const { return kind_; }
  const std::vector<std::string>& channelIds() const { return channels_; }
  const std::vector<std::string>& categoryIds() const { return categories_; }
  // Counted only when the device can open them.
  void openDeviceSettings() {
    if (isSupported && canOpenDeviceSettings) ++settingsOpened_;
  }
  int settingsOpened() const { return settingsOpened_; }

  const std::string& authorisationStatus() const { return status_; }
  void setAuthorisationStatus(const std::string& s) { status_ = s; }
  bool hasAuthorisation() const { return isSupported && status_ == AUTHORISED; }

  // Both do nothing when unsupported; their answers arrive in the next tick.
  void requestAuthorisation();
  void registerForNotifications();

  int prompts() const { return prompts_; }
  int registrations() const { return registrations_; }
  const std::string& token() const { return token_; }
  void reset();

 private:
  bool setUp_ = false;
  std::string kind_;
  std::vector<std::string> channels_;
  std::vector<std::string> categories_;
  int settingsOpened_ = 0;
  std::string status_ = NOT_DETERMINED;
  std::string token_;
  int prompts_ = 0;
  int registrations_ = 0;
};

}  // namespace rt
