#pragma once
// Builds one ConsentRequestParameters; every setter returns the builder, build() the same object.
#include <memory>
#include <string>

#include "game/jp/kestrova/ump/ConsentRequestParameters/ConsentRequestParameters.h"

namespace game::ump {

class ConsentRequestParametersBuilder {
 public:
  ConsentRequestParametersBuilder& setAdMobAppId(const std::string& appId);
  ConsentRequestParametersBuilder& setConsentDebugSettings(
      std::shared_ptr<ConsentDebugSettings> settings);
  ConsentRequestParametersBuilder& setTagForUnderAgeOfConsent(bool tag);
  std::shared_ptr<ConsentRequestParameters> build() const { return params_; }

 private:
  std::shared_ptr<ConsentRequestParameters> params_ = std::make_shared<ConsentRequestParameters>();
};

}  // namespace game::ump
