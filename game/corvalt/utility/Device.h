#pragma once
// Which system the program runs on (iOS, Android, the desktop build, or another), its version,
// and the iOS model with its notch and dynamic island, from the runtime's OS and manufacturer
// texts. Linux counts as the desktop build, which the game calls "windows".
#include <memory>
#include <optional>
#include <string>

#include "game/corvalt/utility/DeviceFacts.h"

namespace corvalt {

class Device {
 public:
  static constexpr const char* VERSION = "0.6.0";
  static constexpr const char* OS_IOS = "ios";
  static constexpr const char* OS_ANDROID = "android";
  static constexpr const char* OS_WINDOWS = "windows";
  static constexpr const char* OS_OTHER = "other";

  static std::string osName();
  static bool isIos();
  static bool isAndroid();
  static bool isWindows();
  static bool isIpad();
  static std::optional<std::string> osVersion();
  static std::optional<std::string> hardware();
  static bool hasNotch();
  static bool hasDynamicIsland();
  // Writes the device report to the trace output.
  static void INFO();

  // Forgets every answer, so the next read takes the runtime's identity texts again (tests set
  // another identity with rt::Capabilities::ScopedIdentity to drive the phone branches).
  static void reset();

 private:
  static DeviceFacts& facts();
};

}  // namespace corvalt
