#pragma once
// The facade over the attribution extension "jp.kestrova.Tenjin": each operation is one
// synchronous call of the extension with its arguments in a fixed order. The context exists
// from setup to dispose; without one every operation does nothing (optInOutUsingCMP gives
// false). The extension sends no events.
#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class ExtensionContext;
}

namespace game::tenjin {

class TenjinExtension {
 public:
  static constexpr const char* EXTENSION_ID = "jp.kestrova.Tenjin";

  // The one instance, made on first use.
  static std::shared_ptr<TenjinExtension> service();
  // iOS and Android.
  static bool isSupported();
  // The version in the extension's package descriptor (readExtensionVersion: "none" where
  // none is installed, "ERROR" with error lines when it cannot be read).
  static std::string extensionVersion();

  // Opens the context and sets the SDK up with the key; nothing when a context exists.
  void setup(const std::string& apiKey);
  void dispose();
  bool hasContext() const { return context_ != nullptr; }

  void setAppStoreType(const std::string& storeType);
  void debugLogs();
  void optIn();
  void optOut();
  bool optInOutUsingCMP();
  void connect();
  void eventWithName(const std::string& name);
  void eventWithNameAndValue(const std::string& name, std::int32_t value);
  void updatePostbackConversionValue(std::int32_t value, const std::string& coarseValue = "medium",
                                     bool lockWindow = false);

 private:
  static void log(const std::string& text);
  std::shared_ptr<rt::ExtensionContext> context_;
};

}  // namespace game::tenjin
