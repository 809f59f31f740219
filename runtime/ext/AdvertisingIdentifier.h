#pragma once
// Stand-in for the platform's advertising identifier and tracking permission. The desktop has
// no tracking permission, so its status counts as decided (authorised) and nothing is ever
// asked. Tests set the status, the player's answer to the prompt and what the next fetch gives;
// the prompt's answer and each fetch arrive through the run loop, as the platform's do.
#include <functional>
#include <optional>
#include <string>

#include "runtime/events/Event.h"

namespace rt {

class AdvertisingIdentifierEvent : public Event {
 public:
  static constexpr const char* AUTHORISATION_CHANGED =
      "advertisingidentifier_authorisation_changed";
  static constexpr const char* COMPLETE = "advertisingidentifier_complete";
  static constexpr const char* ERROR = "advertisingidentifier_error";
  explicit AdvertisingIdentifierEvent(std::string type) : Event(std::move(type)) {}
  std::string status;                     // AUTHORISATION_CHANGED
  std::string advertisingId;              // COMPLETE
  bool isLimitAdTrackingEnabled = false;  // COMPLETE
  std::string errorCode;                  // ERROR
  std::string message;                    // ERROR
};

class AdvertisingIdentifier : public EventDispatcher {
 public:
  static constexpr const char* VERSION = "1.0.0";
  static constexpr const char* NOT_DETERMINED = "not_determined";
  static constexpr const char* RESTRICTED = "restricted";
  static constexpr const char* DENIED = "denied";
  static constexpr const char* AUTHORISED = "authorised";
  static constexpr const char* ZERO_ID = "00000000-0000-0000-0000-000000000000";

  static AdvertisingIdentifier& service();

  // What the player answers to the next prompt.
  std::string promptAnswer = AUTHORISED;
  // What the next fetch gives: an identifier, or an error when none.
  std::optional<std::string> nextIdentifier = std::string(ZERO_ID);
  bool limitAdTracking = false;

  const std::string& authorisationStatus() const { return status_; }
  void setAuthorisationStatus(const std::string& s) { status_ = s; }

  // Asks the player while the status is undecided (AUTHORISATION_CHANGED, then the
  // completion with the new status, in the next tick); otherwise the completion alone gets the
  // status as it stands.
  void requestAuthorisation(std::function<void(const std::string& status)> completion);
  // COMPLETE with the identifier, or ERROR, in the next tick.
  void getAdvertisingId();

  int prompts() const { return prompts_; }
  int fetches() const { return fetches_; }
  // Back to the start state: decided, zero identifier, nothing counted, no listeners.
  void reset();

 private:
  std::string status_ = AUTHORISED;
  int prompts_ = 0;
  int fetches_ = 0;
};

}  // namespace rt
