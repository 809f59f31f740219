#pragma once
// The application object: the root of the game's display tree and the one holder of the
// managers every scene reaches (`Main::getInstance()`). Start-up fills the fields in its fixed
// order; until a manager is built its field is empty.
//
// Services that later start-up steps build (the game-server client, the ad manager, the
// analytics service, the debug tools) are reached through `links`: each link
// is a plain function that gives the answer of a run in which that service has done nothing yet,
// and is pointed at the service once it exists. Tests point them at their own doubles.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/lib/ServerAccess/UserInfo.h"
#include "runtime/app/Date.h"
#include "runtime/display/Sprite.h"
#include "runtime/value/Value.h"

namespace game {

class BaseSharedObject;
class BitmapDataMaster;
class ButtonManager;
class McInBmpDisposer;
class MyDB;
class MyClickManager;
class Pro;
class SoundMaster;
class Tables;

class Main : public rt::Sprite {
 public:
  Main();
  ~Main() override;

  // The instance set by the latest construction (none before, and none after it is gone).
  static Main* getInstance();

  // Settings. Hosts are settings: start-up takes them from --server or the environment, and a
  // host may carry its own scheme and port (a loopback stand-in speaks plain http).
  std::int32_t appID = 225;
  std::string appName = "トフィルー　～ぽかぽかカフェ日和だね！～";
  std::string appPrefix = "toffil";
  // The game server's host; empty until configured, so requests fail and start-up goes on.
  std::string domain;
  // The maker's web host (the privacy page); empty until configured.
  std::string web_domain;
  std::string push_client_id = "1";
  std::string push_domain;
  std::string scheme = "zq-" + appPrefix;
  std::string push_app_id = scheme;
  std::uint32_t rebootMinutes = 15;
  static constexpr std::int32_t stageWidth = 640;
  static constexpr std::int32_t stageHeight = 1120;
  std::int32_t displayWidth = stageWidth;
  std::int32_t displayHeight = stageHeight;
  std::int32_t displayHeightMax = 1270;
  // Frames per game second: 20 until start-up copies the display's frame rate.
  std::int32_t fps = 20;
  // The debug switch: debug-only tools and paths exist only while it is on.
  bool DEBUG_MODE = false;
  // The vertical offset of the fitted screen.
  std::int32_t adjY = 0;
  // 1 while the application is suspended.
  std::int32_t chudanFlg = 0;

  // Managers, in the order start-up builds them.
  std::shared_ptr<BaseSharedObject> so;
  // The install ping, sent once at start-up.
  std::shared_ptr<MyDB> myDB;
  std::shared_ptr<MyClickManager> myClickManager;
  std::shared_ptr<Pro> pro;
  std::shared_ptr<SoundMaster> soundMaster;
  std::shared_ptr<BitmapDataMaster> bitmapDataMaster;
  std::shared_ptr<ButtonManager> buttonManager;
  std::shared_ptr<McInBmpDisposer> mcInBmpDisposer;
  std::shared_ptr<Tables> dataTables;

  struct Links {
    // Game-server client: the server clock (none until a time has arrived), the jewel balances
    // of its last answer, and the debug upload (event name, fields), which sends only while the
    // server has enabled it.
    std::function<std::optional<rt::Date>()> serverTime = [] { return std::optional<rt::Date>{}; };
    std::function<UserInfo()> userInfo = [] { return UserInfo{}; };
    std::function<void(const std::string&, const rt::Object&)> sendDebugData =
        [](const std::string&, const rt::Object&) {};

    // Ad manager: whole seconds since the last interstitial and since the last finished
    // rewarded video (both count from the ad manager's creation), and whether the store-review
    // mode is off.
    std::function<std::int32_t()> getLastInterSec = [] { return 0; };
    std::function<std::int32_t()> getLastRewardVideoSec = [] { return 0; };
    std::function<bool()> sinsaCheck = [] { return true; };

    // Analytics service: one event by name; a stage event (stage, clear or begin, also the
    // total event).
    std::function<void(const std::string&)> sendEvent = [](const std::string&) {};
    std::function<void(std::int32_t, bool, bool)> sendStageEvent = [](std::int32_t, bool, bool) {};

    // Debug tools: the balance simulator counts and logs one play (only when it exists).
    std::function<void()> loggingPlayData = [] {};
  };
  Links links;
};

}  // namespace game
