#pragma once
// A game-server client for tests that speaks to no server: its clock and balances are set as a
// reply would set them, and its debug reports are recorded (or handed to onDebugData) instead of
// posted.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/lib/ServerAccess/MyServerAccessManager.h"

namespace game {
class Main;
}

namespace testsupport {

class TestServerAccess : public game::MyServerAccessManager {
 public:
  TestServerAccess() : game::MyServerAccessManager((loadOverlayClips(), false)) {}

  // A client on the application object with its clock anchored at the instant (none: no time
  // has arrived).
  static std::shared_ptr<TestServerAccess> install(game::Main& main,
                                                   const std::optional<rt::Date>& at);

  void setUserInfo(const game::UserInfo& info) { _userInfo = info; }
  void sendDebugData(const std::string& event, const rt::Value& postData) override;

  // Each report as event and fields; replaced by onDebugData when that is set.
  std::vector<std::pair<std::string, rt::Object>> debugReports;
  std::function<void(const std::string&, const rt::Object&)> onDebugData;

 private:
  // The client builds its connecting and error overlays from the shipped clip library.
  static void loadOverlayClips();
};

}  // namespace testsupport
