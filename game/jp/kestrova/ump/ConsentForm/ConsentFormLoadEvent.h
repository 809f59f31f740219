#pragma once
// The answer to loading the consent form: a form on success, an error on failure.
#include <memory>
#include <optional>

#include "game/jp/kestrova/ump/ConsentForm/ConsentForm.h"
#include "game/jp/kestrova/ump/FormError.h"
#include "runtime/events/Event.h"

namespace game::ump {

class ConsentFormLoadEvent : public rt::Event {
 public:
  static constexpr const char* CONSENT_FORM_LOAD_SUCCESS = "consent_form_load_success";
  static constexpr const char* CONSENT_FORM_LOAD_FAILURE = "consent_form_load_failure";

  ConsentFormLoadEvent(std::string type, std::shared_ptr<ConsentForm> consentForm,
                       std::optional<FormError> error = std::nullopt)
      : rt::Event(std::move(type)), consentForm(std::move(consentForm)), error(std::move(error)) {}

  const std::shared_ptr<ConsentForm> consentForm;
  const std::optional<FormError> error;
};

}  // namespace game::ump
