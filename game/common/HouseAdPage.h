#pragma once
// What the two house-ad loaders (the full-screen ad and the app wall) share about the maker's
// pages: the page test on the title, the runtime version sent to the pages, the address of the
// game server, and the way a tap inside a page leaves the app.
#include <cstdint>
#include <string>

namespace game {

class HouseAdPage {
 public:
  // A page failed when its title is empty or holds "404", "Not" or "ページが" anywhere, its first
  // character included (an error page whose title begins with one of them is no ad).
  static bool isFailedTitle(const std::string& title);
  // The last "/"-separated part of the application descriptor's namespace as a whole number;
  // 0 when it cannot be read (the desktop descriptor has none).
  static std::int32_t runtimeVersion();
  // "https://" + host, or the host as it stands when it carries its own scheme.
  static std::string origin(const std::string& host);
  // The click-tracking host fragment of the ad network the pages use; empty: none.
  static std::string clickTrackingHost;
  // Whether the target's move inside the view is the network's click tracking.
  static bool isClickTracking(const std::string& target);
  // Opens the target outside the app when it is an http or https address; any other scheme a
  // remote page may carry (files, app schemes, scripts) is refused and logged. False: refused.
  static bool openOutside(const std::string& target, const std::string& logName);
};

}  // namespace game
