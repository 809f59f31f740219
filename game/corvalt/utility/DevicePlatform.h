#pragma once
// Where Device reads the platform's two identity texts from.
#include <optional>
#include <string>

namespace corvalt {

class DevicePlatform {
 public:
  virtual ~DevicePlatform() = default;
  // The operating-system text, e.g. "iPhone OS 17.1 iPhone15,2"; none when it cannot be read.
  virtual std::optional<std::string> os() const = 0;
  // The manufacturer text; names "iOS" or "Android" on those systems.
  virtual std::string manufacturer() const = 0;
};

}  // namespace corvalt
