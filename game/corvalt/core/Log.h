#pragma once
// One log record, and the one trace line form the whole game writes:
//   "[Name] text", "[Name] <WARNING> text", "[Name] <ERROR> text".
#include <optional>
#include <string>

#include "game/corvalt/core/IFLogger.h"

namespace corvalt {

class Log {
 public:
  static constexpr const char* LEVEL_DEBUG = "loglevel:debug";
  static constexpr const char* LEVEL_INFO = "loglevel:info";
  static constexpr const char* LEVEL_WARNING = "loglevel:warning";
  static constexpr const char* LEVEL_ERROR = "loglevel:error";

  // time: milliseconds since the Unix epoch; shown in local time.
  Log(std::string level, double time, std::string message,
      std::optional<std::string> name = std::nullopt)
      : level_(std::move(level)),
        time_(time),
        message_(std::move(message)),
        name_(std::move(name)) {}

  const std::string& level() const { return level_; }
  double time() const { return time_; }
  const std::string& message() const { return message_; }
  const std::optional<std::string>& name() const { return name_; }

  // For code without a base object. An absent name or text is written as "null".
  static void logInfo(const std::optional<std::string>& className,
                      const std::optional<std::string>& text);
  static void logWarning(const std::optional<std::string>& className,
                         const std::optional<std::string>& text);
  static void logError(const std::optional<std::string>& className,
                       const std::optional<std::string>& text);

  // The trace line of a message at a level (debug lines look like info lines).
  static std::string traceLine(const std::string& level, const std::optional<std::string>& name,
                               const std::optional<std::string>& text);
  // Writes traceLine() to the trace output, then hands the text to the sink, if any: debug and
  // info texts to its info(), warnings to warning(), errors to error().
  static void write(const std::string& level, const std::optional<std::string>& name,
                    const std::optional<std::string>& text, IFLogger* sink = nullptr);

 private:
  std::string level_;
  double time_;
  std::string message_;
  std::optional<std::string> name_;
};

}  // namespace corvalt
