/*
 * Adds the package's current name to each message and passes it to the shared logger.
 */
#include "game/jp/kestrova/ump/Log.h"

#include "game/corvalt/core/Log.h"

namespace game::ump {
namespace {

// A function-local static is built on first use, so logging during static initialisation also
// works.
std::string& name() {
  static std::string n = "unknown";
  return n;
}

}  // namespace

void Log::setClassName(const std::string& n) { name() = n; }
const std::string& Log::className() { return name(); }

void Log::logInfo(const std::string& text) { corvalt::Log::logInfo(name(), text); }
void Log::logWarning(const std::string& text) { corvalt::Log::logWarning(name(), text); }
void Log::logError(const std::string& text) { corvalt::Log::logError(name(), text); }

}  // namespace game::ump
