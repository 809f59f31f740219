/*
 * Builds the services at start-up, fits the logical display to the screen, and takes the
 * application through suspension, resume and exit. main->chudanFlg holds the current state and
 * lets a repeated suspension or resume return early, while chudanSystemFlg marks a suspension by
 * the program, during which the runtime's resume is ignored. deactivate stores the play time and
 * the time of leaving before it halts sound and frames; activate restores them, then either
 * reboots to the title or tries the resume ad. init comes first, since it sets main, without which
 * both return early.
 */
#include "game/system/MainShori.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/Main.h"
#include "game/corvalt/utility/Device.h"
#include "game/lib/SoundMaster.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/Loading.h"
#include "game/system/MyAnalytics.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyFirebase.h"
#include "game/system/MyIDFA.h"
#include "game/system/MyNotifications.h"
#include "game/system/MyOptIn.h"
#include "game/system/MyPushNotifications.h"
#include "game/system/MyShare.h"
#include "game/system/MyTenjin.h"
#include "game/system/MyUMP.h"
#include "game/system/SaveData/Migration.h"
#include "game/system/SceneController.h"
#include "runtime/app/Capabilities.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/display/Stage.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/value/Language.h"

namespace game {

bool MainShori::chudanSystemFlg = false;
bool MainShori::kuroobiFlg = false;
bool MainShori::USE_FILL_BLACK = false;
double MainShori::STAGE_WIDTH = 0;
double MainShori::STAGE_HEIGHT = 0;
double MainShori::originalDisplayWidth = 0;
double MainShori::originalDisplayHeight = 0;
double MainShori::screenScale = 0;
double MainShori::screenResolutionX = 0;
double MainShori::screenResolutionY = 0;
std::string MainShori::vNo;

namespace {
MainShori* instance_ = nullptr;

// A stored number as the store gives it back: its decimal text after a restart.
double storedNumber(const rt::Value* v) {
  // A missing value and text that is no number both count as 0, which the callers read as nothing
  // stored yet.
  if (!v) return 0;
  const double d = v->toNumber();
  return std::isnan(d) ? 0 : d;
}

std::string callText(bool fromSystem) { return fromSystem ? "(システム呼び出し)" : ""; }
}  // namespace

MainShori* MainShori::instance() { return instance_; }

MainShori::MainShori() : SystemBaseClass("MainShori"), activeStartMs(rt::nowEpochMs()) {
  if (!instance_) instance_ = this;
}

MainShori::~MainShori() {
  auto& app = rt::NativeApplication::nativeApplication();
  // The listeners capture this object, so they must go before it does. An id of 0 means init never
  // registered that listener.
  if (activateId) app.removeEventListener(rt::Event::ACTIVATE, activateId);
  if (deactivateId) app.removeEventListener(rt::Event::DEACTIVATE, deactivateId);
  if (exitingId) app.removeEventListener(rt::Event::EXITING, exitingId);
  soundGuardOff();
  if (instance_ == this) instance_ = nullptr;
  // The static settings belong to one run of the application.
  chudanSystemFlg = false;
  kuroobiFlg = false;
}

void MainShori::init(const std::string& /*lang*/, bool enableDebugLog) {
  main = Main::getInstance();
  isEnabledDebugLog = enableDebugLog;
  if (!main) return;

  migration = std::make_shared<Migration>();
  if (main->so) {
    // The migration comes before the reads of the store below, so they see the migrated keys.
    main->so->data = migration->migrate(main->so->data);
    main->so->flush();
  }

  // The stage colour: the drivers clear to their background before drawing the stage.
  if (main->so && storedNumber(main->so->data.get("install")) == 0) {
    main->so->data.set("System.EventUserKubun", 1);
    main->so->flush();
  }
  vNo = rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber;
  // Touch points come in as the one pointer of the runtime.
  if (corvalt::Device::isIos())
    rt::NativeApplication::nativeApplication().setSystemIdleMode(rt::SystemIdleMode::KEEP_AWAKE);
  screenFit();
  // Only created here; its setup waits for initAfterOptIn, which supplies the identifier and the
  // consent result.
  main->adManager = std::make_shared<AdManager>("ja");

  // The device services; the opt-in chain comes last, it reads the others. The push servers'
  // host is a setting of its own, else the game server's.
  if (main->push_domain.empty())
    main->push_domain = MyPushNotifications::pushServerHost(main->domain);
  share = std::make_shared<MyShare>();
  // Sharing suspends as the program does, so a runtime resume while the sheet is open is skipped
  // and resumeGame has to end the suspension.
  share->suspendGame = [this] { deactivate(true); };
  share->resumeGame = [this] { activate(true); };
  pushNotification = std::make_shared<MyPushNotifications>();
  pushNotification->initialize();
  notification = std::make_shared<MyNotifications>();
  analytics = std::make_shared<MyAnalytics>();
  firebase = std::make_shared<MyFirebase>();
  tenjin = std::make_shared<MyTenjin>();
  tenjin->updatePostbackConversionValue();
  idfa = std::make_shared<MyIDFA>();
  ump = std::make_shared<MyUMP>();
  // The callback can run before this assignment is complete, so initAfterOptIn must not rely on
  // optIn.
  optIn = std::make_shared<MyOptIn>([this] { initAfterOptIn(); });

  auto& app = rt::NativeApplication::nativeApplication();
  activateId = app.addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) { activate(false); });
  deactivateId =
      app.addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) { deactivate(false); });
  exitingId = app.addEventListener(rt::Event::EXITING, [this](rt::Event&) { exit(); });
}

// Keeps 640 by 1120 as the minimum logical size and widens one side to match the screen's aspect.
// A 1500 by 2000 screen is wider than the design, so the width becomes 1120 * 1500 / 2000 = 840; a
// 1000 by 2000 screen is taller, so the height becomes 640 * 2000 / 1000 = 1280. A resolution that
// is not positive leaves the default size.
MainShori::Fit MainShori::fitScreen(double resX, double resY, bool dynamicIsland,
                                    std::int32_t displayHeightMax, double stageHeight,
                                    bool useFillBlack) {
  Fit f;
  if (resX > 0 && resY > 0 && resY / resX != 1120.0 / 640.0) {
    if (resY / resX < 1120.0 / 640.0)
      f.displayWidth = static_cast<std::int32_t>(1120 * resX / resY);
    else
      f.displayHeight = static_cast<std::int32_t>(640 * resY / resX);
  }
  // Taken before the cap, so these keep the full fitted size even when displayHeight is cut below.
  f.originalDisplayWidth = f.displayWidth;
  f.originalDisplayHeight = f.displayHeight;
  if (f.displayHeight > displayHeightMax) {
    f.displayHeight = displayHeightMax;
    if (stageHeight == 960 || useFillBlack) f.kuroobi = true;
  }
  // A portrait display is scaled by its width, which the height cap does not touch: 1000 pixels
  // over 640 units gives 1.5625 with or without the cap. A display wider than it is high uses the
  // height instead.
  f.screenScale = f.displayWidth > f.displayHeight ? resY / f.displayHeight : resX / f.displayWidth;
  // Half of the extra height, up to a limit. A height of 1200 gives 40; 1280 gives 80, or 50 with
  // a dynamic island.
  f.adjY =
      std::min(static_cast<std::int32_t>((f.displayHeight - 1120) / 2), dynamicIsland ? 50 : 80);
  return f;
}

void MainShori::screenFit() {
  if (fitApplication(*main).kuroobi) {
    logInfo("init() @ 黒帯を使用します。");
    kuroobiFlg = true;
  }
}

MainShori::Fit MainShori::fitApplication(Main& application) {
  Main* main = &application;
  rt::Stage* stage = rt::Stage::current();
  // Stands in for the visible display when there is no stage, so the desktop branch still has a
  // size to work with.
  rt::Rectangle shown(0, 0, Main::stageWidth, Main::stageHeight);
  if (stage) {
    // The order matters: the stage size is read unscaled, and the display rectangle only after
    // SHOW_ALL is set again, since both depend on the scale mode.
    stage->setScaleMode(rt::StageScaleMode::NO_SCALE);
    STAGE_WIDTH = stage->stageWidth();
    STAGE_HEIGHT = stage->stageHeight();
    main->fps = static_cast<std::int32_t>(stage->frameRate());
    stage->setScaleMode(rt::StageScaleMode::SHOW_ALL);
    shown = stage->displayRect();
  }
  // The desktop build fits its window as a tall phone does: its screen is the stage's visible
  // display at one pixel per logical unit (whatever the window's size), so the headers and
  // footers make room for the banner below the game as they do on a phone. The ad stub and the
  // web views place themselves in those pixels.
  const bool desktop = corvalt::Device::isWindows();
  if (desktop) {
    STAGE_WIDTH = shown.width;
    STAGE_HEIGHT = shown.height;
  }
  screenResolutionX = desktop ? shown.width : rt::Capabilities::screenResolutionX();
  screenResolutionY = desktop ? shown.height : rt::Capabilities::screenResolutionY();
  const Fit f = fitScreen(screenResolutionX, screenResolutionY, corvalt::Device::hasDynamicIsland(),
                          main->displayHeightMax, Main::stageHeight, USE_FILL_BLACK);
  main->displayWidth = f.displayWidth;
  main->displayHeight = f.displayHeight;
  main->adjY = f.adjY;
  originalDisplayWidth = f.originalDisplayWidth;
  originalDisplayHeight = f.originalDisplayHeight;
  screenScale = f.screenScale;
  return f;
}

void MainShori::deactivate(bool fromSystem) {
  SystemBaseClass::onDeactivate();
  logDebug("_________________________ アプリ中断" + callText(fromSystem) +
           " _________________________");
  // Set before the check for an existing suspension. If the runtime has already suspended the
  // game, the program still takes the suspension over, and a runtime resume no longer ends it.
  if (fromSystem) chudanSystemFlg = true;
  if (!main) return;
  if (main->chudanFlg == 1) {
    logInfo("deactivate() @ すでに中断しているのでスキップ。");
    return;
  }
  main->chudanFlg = 1;
  if (corvalt::Device::isIos())
    rt::NativeApplication::nativeApplication().setSystemIdleMode(rt::SystemIdleMode::NORMAL);
  if (main->so) {
    addPlayTime();
    // Whole seconds, the unit in which checkReboot measures the absence.
    main->so->data.set("System.LastLaunch", std::floor(rt::nowEpochMs() / 1000));
    main->so->flush();
  }
  if (main->myClickManager) main->myClickManager->moveTimerStopAll();
  if (main->sceneController) main->sceneController->_chudan();
  if (main->soundMaster) {
    main->soundMaster->chudanBGM(true);
    main->soundMaster->chudanSEAll(true);
  }
  if (main->adManager) main->adManager->hideAllAds();
  if (analytics) analytics->onDeactivate();
  if (optIn) optIn->onDeactivate();
  if (tenjin) tenjin->onDeactivate();
  main->deactivateCallback();
  rt::SoundMixer::stopAll();
  // One stopAll does not cover sounds started later, so the guard repeats it from the run loop
  // until activate removes it.
  soundGuardOn();
  if (rt::Stage* stage = rt::Stage::current()) {
    // The rate must be read before it is set to 0, because activate restores it from main->fps. A
    // second pass would store 0 as the rate to restore; the chudanFlg check above prevents that.
    main->fps = static_cast<std::int32_t>(stage->frameRate());
    stage->setFrameRate(0);
  }
}

void MainShori::activate(bool fromSystem) {
  SystemBaseClass::onActivate();
  logDebug("_________________________ アプリ復帰" + callText(fromSystem) +
           " _________________________");
  // The runtime may report a resume while the program still holds its suspension; only a call with
  // fromSystem set gets past this point then.
  if (!fromSystem && chudanSystemFlg) {
    logInfo("activate() @ システム中断中なのでスキップ。");
    return;
  }
  if (!main) return;
  if (main->chudanFlg == 0) {
    logInfo("activate() @ 中断していないためスキップ。");
    return;
  }
  main->chudanFlg = 0;
  if (corvalt::Device::isIos())
    rt::NativeApplication::nativeApplication().setSystemIdleMode(rt::SystemIdleMode::KEEP_AWAKE);
  // Has to come before the sounds are replayed below, or the guard would stop them again on its
  // next call.
  soundGuardOff();
  if (rt::Stage* stage = rt::Stage::current()) stage->setFrameRate(main->fps);
  // Starts a new active period, so the time spent suspended is not counted as play time.
  activeStartMs = rt::nowEpochMs();
  main->activateCallback();
  if (optIn) optIn->onActivate();
  if (analytics) analytics->onActivate();
  if (tenjin) tenjin->onActivate();
  if (pushNotification) pushNotification->checkAuthStatusUpdate();
  if (notification) notification->cancelReservedNotifications();
  if (main->soundMaster) {
    main->soundMaster->rePlayBGM(true);
    main->soundMaster->rePlaySEAll(true);
  }
  if (main->adManager) {
    main->adManager->onActivate();
    main->adManager->unHideAllAds();
  }
  if (main->sceneController) main->sceneController->_active();
  // chudanSystemFlg is still set here when the program resumes, which makes both checkReboot and
  // showResumeAd decline. Clearing it any earlier would let a finished video ad or share sheet
  // lead to a reboot or another ad.
  if (checkReboot()) {
    reboot(main);
    return;
  }
  showResumeAd();
  if (fromSystem) chudanSystemFlg = false;
}

bool MainShori::checkReboot() {
  if (chudanSystemFlg || !main || !main->so) return false;
  const double now = std::floor(rt::nowEpochMs() / 1000);
  const double last = rt::toInt32(storedNumber(main->so->data.get("System.LastLaunch")));
  logDebug("checkReboot() @ Now: " + rt::numberToString(now));
  logDebug("checkReboot() @ LastLaunch: " + rt::numberToString(last));
  logDebug("checkReboot() @ 前回中断時からの経過秒数: " + rt::numberToString(now - last));
  // Without a stored suspension time there is no absence to measure, and the difference from 0
  // would look like a very long one.
  if (last == 0) return false;
  // The limit itself already counts as long enough: with rebootMinutes 30, 1799 seconds return
  // false and 1800 return true.
  if (now - last < static_cast<double>(main->rebootMinutes) * 60) return false;
  return true;
}

void MainShori::reboot(Main* application) {
  logDebug("_________________________ ゲーム再起動 _________________________");
  if (!application) return;
  application->rebootCallback();
  // Ends a program suspension that may still be marked, so later runtime resumes are not skipped.
  chudanSystemFlg = false;
  if (application->adManager) {
    application->adManager->closeAllAdsAndJisha();
    application->adManager->reset();
  }
  if (application->soundMaster) {
    application->soundMaster->stopBGM();
    application->soundMaster->stopSEAll();
  }
  if (application->sceneController)
    application->sceneController->toScene(application->titleSceneClass);
}

// Shows the still interstitial after a runtime resume, giving up at the first condition that
// fails. The opt-in chain must be complete, the resume setting on and an ad ready, and neither a
// full-screen house ad nor the loading curtain may be showing.
void MainShori::showResumeAd() {
  if (chudanSystemFlg || !main) return;
  AdManager* ads = main->adManager.get();
  if (!ads) return;
  if (!optIn || !optIn->optInCompleted()) return;
  if (!ads->getChudanFukkiOn()) return;
  if (!ads->isReadyInterAdRectan()) return;
  if (ads->isShownJishaZengamen()) return;
  if (main->sceneController && main->sceneController->loading->isShown()) return;
  logDebug("showInterAd() @ 中断復帰で静止インステ表示します。");
  ads->showInterAdMC(InterAdType::CHUDAN);
  if (main->sceneController) main->sceneController->blackObiDisplay();
}

// Adds the current active period to the stored total. The caller must have checked main->so.
// activeStartMs is not moved here, so a second call in the same period would count it twice;
// deactivate avoids this by returning early when already suspended.
void MainShori::addPlayTime() {
  const double now = rt::nowEpochMs();
  // If the clock was set back during the period, nothing is added, so the total cannot shrink.
  if (activeStartMs > now) return;
  const double before = storedNumber(main->so->data.get("System.PlayTimeSec"));
  // The sum is cut to whole seconds: 100 stored and a period of 7900 ms give 107.
  main->so->data.set("System.PlayTimeSec", rt::toInt32(before + (now - activeStartMs) / 1000));
}

void MainShori::exit() {
  logDebug("_________________________ アプリ終了 _________________________ ");
  // A close or a signal while running would otherwise lose the play time, the last launch and
  // the scene's save: suspend first.
  if (main && main->chudanFlg == 0) deactivate(false);
  SystemBaseClass::exit();
  if (Main* app = Main::getInstance()) {
    if (notification) notification->dispose();
    app->exitCallback();
  }
  rt::NativeApplication::nativeApplication().exit(0);
}

void MainShori::initAfterOptIn() {
  logInfo("initAfterOptIn() @ オプトイン完了後の初期化処理");
  if (!main) return;
  // On the desktop this runs inside the chain's construction: every other service exists.
  if (firebase) firebase->initialize();
  // Without the consent service this is false, so tracking is opted out.
  const bool consent = ump && ump->isConsentObtained();
  if (tenjin) tenjin->setOptInOut(consent);
  // An empty identifier is none: the ad SDK waits for a completion that brings one.
  const std::string id = idfa && idfa->idfa() ? *idfa->idfa() : std::string();
  if (main->adManager)
    main->adManager->setup(id.empty() ? std::nullopt : std::optional<std::string>(id),
                           ump && ump->canRequestAds());
}

void MainShori::soundGuardOn() {
  // Removes an earlier guard first, so at most one callback is registered and its id is not lost.
  soundGuardOff();
  soundGuardId = rt::RunLoop::current().addFrameCallback([] { rt::SoundMixer::stopAll(); });
}

void MainShori::soundGuardOff() {
  // The destructor also comes through here, possibly when the run loop no longer exists; current()
  // is therefore asked only after exists().
  if (soundGuardId != 0 && rt::RunLoop::exists())
    rt::RunLoop::current().removeFrameCallback(soundGuardId);
  soundGuardId = 0;
}

}  // namespace game
