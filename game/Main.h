#pragma once
// The application object: the root of the game's display tree and the one holder of the
// managers every scene reaches (`Main::getInstance()`). Its constructor runs the whole start-up
// in a fixed order (the save store, the system layer, the Back key, the ad set-up, the scene
// controller, the managers, the first-run keys, the install ping, then the twelve data files,
// read asynchronously); when the files have arrived they go to the data tables and the title
// scene is switched to. Afterwards it routes the Back key, decides whether a scene switch may
// show an interstitial and receives the life-cycle callbacks of the system layer.
//
// One per run: a second application object registers nothing and builds nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/BaseScene.h"
#include "game/lib/ServerAccess/UserInfo.h"
#include "runtime/app/Date.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Event.h"
#include "runtime/value/Value.h"

namespace game {

class AdManager;
class BaseSharedObject;
}  // namespace game
namespace rt {
class BitmapData;
}
namespace game {

class BalanceDebugger;
class BitmapDataMaster;
class MainShori;
class SaveErrorScreen;
class SceneController;
class TextFileManager;
class ButtonManager;
class McInBmpDisposer;
class MyServerAccessManager;
class MyDB;
class MyClickManager;
class Pro;
class SoundMaster;
class Tables;

class Main : public rt::Sprite {
 public:
  // What the command line and the environment hand the start-up.
  struct Settings {
    // The hosts and the key from the environment (--server overrides both hosts).
    static Settings fromEnvironment();
    // False: only the holder, with every manager empty (tools and tests fill what they need).
    bool startUp = true;
    // The game server's host (may carry a scheme and port); empty: requests fail.
    std::string domain;
    // The REST origin and its key; an empty origin takes the game server's host.
    std::string apiServer;
    std::string apiKey;
    bool debug = false;
    // Opens the save store for the app prefix; by default the SQLite store of the save folder.
    std::function<std::shared_ptr<BaseSharedObject>(const std::string&)> openStore;
    // Scene classes registered after the game's own, in this order.
    std::vector<SceneClass> scenes;
    static Settings holderOnly() {
      Settings s;
      s.startUp = false;
      return s;
    }
  };

  // The whole start-up, with the hosts from TOFFIL_GAME_SERVER and TOFFIL_API_SERVER and the
  // key from TOFFIL_API_KEY.
  Main();
  explicit Main(Settings settings);
  ~Main() override;

  // The registered application object (none before the first construction, and after it is
  // gone).
  static Main* getInstance();

  // Settings. Hosts are settings: start-up takes them from --server or the environment, and a
  // host may carry its own scheme and port (a loopback stand-in speaks plain http).
  std::int32_t appID = 225;
  std::string appName = "トフィルー　～ぽかぽかカフェ日和だね！～";
  std::string appPrefix = "toffil";
  // The game server's host; empty until configured, so requests fail and start-up goes on.
  std::string domain;
  // The game's REST API: its origin and its key ("Api-Key"). Both are settings with no value in
  // the source: start-up takes them from --server or TOFFIL_API_SERVER and TOFFIL_API_KEY.
  std::string apiServer;
  std::string apiKey;
  // The maker's web host (the privacy page); empty until configured.
  std::string web_domain;
  std::string push_client_id = "1";
  std::string push_domain;
  std::string scheme = "zq-" + appPrefix;
  std::string push_app_id = scheme;
  std::uint32_t rebootMinutes = 15;
  // The game's official social-media page, opened from the main screen's banner and the
  // maintenance dialog.
  std::string officialPageUrl = "https://x.com/toffil_cafe";
  static constexpr std::int32_t stageWidth = 640;
  static constexpr std::int32_t stageHeight = 1120;
  std::int32_t displayWidth = stageWidth;
  std::int32_t displayHeight = stageHeight;
  std::int32_t displayHeightMax = 1270;
  // The visible display the desktop drivers give the stage: a tall phone's portrait screen, so
  // the screen fit leaves the banner its own room below the game (Stage::setDisplaySize).
  static constexpr std::int32_t desktopDisplayWidth = stageWidth;
  static constexpr std::int32_t desktopDisplayHeight = 1270;
  // Frames per game second: 20 until start-up copies the display's frame rate.
  std::int32_t fps = 20;
  // The debug switch: debug-only tools and paths exist only while it is on.
  bool DEBUG_MODE = false;
  // The vertical offset of the fitted screen.
  std::int32_t adjY = 0;
  // 1 while the application is suspended.
  std::int32_t chudanFlg = 0;
  // The scene a reboot and the server client's return to the title switch to.
  std::string titleSceneClass = "TitleScene";

  // The Back key's handler on the stage; text-entry popups take it off while they are open.
  void KeyDownEventEnable();
  void KeyDownEventDisable();
  bool keyDownEnabled() const { return keyDownId != 0; }
  void keyDown(rt::Event& event);

  // Whether the switch from `before` to `next` may show an interstitial ("" is no scene).
  bool interAdCheckCallback(const std::string& before, const std::string& next);

  // Life-cycle callbacks of the system layer, the scene controller and the ad manager.
  void appStartCallback();
  void activateCallback();
  void deactivateCallback();
  void exitCallback();
  void rebootCallback();
  void interAdStartCallback(bool isVideoAd, const std::string& kind);
  void interAdEndCallback(bool isVideoAd, const std::string& kind);
  void serverTimeUpdatedCallback(const std::string& serverTimeText);
  // The scene controller, as a switch ends and before the new scene starts: a text-entry
  // popup discarded by the switch cannot leave the Back key without its handler.
  void switchEnded();

  // The twelve files have arrived (a file that could not be read has no text).
  void fileLoadCompletionCallback(
      const std::vector<std::pair<std::string, std::optional<std::string>>>& files);

  // Managers, in the order start-up builds them.
  std::shared_ptr<BaseSharedObject> so;
  std::shared_ptr<SaveErrorScreen> errorScreen;
  std::shared_ptr<MainShori> mainShori;
  // Built by the system layer's init; every ad is shown or refused through it.
  std::shared_ptr<AdManager> adManager;
  std::shared_ptr<SceneController> sceneController;
  // The install ping, sent once at start-up.
  std::shared_ptr<MyDB> myDB;
  std::shared_ptr<MyClickManager> myClickManager;
  std::shared_ptr<Pro> pro;
  std::shared_ptr<SoundMaster> soundMaster;
  std::shared_ptr<BitmapDataMaster> bitmapDataMaster;
  std::shared_ptr<ButtonManager> buttonManager;
  std::shared_ptr<McInBmpDisposer> mcInBmpDisposer;
  std::shared_ptr<Tables> dataTables;
  // Held only while the data files load.
  std::shared_ptr<TextFileManager> textFileManager;
  // The game-server client, built once at start-up and kept for the whole run.
  std::shared_ptr<MyServerAccessManager> serverAccess;

  // The game-server client and analytics are reached directly (`serverAccess`,
  // `mainShori->analytics`, and SysUtil where either may be absent).
  // The balance simulator of debug builds (Debug makes it; null in release builds).
  std::shared_ptr<BalanceDebugger> balanceDebugger;

 protected:
  void constructed() override;

 private:
  void startUp(Settings settings);
  void firstRunKeys();
  void showFatalError(const std::string& message);
  // Commits the start-up's writes (see startUp); later calls do nothing.
  void endStartUpWrites();

  rt::ListenerId keyDownId = 0;
  // The stage the Back-key handler is on.
  std::weak_ptr<rt::DisplayObject> keyStage;
  bool attachErrorScreen = false;
  std::string pendingError;
  // Ends the start-up's group of writes while it is open.
  std::function<void()> startUpWritesEnd;
};

}  // namespace game
