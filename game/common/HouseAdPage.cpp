/*
 * Judges page titles and link targets for the house-ad loaders and builds the server origin. The
 * helpers are static, and the one value they share is clickTrackingHost.
 */
#include "game/common/HouseAdPage.h"

#include <algorithm>
#include <cctype>

#include "game/corvalt/core/Log.h"
#include "runtime/app/NavigateToURL.h"

namespace game {

std::string HouseAdPage::clickTrackingHost;

bool HouseAdPage::isFailedTitle(const std::string& title) {
  if (title.empty()) return true;
  for (const char* word : {"404", "Not", "ページが"})
    if (title.find(word) != std::string::npos) return true;
  return false;
}

std::int32_t HouseAdPage::runtimeVersion() { return 0; }

std::string HouseAdPage::origin(const std::string& host) {
  return host.find("://") == std::string::npos ? "https://" + host : host;
}

bool HouseAdPage::isClickTracking(const std::string& target) {
  // The empty test comes first because searching for an empty string matches at 0, which would
  // make every target count as tracking.
  return !clickTrackingHost.empty() && target.find(clickTrackingHost) != std::string::npos;
}

bool HouseAdPage::openOutside(const std::string& target, const std::string& logName) {
  std::string scheme;
  const auto colon = target.find(':');
  if (colon != std::string::npos) scheme = target.substr(0, colon);
  // Schemes are case-insensitive, so they are compared in lower case; the unsigned char parameter
  // keeps tolower defined for bytes above 127.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") {
    corvalt::Log::logWarning(logName,
                             "locationChanging() @ http/https 以外の遷移先は開きません。(scheme: " +
                                 (scheme.empty() ? std::string("なし") : scheme) + ")");
    return false;
  }
  try {
    rt::navigateToURL(rt::URLRequest(target));
  } catch (const std::exception& e) {
    corvalt::Log::logError(logName, std::string("locationChanging() @ ") + e.what());
  }
  // A launch that throws is logged but still gives true: the result only says that the scheme was
  // accepted.
  return true;
}

}  // namespace game
