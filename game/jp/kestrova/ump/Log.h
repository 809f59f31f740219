#pragma once
// The consent package's logger: one trace line per message, "[name] text", with "<WARNING> " or
// "<ERROR> " before warnings and errors. The name is "unknown" until the facade is first built,
// which names it after itself; the code tables log through it too.
#include <string>

namespace game::ump {

class Log {
 public:
  static void setClassName(const std::string& name);
  static const std::string& className();

  static void logInfo(const std::string& text);
  static void logWarning(const std::string& text);
  static void logError(const std::string& text);
};

}  // namespace game::ump
