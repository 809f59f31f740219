#pragma once
// The device rules for one pair of platform texts. Each answer is worked out on its first read
// and kept.
#include <optional>
#include <string>

namespace corvalt {

class DeviceFacts {
 public:
  DeviceFacts(std::optional<std::string> osText, std::string manufacturer)
      : os_(std::move(osText)), manufacturer_(std::move(manufacturer)) {}

  const std::string& osName();
  bool isIpad();
  // Word 3 of the OS text on iOS (word 2 on an iPad and on the desktop build), "-1" on other
  // systems and when the OS text cannot be read; none when the text has too few words.
  std::optional<std::string> osVersion();
  // iOS only: the model name, "unknown" when the identifier is missing or not in the table.
  std::optional<std::string> hardware();
  bool hasNotch();
  bool hasDynamicIsland();
  // The multi-line device report of Device::INFO().
  std::string report();

  const std::optional<std::string>& osText() const { return os_; }
  const std::string& manufacturerText() const { return manufacturer_; }

 private:
  std::optional<std::string> os_;
  std::string manufacturer_;
  std::optional<std::string> osName_;
  bool ipad_ = false;
  bool versionKnown_ = false;
  std::optional<std::string> version_;
  std::optional<std::string> hardware_;
  std::optional<bool> notch_;
  std::optional<bool> island_;
};

}  // namespace corvalt
