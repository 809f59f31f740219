// Any text given to the save import either is refused and leaves the store untouched, or is
// taken; a taken save exports to JSON that imports again into the same map (the export's own
// two stamps aside), so a save survives any number of device transfers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/system/BaseSharedObject.h"
#include "game/system/SaveData/DataBackup.h"
#include "game/system/SaveData/Migration.h"
#include "runtime/app/Trace.h"
#include "runtime/value/Json.h"

namespace {

class MemoryStore : public game::BaseSharedObject {
 public:
  bool flush() override { return true; }
};

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (rt::setTraceToStdout(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::Migration migration;

  MemoryStore a;
  a.data.set("System.ZQUserId", rt::Value("device"));
  const rt::Object before = a.data;
  if (!game::DataBackup::importFromJson(a, migration, "1.0.0", text)) {
    require(a.data == before, "a refused import changed the store");
    return 0;
  }
  require(*a.data.get("System.ZQUserId") == rt::Value("device"), "the device id was replaced");

  const auto exported = game::DataBackup::exportToJson(a, "1.0.0", 1767225600000.0);
  require(exported.has_value(), "an imported save did not export");
  if (exported->size() > game::DataBackup::MAX_IMPORT_BYTES) return 0;

  MemoryStore b;
  b.data.set("System.ZQUserId", rt::Value("device"));
  require(game::DataBackup::importFromJson(b, migration, "1.0.0", *exported),
          "an exported save was refused");
  // The export's stamps live only in the exported text; the rest must match exactly.
  rt::Object expected = a.data;
  expected.set("System.BackupVer", rt::Value(game::DataBackup::VERSION));
  expected.set("System.BackupDate", *b.data.get("System.BackupDate"));
  require(b.data == expected, "re-import gave another map");
  // JSON keeps no int/Number distinction for scalars; every other kind must come back.
  const auto kindOf = [](const rt::Value& v) {
    return v.isNumeric() ? rt::Kind::Number : v.kind();
  };
  for (const auto& [key, value] : expected) {
    const rt::Value& got = *b.data.get(key);
    require(kindOf(value) == kindOf(got), "re-import changed a value's kind");
    if (value.isVector()) require(value.elementKind() == got.elementKind(), "vector type changed");
  }
  return 0;
}
