#pragma once
// Debug settings of a consent request: a pretended region and the hashed ids of test devices.
// Built by ConsentDebugSettingsBuilder.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/value/Value.h"

namespace game::ump {

class ConsentDebugSettings {
 public:
  // -1 when not set; else 0 disabled, 1 inside the EEA, 2 outside it.
  std::int32_t debugGeography = -1;
  std::vector<std::string> testDeviceHashedIds;

  // {"testDeviceHashedIds": [...], "debugGeography": n}, each key only when set.
  rt::Value toJSON() const;
};

}  // namespace game::ump
