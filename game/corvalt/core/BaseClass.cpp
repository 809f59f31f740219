/*
 * Routes an object's messages to Log::write() with its name and its optional sink. Only debug
 * messages depend on the switch; the other levels are written regardless. exit(), onActivate() and
 * onDeactivate() log through the virtual logDebug(), so a subclass that overrides it also receives
 * those lines.
 */
#include "game/corvalt/core/BaseClass.h"

#include "game/corvalt/core/Log.h"

namespace corvalt {

// The parameters hide the members of the same name, so code added to the body would see moved-from
// values.
BaseClass::BaseClass(std::string name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : name(std::move(name)), isEnabledDebugLog(enableDebugLog), logger(std::move(logger)) {}

void BaseClass::exit() { logDebug("exit()"); }

void BaseClass::onActivate() {
  logDebug("onActivate()");
  isActive = true;
}

void BaseClass::onDeactivate() {
  logDebug("onDeactivate()");
  isActive = false;
}

void BaseClass::setLogger(std::shared_ptr<IFLogger> l) { logger = std::move(l); }
void BaseClass::setDebugLogEnabled() { isEnabledDebugLog = true; }
void BaseClass::setDebugLogDisabled() { isEnabledDebugLog = false; }

void BaseClass::logDebug(const std::string& text) {
  if (isEnabledDebugLog) Log::write(Log::LEVEL_DEBUG, name, text, logger.get());
}
void BaseClass::logInfo(const std::string& text) {
  Log::write(Log::LEVEL_INFO, name, text, logger.get());
}
void BaseClass::logWarning(const std::string& text) {
  Log::write(Log::LEVEL_WARNING, name, text, logger.get());
}
void BaseClass::logError(const std::string& text) {
  Log::write(Log::LEVEL_ERROR, name, text, logger.get());
}

}  // namespace corvalt
