/*
 * Fills one shared parameters object through chained setters, so a setter called after build()
 * also changes the object already handed out.
 */
#include "game/jp/kestrova/ump/ConsentRequestParameters/ConsentRequestParametersBuilder.h"

namespace game::ump {

ConsentRequestParametersBuilder& ConsentRequestParametersBuilder::setAdMobAppId(
    const std::string& appId) {
  params_->adMobAppId = appId;
  return *this;
}

ConsentRequestParametersBuilder& ConsentRequestParametersBuilder::setConsentDebugSettings(
    std::shared_ptr<ConsentDebugSettings> settings) {
  // A null pointer clears earlier settings, and toJSON() then omits the key.
  params_->consentDebugSettings = std::move(settings);
  return *this;
}

ConsentRequestParametersBuilder& ConsentRequestParametersBuilder::setTagForUnderAgeOfConsent(
    bool tag) {
  params_->tagForUnderAgeOfConsent = tag;
  return *this;
}

}  // namespace game::ump
