#pragma once
// The system facade: static operations that let scenes, popups, the player state and the
// framework reach the system features without holding the services — pages opened in the
// browser, the share sheet, analytics event names, play time and ad view counts, and debug
// reports to the game server. It keeps no state; it reads the application object (its settings,
// its store, its game-server client and its analytics queue). Without the client or the queue
// (tools, a holder-only application object) it answers as a desktop run with no server: no
// server time, no balances, events counted as delivered, debug reports dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/lib/ServerAccess/UserInfo.h"
#include "runtime/app/Date.h"
#include "runtime/value/Value.h"

namespace rt {
class BitmapData;
class DisplayObjectContainer;
}  // namespace rt

namespace game {

class Main;

class SysUtil {
 public:
  // Opens the URL in the system browser; any platform error is swallowed.
  static void openUrl(const std::string& url);
  // The maker's privacy page on its web host (the setting `web_domain` of Main).
  static void openPrivacyPolicy();
  // The inquiry form on the game-server host, with the app's name, version and user id (the
  // client's, else the saved one). Throws std::logic_error when there is no application object.
  static void openContact();
  // The store's review page (through the game server's redirect).
  static void openReview();
  // The maker's official account in the messaging app.
  static void openLineFriend();
  // The system share sheet with the text and the optional picture and link (the game is
  // suspended while it is open). Answers the file the picture was saved to where the device
  // keeps it (the desktop's save folder), else empty.
  static std::string openShare(const std::string& message,
                               std::shared_ptr<rt::BitmapData> image = nullptr,
                               const std::string& url = "");
  // Tells the player, in the dialog's savedText, where a shared picture was saved (nothing when
  // it was not).
  static void showSavedPicture(rt::DisplayObjectContainer& dialog, const std::string& file);

  // The event name, with "-" and the number left-filled with zeros to eventNumberDigit digits
  // unless eventNumber is -1 (a longer number is not cut): Uniform with 5 is Uniform-005.
  static void sendEvent(const std::string& eventName, double eventNumber = -1,
                        std::uint32_t eventNumberDigit = 3);
  // The first-time and, unless already cleared, the total begin or clear event of a stage.
  static void sendStageStartEvent(std::int32_t stageNo, bool isCleared);
  static void sendStageClearEvent(std::int32_t stageNo, bool isCleared);

  // Seconds of active play ("System.PlayTimeSec"); 0 on a fresh install.
  static std::int32_t getPlayTimeSec();
  static std::int32_t getISViewsCount();
  static std::int32_t getRVViewsCount();
  // Play time and both view counts to 0, then the store is flushed.
  static void resetPlayData();

  // The game server's clock of the application object (none until a time has arrived, and
  // without a client) and the jewel balances of its last answer (none without a client).
  static std::optional<rt::Date> serverTime(const Main* main);
  static UserInfo serverUserInfo(const Main* main);

  // Sends className + "-" + eventName with the fields to the game server's debug report, which
  // the server takes only while it has enabled debug reports; dropped without a client. Throws
  // std::logic_error when there is no application object.
  static void sendDebugData(const std::string& className, const std::string& eventName,
                            const rt::Object& data);

  // A page or script on a host setting: "https://" + host + path, or host + path when the
  // setting carries its own scheme (a loopback stand-in such as http://127.0.0.1:8123).
  static std::string hostUrl(const std::string& host, const std::string& path);
  // The app version shown to the game server and in the inquiry form.
  static std::string appVersion();
};

}  // namespace game
