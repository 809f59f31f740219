#pragma once
#include <optional>
#include <string>

namespace corvalt {

// A log sink. The bases hand every message to it after the trace line; debug messages arrive
// through info(), never debug().
class IFLogger {
 public:
  virtual ~IFLogger() = default;
  virtual void log(const std::string& level, const std::string& message,
                   const std::optional<std::string>& name = std::nullopt) = 0;
  virtual void debug(const std::string& message,
                     const std::optional<std::string>& name = std::nullopt) = 0;
  virtual void info(const std::string& message,
                    const std::optional<std::string>& name = std::nullopt) = 0;
  virtual void warning(const std::string& message,
                       const std::optional<std::string>& name = std::nullopt) = 0;
  virtual void error(const std::string& message,
                     const std::optional<std::string>& name = std::nullopt) = 0;
};

}  // namespace corvalt
