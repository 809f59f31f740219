#pragma once
// The parameters of a consent-information request, sent to the native side as JSON text.
// Built by ConsentRequestParametersBuilder.
#include <memory>
#include <optional>
#include <string>

#include "game/jp/kestrova/ump/ConsentDebugSettings/ConsentDebugSettings.h"
#include "runtime/value/Value.h"

namespace game::ump {

class ConsentRequestParameters {
 public:
  bool tagForUnderAgeOfConsent = false;
  std::optional<std::string> adMobAppId;
  std::shared_ptr<ConsentDebugSettings> consentDebugSettings;

  // "tagForUnderAgeOfConsent" always; "adMobAppId" and "consentDebugSettings" only when set.
  rt::Value toJSON() const;
};

}  // namespace game::ump
