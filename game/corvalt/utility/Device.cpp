/*
 * Answers device questions from one DeviceFacts object, built on the first question and kept until
 * reset(). The system checks compare its name with the OS constants; the rest is passed on.
 */
#include "game/corvalt/utility/Device.h"

#include "runtime/app/Capabilities.h"
#include "runtime/app/Trace.h"

namespace corvalt {
namespace {

// Returns the pointer itself, so facts() can fill it and reset() can empty it.
std::unique_ptr<DeviceFacts>& cached() {
  static std::unique_ptr<DeviceFacts> f;
  return f;
}

}  // namespace

DeviceFacts& Device::facts() {
  auto& f = cached();
  if (!f) {
    // Each text is read once from the platform and kept for the life of the process.
    f = std::make_unique<DeviceFacts>(rt::Capabilities::os(), rt::Capabilities::manufacturer());
  }
  return *f;
}

// References obtained from facts() earlier end here.
void Device::reset() { cached().reset(); }

std::string Device::osName() { return facts().osName(); }
bool Device::isIos() { return facts().osName() == OS_IOS; }
bool Device::isAndroid() { return facts().osName() == OS_ANDROID; }
bool Device::isWindows() { return facts().osName() == OS_WINDOWS; }
bool Device::isIpad() { return facts().isIpad(); }
std::optional<std::string> Device::osVersion() { return facts().osVersion(); }
std::optional<std::string> Device::hardware() { return facts().hardware(); }
bool Device::hasNotch() { return facts().hasNotch(); }
bool Device::hasDynamicIsland() { return facts().hasDynamicIsland(); }
void Device::INFO() { rt::trace(facts().report()); }

}  // namespace corvalt
