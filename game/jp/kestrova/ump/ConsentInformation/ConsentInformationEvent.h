#pragma once
// The answer to a consent-information request: success, or failure with its error.
#include <optional>

#include "game/jp/kestrova/ump/FormError.h"
#include "runtime/events/Event.h"

namespace game::ump {

class ConsentInformationEvent : public rt::Event {
 public:
  static constexpr const char* CONSENT_INFO_UPDATE_SUCCESS = "consent_info_update_success";
  static constexpr const char* CONSENT_INFO_UPDATE_FAILURE = "consent_info_update_failure";

  explicit ConsentInformationEvent(std::string type, std::optional<FormError> error = std::nullopt)
      : rt::Event(std::move(type)), error(std::move(error)) {}

  // Set on failure only.
  const std::optional<FormError> error;
};

}  // namespace game::ump
