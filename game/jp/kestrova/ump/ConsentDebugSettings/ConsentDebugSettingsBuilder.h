#pragma once
// Builds one ConsentDebugSettings; every setter returns the builder, build() the same object.
#include <memory>
#include <string>

#include "game/jp/kestrova/ump/ConsentDebugSettings/ConsentDebugSettings.h"

namespace game::ump {

class ConsentDebugSettingsBuilder {
 public:
  ConsentDebugSettingsBuilder& addTestDeviceHashedId(const std::string& hashedId);
  // "disabled", "eea" or "not_eea"; any other text leaves the setting as it was.
  ConsentDebugSettingsBuilder& setDebugGeography(const std::string& geography);
  std::shared_ptr<ConsentDebugSettings> build() const { return settings_; }

 private:
  std::shared_ptr<ConsentDebugSettings> settings_ = std::make_shared<ConsentDebugSettings>();
};

}  // namespace game::ump
