#pragma once
// Test doubles for the phone side of the game's native-extension facades: a recording extension
// context installed through rt::ExtensionRegistry, and a scoped phone identity that the game's
// Device reads (so facades take their iOS or Android paths).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/app/Capabilities.h"
#include "runtime/ext/ExtensionContext.h"

namespace toffil_test {

class FakeExtension : public rt::ExtensionContext {
 public:
  // Installs a factory for the id whose contexts are the one returned here (the facade sees it
  // once it creates its context). The registry entry stays until uninstalled or cleared.
  static std::shared_ptr<FakeExtension> install(const std::string& extensionId,
                                                const std::string& directory = "");

  // Calls made, with their arguments.
  std::vector<std::pair<std::string, rt::Array>> calls;
  // The answer of a call by its full name (undefined when absent).
  std::map<std::string, rt::Value> answers;
  // Runs after a call is recorded (to raise the native side's answer, say).
  std::function<void(FakeExtension&, const std::string&, const rt::Array&)> onCall;

  std::vector<std::string> callNames() const;
  int disposed = 0;

 protected:
  rt::Value invoke(const std::string& name, const rt::Array& args) override;
  void onDispose() override { ++disposed; }
};

// The identity of a phone for a scope; the game's Device forgets its answers on both ends.
class Phone {
 public:
  enum Kind { Ios, Android };
  explicit Phone(Kind kind);
  ~Phone();
  Phone(const Phone&) = delete;
  Phone& operator=(const Phone&) = delete;

 private:
  rt::Capabilities::ScopedIdentity identity_;
};

}  // namespace toffil_test
