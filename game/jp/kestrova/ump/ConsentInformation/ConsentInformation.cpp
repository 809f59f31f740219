/*
 * Gives access to the consent state through one shared object that holds no data of its own. Each
 * query and request goes straight to the UMP service, so dropping the instance loses no consent
 * state.
 */
#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformation.h"

#include "game/jp/kestrova/ump/ConsentRequestParameters/ConsentRequestParameters.h"
#include "game/jp/kestrova/ump/UMP.h"
#include "runtime/value/Json.h"

namespace game::ump {
namespace {

// Holds the slot in a function-local static, built on first use, and returns it by reference so
// that getInstance() can fill it and dispose() can empty it.
std::shared_ptr<ConsentInformation>& instance() {
  static std::shared_ptr<ConsentInformation> i;
  return i;
}

}  // namespace

std::shared_ptr<ConsentInformation> ConsentInformation::getInstance() {
  if (!instance()) instance() = std::make_shared<ConsentInformation>();
  return instance();
}

// Callers that still hold the old pointer can go on using it.
void ConsentInformation::dispose() { instance().reset(); }

std::string ConsentInformation::getConsentStatus() const {
  return UMP::service()->_getConsentStatus();
}

std::string ConsentInformation::getPrivacyOptionsRequirementStatus() const {
  return UMP::service()->_getPrivacyOptionsRequirementStatus();
}

bool ConsentInformation::canRequestAds() const { return UMP::service()->_canRequestAds(); }

bool ConsentInformation::isConsentFormAvailable() const {
  return UMP::service()->_isConsentFormAvailable();
}

void ConsentInformation::reset() { UMP::service()->_reset(); }

void ConsentInformation::requestConsentInfoUpdate(
    const std::shared_ptr<ConsentRequestParameters>& params) {
  // Null parameters are sent as a default-constructed set.
  const rt::Value json = params ? params->toJSON() : ConsentRequestParameters().toJSON();
  UMP::service()->_requestConsentInfoUpdate(rt::json::stringify(json));
}

}  // namespace game::ump
