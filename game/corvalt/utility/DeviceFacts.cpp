/*
 * Works out system, version and iOS model from two platform texts, on demand, and remembers the
 * answers. The other answers rest on osName(), which also sets the iPad flag and decides which
 * word holds the version and whether a model is looked up at all. Notch and island answers build
 * on hardware(), and report() asks for everything.
 */
#include "game/corvalt/utility/DeviceFacts.h"

#include <vector>

#include "game/corvalt/core/Log.h"
#include "game/corvalt/utility/Device.h"
#include "game/corvalt/utility/IosHardware.h"
#include "runtime/app/Trace.h"

namespace corvalt {
namespace {

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Splits at every blank; two blanks in a row give an empty word.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', start);
    out.push_back(
        text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) return out;
    start = blank + 1;
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first part of the text made of the prefix, digits, a comma and digits (either run may be
// empty).
std::optional<std::string> identifier(const std::string& text, const std::string& prefix) {
  for (std::size_t at = text.find(prefix); at != std::string::npos;
       at = text.find(prefix, at + 1)) {
    std::size_t i = at + prefix.size();
    while (i < text.size() && isDigit(text[i])) ++i;
    // In "iPhone OS 17.1 iPhone15,2" the first hit is followed by a blank and skipped; the second
    // yields iPhone15,2.
    if (i >= text.size() || text[i] != ',') continue;
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return text.substr(at, i - at);
  }
  return std::nullopt;
}

const char* yesNo(bool b) { return b ? "true" : "false"; }

}  // namespace

const std::string& DeviceFacts::osName() {
  if (!osName_) {
    const std::string os = os_.value_or("");
    // The manufacturer text is tested first; the OS text decides the system only when that names
    // neither iOS nor Android.
    if (has(manufacturer_, "iOS")) {
      osName_ = Device::OS_IOS;
      ipad_ = has(os, "iPadOS");
    } else if (has(manufacturer_, "Android")) {
      osName_ = Device::OS_ANDROID;
    } else if (has(os, "Windows") || has(os, "Linux")) {
      osName_ = Device::OS_WINDOWS;
    } else {
      osName_ = Device::OS_OTHER;
    }
  }
  return *osName_;
}

// osName() must run first, because it sets ipad_.
bool DeviceFacts::isIpad() { return osName() == Device::OS_IOS && ipad_; }

std::optional<std::string> DeviceFacts::osVersion() {
  if (versionKnown_) return version_;
  // A separate flag, because version_ stays empty when the text has too few words; the lookup and
  // its log lines then still happen only once.
  versionKnown_ = true;
  std::size_t word = 0;  // counted from 1
  if (osName() == Device::OS_IOS) {
    // The system name is one word on an iPad and two on an iPhone: "iPadOS 17.1" has its version
    // in word 2, "iPhone OS 17.1" in word 3.
    word = isIpad() ? 2 : 3;
  } else if (osName() == Device::OS_WINDOWS) {
    word = 2;
  }
  if (word == 0) {
    version_ = "-1";
  } else if (!os_) {
    // Reached only on iOS, since Windows and Linux are recognised from this very text.
    const std::string failure = "the platform gave no operating-system text";
    Log::logError("Device", "OS バージョンの取得に失敗。");
    Log::logError("Device", failure);
    rt::trace(failure);
    version_ = "-1";
  } else {
    const auto w = words(*os_);
    if (w.size() >= word) version_ = w[word - 1];
  }
  return version_;
}

std::optional<std::string> DeviceFacts::hardware() {
  if (osName() != Device::OS_IOS) return std::nullopt;
  if (!hardware_) {
    const std::string os = os_.value_or("");
    hardware_ = IosHardware::find(identifier(os, isIpad() ? "iPad" : "iPhone"));
  }
  return hardware_;
}

bool DeviceFacts::hasNotch() {
  // hardware() has no value on other systems, so this test must come before the dereference.
  if (osName() != Device::OS_IOS) return false;
  if (!notch_) notch_ = IosHardware::hasNotch(*hardware());
  return *notch_;
}

bool DeviceFacts::hasDynamicIsland() {
  if (osName() != Device::OS_IOS) return false;
  if (!island_) island_ = IosHardware::hasDynamicIsland(*hardware());
  return *island_;
}

// Asking for every answer fills the caches, and osVersion() may log its failure from here.
std::string DeviceFacts::report() {
  const std::string bar(20, '=');
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\n"; };
  line("");
  line(bar);
  line(std::string(" Device: ") + Device::VERSION);
  line(bar);
  line("");
  line("  osName    : " + osName());
  line("  osVersion : " + osVersion().value_or("null"));
  line("");
  line(std::string("  isAndroid : ") + yesNo(osName() == Device::OS_ANDROID));
  line(std::string("  isIos     : ") + yesNo(osName() == Device::OS_IOS));
  line(std::string("  isIpad    : ") + yesNo(isIpad()));
  line(std::string("  isWindows : ") + yesNo(osName() == Device::OS_WINDOWS));
  line("");
  line("  hardware         : " + hardware().value_or("null"));
  line(std::string("  hasNotch         : ") + yesNo(hasNotch()));
  line(std::string("  hasDynamicIsland : ") + yesNo(hasDynamicIsland()));
  line("");
  line("  os           : " + os_.value_or("null"));
  line("  manufacturer : " + manufacturer_);
  line("");
  return s;
}

}  // namespace corvalt
