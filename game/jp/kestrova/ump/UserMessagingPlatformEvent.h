#pragma once
// The event type of a consent form closing, for callers that name it without the form event.

namespace game::ump {

class UserMessagingPlatformEvent {
 public:
  static constexpr const char* CONSENT_FORM_DISMISSED = "consent_form_dismissed";
};

}  // namespace game::ump
