#include "tests/support/FakeExtension.h"

#include "game/corvalt/utility/Device.h"

namespace toffil_test {
namespace {

rt::DeviceIdentity phoneIdentity(Phone::Kind kind) {
  rt::DeviceIdentity id = rt::Capabilities::linuxIdentity();
  if (kind == Phone::Ios) {
    id.os = "iPhone OS 16.1 iPhone15,2";
    id.manufacturer = "Apple iOS";
  } else {
    id.os = "Linux 5.10";
    id.manufacturer = "Android Linux";
  }
  return id;
}

}  // namespace

std::shared_ptr<FakeExtension> FakeExtension::install(const std::string& extensionId,
                                                      const std::string& directory) {
  auto ctx = std::make_shared<FakeExtension>();
  rt::ExtensionRegistry::install(
      extensionId, [ctx](const std::string&) { return ctx; }, directory);
  return ctx;
}

std::vector<std::string> FakeExtension::callNames() const {
  std::vector<std::string> names;
  for (const auto& c : calls) names.push_back(c.first);
  return names;
}

rt::Value FakeExtension::invoke(const std::string& name, const rt::Array& args) {
  calls.emplace_back(name, args);
  if (onCall) onCall(*this, name, args);
  auto it = answers.find(name);
  return it == answers.end() ? rt::Value() : it->second;
}

Phone::Phone(Kind kind) : identity_(phoneIdentity(kind)) { corvalt::Device::reset(); }

Phone::~Phone() {
  // The identity is restored after this body; forget the phone's answers now and let the next
  // read take whichever identity is then in force.
  corvalt::Device::reset();
}

}  // namespace toffil_test
