/*
 * Ties each service to the Main object and its save store; every store access checks both first,
 * so a service without them reads defaults and logs an error on writes.
 */
#include "game/system/SystemBaseClass.h"

#include "game/Main.h"
#include "game/system/BaseSharedObject.h"

namespace game {

SystemBaseClass::SystemBaseClass(std::string name, bool enableDebugLog,
                                 std::shared_ptr<corvalt::IFLogger> logger)
    : corvalt::BaseClass(std::move(name), enableDebugLog, std::move(logger)),
      main(Main::getInstance()) {
  isActive = true;
}

void SystemBaseClass::exit() {
  // Virtual, so a derived service releases its own resources before the base's exit runs.
  dispose();
  corvalt::BaseClass::exit();
}

void SystemBaseClass::dispose() {
  // From here on getFromDB() answers its default and setForDB() only logs, so a derived dispose()
  // must save before calling this one.
  main = nullptr;
  isDisposed = true;
}

rt::Value SystemBaseClass::getFromDB(const std::string& key, const rt::Value& defaultValue) const {
  if (!main || !main->so) return defaultValue;
  const rt::Value* value = main->so->data.get(key);
  return value && !value->isNullish() ? *value : defaultValue;
}

// Without an application or a store there is nowhere to keep the value: say so instead of
// dropping it silently.
void SystemBaseClass::setForDB(const std::string& key, rt::Value value, bool flush) {
  if (!main || !main->so) {
    logError("setForDB() @ セーブデータがありません。key: " + key);
    return;
  }
  main->so->data.set(key, std::move(value));
  if (flush) main->so->flush();
}

void SystemBaseClass::flushDB() {
  if (!main || !main->so) {
    logError("flushDB() @ セーブデータがありません。");
    return;
  }
  main->so->flush();
}

}  // namespace game
