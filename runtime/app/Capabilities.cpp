/*
 * Answers questions about the device from two process-wide slots, the screen values and an
 * optional override. Each single-value getter builds a whole identity through identity(), which
 * takes the override if there is one and otherwise asks the system afresh, so a changed locale
 * variable or screen shows at the next call. Nothing here locks the slots.
 */
#include "runtime/app/Capabilities.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

namespace rt {
namespace {

struct Screen {
  double x = 640;
  double y = 1120;
  double dpi = 72;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Screen& screen() {
  static Screen s;
  return s;
}

std::optional<DeviceIdentity>& overrideSlot() {
  static std::optional<DeviceIdentity> o;
  return o;
}

std::string localeName() {
  // The order in which POSIX resolves the messages category.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable set to an empty text counts as unset and the next one is tried.
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "";
}

}  // namespace

std::string languageFromLocale(const std::string& locale) {
  std::string lang;
  std::size_t i = 0;
  // The casts matter: isalpha and tolower are undefined for a negative char.
  while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
    lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++]))));
  if (lang.empty() || lang == "c" || lang == "posix") return "en";
  // Chinese is split by region: "zh_HK.UTF-8" gives region "HK" and so "zh-TW", while a bare "zh"
  // has no region and gives "zh-CN".
  if (lang == "zh") {
    std::string region;
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
      ++i;
      while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        region.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++]))));
    }
    return (region == "TW" || region == "HK" || region == "MO") ? "zh-TW" : "zh-CN";
  }
  return lang;
}

DeviceIdentity Capabilities::linuxIdentity() {
  DeviceIdentity id;
  utsname u{};
  id.os = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
  id.manufacturer = "toffil Linux";
  id.language = languageFromLocale(localeName());
  id.screenResolutionX = screen().x;
  id.screenResolutionY = screen().y;
  id.screenDPI = screen().dpi;
  return id;
}

DeviceIdentity Capabilities::identity() {
  return overrideSlot() ? *overrideSlot() : linuxIdentity();
}

std::string Capabilities::os() { return identity().os; }
std::string Capabilities::manufacturer() { return identity().manufacturer; }
std::string Capabilities::language() { return identity().language; }
double Capabilities::screenResolutionX() { return identity().screenResolutionX; }
double Capabilities::screenResolutionY() { return identity().screenResolutionY; }
double Capabilities::screenDPI() { return identity().screenDPI; }

void Capabilities::setScreen(double resolutionX, double resolutionY, double dpi) {
  screen() = Screen{resolutionX, resolutionY, dpi};
}

void Capabilities::setOverride(std::optional<DeviceIdentity> identity) {
  overrideSlot() = std::move(identity);
}

// The old override is copied before the body replaces it. Nested scopes must end in reverse order,
// or an outer identity comes back too late.
Capabilities::ScopedIdentity::ScopedIdentity(DeviceIdentity identity) : previous_(overrideSlot()) {
  overrideSlot() = std::move(identity);
}

Capabilities::ScopedIdentity::~ScopedIdentity() { overrideSlot() = std::move(previous_); }

}  // namespace rt
