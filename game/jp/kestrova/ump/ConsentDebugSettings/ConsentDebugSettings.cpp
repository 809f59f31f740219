/*
 * Turns the debug settings into a JSON object, leaving out what was not set; untouched settings
 * give an empty object.
 */
#include "game/jp/kestrova/ump/ConsentDebugSettings/ConsentDebugSettings.h"

namespace game::ump {

rt::Value ConsentDebugSettings::toJSON() const {
  rt::Object o;
  if (!testDeviceHashedIds.empty()) {
    rt::Array ids;
    for (const auto& id : testDeviceHashedIds) ids.push_back(rt::Value(id));
    o.set("testDeviceHashedIds", rt::Value(std::move(ids)));
  }
  // Zero is a real choice and is written.
  if (debugGeography != -1) o.set("debugGeography", rt::Value(debugGeography));
  return rt::Value(std::move(o));
}

}  // namespace game::ump
