#pragma once
// A consent form has closed: normally (no error) or because it failed to show.
#include <optional>

#include "game/jp/kestrova/ump/FormError.h"
#include "runtime/events/Event.h"

namespace game::ump {

class ConsentFormEvent : public rt::Event {
 public:
  static constexpr const char* CONSENT_FORM_DISMISSED = "consent_form_dismissed";

  explicit ConsentFormEvent(std::string type, std::optional<FormError> error = std::nullopt)
      : rt::Event(std::move(type)), error(std::move(error)) {}

  const std::optional<FormError> error;
};

}  // namespace game::ump
