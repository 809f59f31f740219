/*
 * Fills one shared settings object through chained calls; since build() hands out that same
 * object, later setter calls also change settings already built.
 */
#include "game/jp/kestrova/ump/ConsentDebugSettings/ConsentDebugSettingsBuilder.h"

#include "game/jp/kestrova/ump/ConsentDebugSettings/DebugGeography.h"

namespace game::ump {

ConsentDebugSettingsBuilder& ConsentDebugSettingsBuilder::addTestDeviceHashedId(
    const std::string& hashedId) {
  // Ids are appended as given, with order and duplicates kept.
  settings_->testDeviceHashedIds.push_back(hashedId);
  return *this;
}

ConsentDebugSettingsBuilder& ConsentDebugSettingsBuilder::setDebugGeography(
    const std::string& geography) {
  // These numbers mirror DebugGeography::convert, so both must change together.
  if (geography == DebugGeography::DEBUG_GEOGRAPHY_DISABLED) {
    settings_->debugGeography = 0;
  } else if (geography == DebugGeography::DEBUG_GEOGRAPHY_EEA) {
    settings_->debugGeography = 1;
  } else if (geography == DebugGeography::DEBUG_GEOGRAPHY_NOT_EEA) {
    settings_->debugGeography = 2;
  }
  return *this;
}

}  // namespace game::ump
