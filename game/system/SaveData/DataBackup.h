#pragma once
// The whole save as one JSON object, for the device transfer of the game's REST API: the
// giving device exports it, the taking device imports it. Static operations, no state.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value/Value.h"

namespace game {

class BaseSharedObject;
class Migration;

class DataBackup {
 public:
  // The version of this export format, written as "System.BackupVer".
  static constexpr const char* VERSION = "0.1.0";
  // A whole player state is a few kilobytes; anything far larger is not a save.
  static constexpr std::size_t MAX_IMPORT_BYTES = 1000000;

  // On the application's store, with the application's version, the clock's now and the
  // save-key migration.
  static std::optional<std::string> exportToJson();
  static bool importFromJson(const std::string& saveDataJson, bool flush = true);
  // "AppVer", "BackupDate" and each of `keys` from the text (undefined when it lacks them);
  // no value when the text is not a JSON object.
  static std::optional<rt::Object> dataCheck(const std::string& saveDataJson,
                                             const std::vector<std::string>& keys = {});

  // The whole map of the store as JSON, stamped with the app version and `nowEpochMs`.
  static std::optional<std::string> exportToJson(BaseSharedObject& so, const std::string& appVer,
                                                 double nowEpochMs);
  // Validates the whole text before anything changes: a text that is not a JSON object, is
  // larger than MAX_IMPORT_BYTES or holds a known key of the wrong kind leaves the store as it
  // was. Afterwards the store's map holds exactly the imported keys (keys it held before and
  // the import lacks are set to null, so the flush deletes their rows), except the keys that
  // identify this device, which keep this device's values.
  static bool importFromJson(BaseSharedObject& so, Migration& migration, const std::string& appVer,
                             const std::string& saveDataJson, bool flush = true);

  // The keys that belong to the device rather than to the player's progress.
  static const std::vector<std::string>& deviceKeys();
};

}  // namespace game
