/*
 * Installs a client whose clock is anchored by hand and keeps its debug reports in memory.
 */
#include "tests/support/TestServerAccess.h"

#include <fstream>
#include <sstream>

#include "game/Main.h"
#include "runtime/assets/Library.h"

namespace testsupport {

std::shared_ptr<TestServerAccess> TestServerAccess::install(game::Main& main,
                                                            const std::optional<rt::Date>& at) {
  auto server = std::make_shared<TestServerAccess>();
  server->anchorServerTime(at);
  main.serverAccess = server;
  return server;
}

// Called inside the base constructor's argument, so the clips are present before the base is
// built. The symbol check makes later calls return without reading the file.
void TestServerAccess::loadOverlayClips() {
  auto& lib = rt::Library::instance();
  if (lib.hasSymbol("ConnectingPop")) return;
  std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/library/corvalt.json",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  lib.loadSources({{"corvalt.json", text.str()}});
}

void TestServerAccess::sendDebugData(const std::string& event, const rt::Value& postData) {
  // A value that is not an object is reported with empty fields, so the event itself still shows.
  const rt::Object fields = postData.isObject() ? postData.object() : rt::Object{};
  if (onDebugData)
    onDebugData(event, fields);
  else
    debugReports.emplace_back(event, fields);
}

}  // namespace testsupport
