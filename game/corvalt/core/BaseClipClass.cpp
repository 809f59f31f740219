/*
 * Gives a display clip the same logging path as BaseClass: messages go to Log::write() with the
 * sink, and only debug ones depend on the switch. The name is not stored here but read through
 * name() for each line written.
 */
#include "game/corvalt/core/BaseClipClass.h"

#include "game/corvalt/core/Log.h"

namespace corvalt {

BaseClipClass::BaseClipClass(const std::string& name, bool enableDebugLog,
                             std::shared_ptr<IFLogger> logger)
    : isEnabledDebugLog(enableDebugLog), logger(std::move(logger)) {
  // The name belongs to the display base, so it is set through its setter once that base is built,
  // not in the initialiser list.
  setName(name);
}

void BaseClipClass::exit() { logDebug("exit()"); }

void BaseClipClass::onActivate() {
  logDebug("onActivate()");
  isActive = true;
}

void BaseClipClass::onDeactivate() {
  logDebug("onDeactivate()");
  isActive = false;
}

void BaseClipClass::setLogger(std::shared_ptr<IFLogger> l) { logger = std::move(l); }
void BaseClipClass::setDebugLogEnabled() { isEnabledDebugLog = true; }
void BaseClipClass::setDebugLogDisabled() { isEnabledDebugLog = false; }

void BaseClipClass::logDebug(const std::string& text) {
  if (isEnabledDebugLog) Log::write(Log::LEVEL_DEBUG, name(), text, logger.get());
}
void BaseClipClass::logInfo(const std::string& text) {
  Log::write(Log::LEVEL_INFO, name(), text, logger.get());
}
void BaseClipClass::logWarning(const std::string& text) {
  Log::write(Log::LEVEL_WARNING, name(), text, logger.get());
}
void BaseClipClass::logError(const std::string& text) {
  Log::write(Log::LEVEL_ERROR, name(), text, logger.get());
}

}  // namespace corvalt
