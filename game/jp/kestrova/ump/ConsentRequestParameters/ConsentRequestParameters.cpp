/*
 * Builds the JSON value of a consent request, leaving unset parts out.
 */
#include "game/jp/kestrova/ump/ConsentRequestParameters/ConsentRequestParameters.h"

namespace game::ump {

rt::Value ConsentRequestParameters::toJSON() const {
  rt::Object o;
  o.set("tagForUnderAgeOfConsent", rt::Value(tagForUnderAgeOfConsent));
  // Presence decides, not content: an id set to "" is still sent.
  if (adMobAppId) o.set("adMobAppId", rt::Value(*adMobAppId));
  if (consentDebugSettings) o.set("consentDebugSettings", consentDebugSettings->toJSON());
  return rt::Value(std::move(o));
}

}  // namespace game::ump
