/*
 * Answers consent calls locally with fixed values and immediate status events. The getters return
 * finished texts, so UMP passes them on without its code tables. The operations go through
 * answer(), whose event reaches UMP's handler and leaves it as a typed event before the original
 * call returns.
 */
#include "game/jp/kestrova/ump/stub/UMPStub.h"

#include <memory>

#include "game/jp/kestrova/ump/ConsentDebugSettings/DebugGeography.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormEvent.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormLoadEvent.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformationEvent.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentStatus.h"
#include "game/jp/kestrova/ump/ConsentInformation/PrivacyOptionsRequirementStatus.h"
#include "runtime/ext/ExtensionContext.h"

namespace game::ump {

std::string UMPStub::getConsentStatus() const { return ConsentStatus::NOT_REQUIRED; }

std::string UMPStub::getPrivacyOptionsRequirementStatus() const {
  return PrivacyOptionsRequirementStatus::NOT_REQUIRED;
}

std::string UMPStub::getDebugGeography() const { return DebugGeography::DEBUG_GEOGRAPHY_DISABLED; }

void UMPStub::requestConsentInfoUpdate(const std::string&) {
  answer(ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS);
}

void UMPStub::loadConsentForm() { answer(ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS); }

void UMPStub::show() { answer(ConsentFormEvent::CONSENT_FORM_DISMISSED); }

// Sends the dismissal alone, with no load event before it, just as show() does.
void UMPStub::loadAndShowConsentFormIfRequired() {
  answer(ConsentFormEvent::CONSENT_FORM_DISMISSED);
}

void UMPStub::showPrivacyOptionsForm() { answer(ConsentFormEvent::CONSENT_FORM_DISMISSED); }

void UMPStub::answer(const std::string& code) {
  // The empty level makes UMP report a dismissal without an error.
  dispatchEvent(std::make_shared<rt::StatusEvent>(code, ""));
}

}  // namespace game::ump
