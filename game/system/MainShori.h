#pragma once
// The system layer: prepares the display and the platform at start-up (save-key migration,
// version number, screen fit, frame rate, the device services) and handles the application's
// life cycle: suspension, resume, the return to the title after a long absence (reboot), the
// accumulated play time and the exit.
//
// Two kinds of suspension are kept apart: the runtime's own (focus lost, the window hidden)
// and the program's (while a video ad plays or the share sheet is open). The end of a program
// suspension never reboots and never shows the resume ad.
#include <cstdint>
#include <memory>
#include <string>

#include "game/system/SystemBaseClass.h"
#include "runtime/events/Event.h"
#include "runtime/stage/RunLoop.h"

namespace game {

class Migration;
class MyAnalytics;
class MyFirebase;
class MyIDFA;
class MyNotifications;
class MyOptIn;
class MyPushNotifications;
class MyShare;
class MyTenjin;
class MyUMP;

class MainShori : public SystemBaseClass {
 public:
  // A program suspension is in progress.
  static bool chudanSystemFlg;
  // The black bars above and below a capped display are used.
  static bool kuroobiFlg;
  // Setting: use the black bars whenever the display height had to be capped.
  static bool USE_FILL_BLACK;
  // The display in device pixels before the stage is scaled, the logical display after the
  // aspect fit (before the cap), device pixels per logical unit and the screen resolution (on
  // the desktop build: the stage's visible display, one pixel per logical unit, for both).
  static double STAGE_WIDTH, STAGE_HEIGHT;
  static double originalDisplayWidth, originalDisplayHeight;
  static double screenScale;
  static double screenResolutionX, screenResolutionY;
  // The application's version number ("" when the descriptor has none).
  static std::string vNo;

  // The first system layer made (none before); the application's `mainShori`.
  static MainShori* instance();

  MainShori();
  ~MainShori() override;

  void init(const std::string& lang = "ja", bool enableDebugLog = false);
  // fromSystem: a call of the program (a video ad, the share sheet); false from the runtime.
  void deactivate(bool fromSystem = true);
  void activate(bool fromSystem = true);
  // Back to the title scene; the store, the state and the services are not rebuilt.
  void reboot(Main* application);
  // The runtime's exiting event.
  void exit() override;
  // The opt-in chain's completion.
  void initAfterOptIn();
  // True when a resume now would return to the title.
  bool checkReboot();

  // The display metrics of the screen fit, for a screen of resX × resY pixels.
  struct Fit {
    std::int32_t displayWidth = 640;
    std::int32_t displayHeight = 1120;
    std::int32_t adjY = 0;
    double originalDisplayWidth = 640;
    double originalDisplayHeight = 1120;
    double screenScale = 1;
    bool kuroobi = false;
  };
  static Fit fitScreen(double resX, double resY, bool dynamicIsland, std::int32_t displayHeightMax,
                       double stageHeight = 1120, bool useFillBlack = false);

  // The screen fit of init on the current stage, without the log line: the application's
  // frame rate and display metrics and the screen figures above (tests of scenes use it too).
  static Fit fitApplication(Main& application);

  std::shared_ptr<Migration> migration;
  // The device services, built by init in this order (none before).
  std::shared_ptr<MyShare> share;
  std::shared_ptr<MyPushNotifications> pushNotification;
  std::shared_ptr<MyNotifications> notification;
  std::shared_ptr<MyAnalytics> analytics;
  std::shared_ptr<MyFirebase> firebase;
  std::shared_ptr<MyTenjin> tenjin;
  std::shared_ptr<MyIDFA> idfa;
  std::shared_ptr<MyUMP> ump;
  std::shared_ptr<MyOptIn> optIn;
  // Start of the active period, epoch ms: play time counts from it.
  double activeStartMs;

 private:
  void screenFit();
  void addPlayTime();
  void showResumeAd();
  void soundGuardOn();
  void soundGuardOff();

  rt::RunLoop::Id soundGuardId = 0;
  rt::ListenerId activateId = 0, deactivateId = 0, exitingId = 0;
};

}  // namespace game
