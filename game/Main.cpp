/*
 * Builds the managers, loads the data files and then answers callbacks for the rest of the run.
 * The constructor does the building, while constructed() attaches the error screen, because self()
 * is needed for that. Loading ends in fileLoadCompletionCallback, which either switches to the
 * title scene or shows a fatal error. The first writes to the save store are held in one group
 * whose closing function sits in startUpWritesEnd; several paths call endStartUpWrites, and the
 * first one closes it. The Back key passes through the ads before it reaches the scene.
 */
#include "game/Main.h"

#include <cstdlib>

#include "game/CookingScene.h"
#include "game/MainScene.h"
#include "game/MiniGameScene.h"
#include "game/SelectScene.h"
#include "game/Tables.h"
#include "game/TitleScene.h"
#include "game/clips/challenge/registerBonusClips.h"
#include "game/clips/develop/registerCookingClips.h"
#include "game/clips/game/registerMiniGameClips.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/clips/registerMainSceneClips.h"
#include "game/clips/story/registerStoryClips.h"
#include "game/corvalt/core/Log.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ButtonManager.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/lib/SoundDG.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/MainShori.h"
#include "game/system/MyAnalytics.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyDB.h"
#include "game/system/MySqlLite.h"
#include "game/system/SaveErrorScreen.h"
#include "game/system/SceneController.h"
#include "game/system/ServerAccess/ServerAccessEvent.h"
#include "game/system/Utils/TextFileManager.h"
#include "game/system/registerShellClips.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/value/Language.h"

namespace game {
namespace {
// Does not own the object. The first Main sets it and only that same Main clears it, so destroying
// a second one leaves it alone.
Main* instance_ = nullptr;
const char* const kName = "Main";

// A stored value as a whole number (the store gives numbers back as their text).
std::int32_t storedInt(const rt::Value* v) { return v ? v->toInt32() : 0; }
}  // namespace

// A variable that is not set leaves the field empty. One that is set to an empty text also gives
// an empty field, so both cases look the same to startUp.
Main::Settings Main::Settings::fromEnvironment() {
  Settings s;
  if (const char* host = std::getenv("TOFFIL_GAME_SERVER")) s.domain = host;
  if (const char* host = std::getenv("TOFFIL_API_SERVER")) s.apiServer = host;
  if (const char* key = std::getenv("TOFFIL_API_KEY")) s.apiKey = key;
  return s;
}

Main::Main() : Main(Settings::fromEnvironment()) {}

Main::Main(Settings settings) {
  // A second object stops here with its managers null. A holder-only object gets past this line
  // and is registered, but skips startUp, so callers of getInstance() must allow for null
  // managers.
  if (instance_) return;
  instance_ = this;
  if (settings.startUp) startUp(std::move(settings));
}

Main::~Main() {
  // Closes the group of writes while the members are still alive, then takes the key handler off
  // the stage, since that handler captures this.
  endStartUpWrites();
  KeyDownEventDisable();
  if (instance_ == this) instance_ = nullptr;
}

Main* Main::getInstance() { return instance_; }

void Main::startUp(Settings settings) {
  domain = settings.domain;
  // With domain "a" and no apiServer both hosts are "a"; a given apiServer is kept as it is.
  apiServer = settings.apiServer.empty() ? settings.domain : settings.apiServer;
  apiKey = settings.apiKey;
  DEBUG_MODE = settings.debug;
  registerShellClips(rt::Library::instance());
  registerMainSceneClips(rt::Library::instance());
  registerMiniGameClips(rt::Library::instance());
  registerCookingClips(rt::Library::instance());
  registerGachaClips(rt::Library::instance());
  registerStoryClips(rt::Library::instance());
  registerBonusClips(rt::Library::instance());
  mainShori = std::make_shared<MainShori>();
  myDB = std::make_shared<MyDB>();

  // The start-up's own writes (the save table, the migration, the event-user mark, the first-run
  // keys) and the install ping's answer are one step: they commit together once the ping has
  // been answered or has failed, so a first launch waits on the disk once for them, reached
  // server or not. The first scene's construction, a suspension and the exit end the step at
  // the latest, so the title's switch copies the backup and nothing the player does waits on
  // the network to be kept. A crash before that leaves the save as it was, and the next start
  // writes the same keys again.
  auto startUpWrites = std::make_shared<OneSQL::Group>();
  // The lambda shares ownership of the group, which keeps it open after startUp returns. Dropping
  // the lambda in endStartUpWrites releases that share.
  startUpWritesEnd = [startUpWrites] { startUpWrites->end(); };

  // The save store, with its error screen attached.
  so = settings.openStore ? settings.openStore(appPrefix) : MySqlLite::getLocal(appPrefix);
  // The store's error screen is attached as soon as the object can hand itself out (a screen
  // that became due while the store opened shows then).
  attachErrorScreen = true;

  mainShori->init("ja", false);
  KeyDownEventEnable();

  // adManager may be null, so the ad set-up is optional here, and the later uses in keyDown and
  // interAdCheckCallback test it again.
  if (adManager) {
    adManager->useJishaZengamen(0.6);
    adManager->useJishaWall("JishaHaikei", "JishaCloseBtn", "JishaTitle");
    adManager->useInterAdMC(
        [this](bool video, const std::string& kind) { interAdStartCallback(video, kind); },
        [this](bool video, const std::string& kind) { interAdEndCallback(video, kind); });
    adManager->setHouchiOn(true);
    adManager->setChudanFukkiOn(true);
  }

  // The game-server client, and its clock's notices.
  serverAccess = std::make_shared<MyServerAccessManager>(DEBUG_MODE);
  // sceneController is built further down and is still null when this is set, so the test has to
  // happen at the time of the call.
  serverAccess->gotoTitleScene = [this] {
    if (sceneController) sceneController->toScene(titleSceneClass);
  };
  mainShori->analytics = std::make_shared<MyAnalytics>(DEBUG_MODE);

  // An event of another type is passed on as an empty text instead of being dropped.
  serverAccess->addEventListener(ServerAccessEvent::ServerTimeUpdated, [this](rt::Event& e) {
    auto* ev = dynamic_cast<ServerAccessEvent*>(&e);
    serverTimeUpdatedCallback(ev ? ev->data : std::string());
  });

  sceneController = std::make_shared<SceneController>(
      this, [this](const std::string& before, const std::string& next) {
        return interAdCheckCallback(before, next);
      });
  sceneController->set_fps_ok_per(80);
  sceneController->set_fps_ok_sec(1);
  // The names are keys: titleSceneClass has to match one of them, and interAdCheckCallback
  // compares against the same spellings. Renaming a scene means changing all of these places.
  sceneController->registScence({"TitleScene", [] { return TitleScene::create(); }});
  sceneController->registScence({"MainScene", [] { return MainScene::create(); }});
  sceneController->registScence({"MiniGameScene", [] { return MiniGameScene::create(); }});
  sceneController->registScence({"CookingScene", [] { return CookingScene::create(); }});
  sceneController->registScence({"SelectScene", [] { return SelectScene::create(); }});
  for (auto& scene : settings.scenes) sceneController->registScence(std::move(scene));

  myClickManager = std::make_shared<MyClickManager>(-0.3);
  pro = std::make_shared<Pro>(this);
  soundMaster = std::make_shared<SoundMaster>(this);
  SoundDG::regist();
  soundMaster->muteSet();
  soundMaster->initMasterVolume();
  bitmapDataMaster = std::make_shared<BitmapDataMaster>(this);
  buttonManager = std::make_shared<ButtonManager>();
  mcInBmpDisposer = std::make_shared<McInBmpDisposer>();
  // Has to exist before the files are loaded, because the completion callback feeds it.
  dataTables = std::make_shared<Tables>();

  // Runs before the install ping so that these keys are written while the start-up group is still
  // open.
  firstRunKeys();
  // Set before _install so that a result arriving during that call still ends the group.
  myDB->onSettled = [this] { endStartUpWrites(); };
  myDB->_install(so);
  // With no request under way there is no answer to wait for, so the group ends now. If onSettled
  // has already ended it, this call does nothing.
  if (!myDB->isInFlight()) endStartUpWrites();

  textFileManager = std::make_shared<TextFileManager>("textfile/");
  // The percentage is whole-number division: 5 of 12 files logs 41%.
  textFileManager->setProgressCallback([](std::int32_t total, std::int32_t loaded) {
    corvalt::Log::logInfo(kName, "ファイルロード状況: " + std::to_string(loaded) + "/" +
                                     std::to_string(total) + " (" +
                                     std::to_string(loaded * 100 / total) + "%)");
  });
  // Both callbacks are in place before load() starts, so no notice from it can be missed.
  textFileManager->setCompletionCallback(
      [this](const std::vector<TextFileManager::TextFilePair>& files) {
        fileLoadCompletionCallback(files);
      });
  textFileManager->load(Tables::DATA_FILE_NAMES);

  sceneController->onetime_set_fps_ok_per(60);

  if (DEBUG_MODE) {
    if (adManager) adManager->enableVideoAdSkipMode();
    // The balance debugger is left out only when a status manager exists and reports
    // isDougaMaking; without a status manager it is used.
    if (!(pro->statusManager && pro->statusManager->isDougaMaking)) Debug::useBalanceDebugger();
  }
  // The root's 3D perspective has nothing to act on: the runtime draws in two dimensions.
}

void Main::constructed() {
  rt::Sprite::constructed();
  // Only startUp sets this flag, so a holder-only or second object gets no error screen. Clearing
  // it keeps a repeated call from making another screen.
  if (!attachErrorScreen) return;
  attachErrorScreen = false;
  SaveErrorScreen::Host host;
  host.root = std::static_pointer_cast<rt::DisplayObjectContainer>(self());
  host.displayWidth = [this] { return static_cast<double>(displayWidth); };
  host.displayHeight = [this] { return static_cast<double>(displayHeight); };
  host.suspended = [this] { return chudanFlg == 1; };
  errorScreen = rt::make<SaveErrorScreen>(host);
  // Only the SQLite store has a oneSQL to hand the screen to; a store from openStore may be of
  // another type.
  if (auto sql = std::dynamic_pointer_cast<MySqlLite>(so)) sql->oneSQL->setErrorView(errorScreen);
  // Shows the message showFatalError kept while there was no screen.
  if (!pendingError.empty()) errorScreen->show(pendingError, "", nullptr);
}

// A nonzero ini marks a save that already has these keys. If ini is missing or 0, all five are
// written, so op, ed, review and soundNg go back to 0 in that case. The single flush comes after
// the last key.
void Main::firstRunKeys() {
  if (!so) return;
  const rt::Value* ini = so->data.get("ini");
  if (ini && storedInt(ini) != 0) return;
  so->data.set("ini", 1);
  so->data.set("op", 0);
  so->data.set("ed", 0);
  so->data.set("review", 0);
  so->data.set("soundNg", 0);
  so->flush();
}

void Main::fileLoadCompletionCallback(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& files) {
  corvalt::Log::logInfo(kName, "全てのファイルのロードが完了した。");
  std::vector<std::pair<std::string, std::string>> arrived;
  // Files without a text are left out of what the tables receive. A file that was read but is
  // empty still has a text and is passed on.
  for (const auto& [name, text] : files)
    if (text) arrived.emplace_back(name, *text);
  const DataFileReport& report = dataTables->feed(arrived);
  if (textFileManager) {
    textFileManager->dispose();
    textFileManager.reset();
  }
  // A missing or unreadable file would otherwise leave the player on an empty stage.
  if (report.hasFatal()) {
    // This path returns without a scene switch, so the group is ended here and the first-run keys
    // do not wait behind the error screen.
    endStartUpWrites();
    showFatalError(dataTables->errorScreenMessage());
    return;
  }
  sceneController->toScene(titleSceneClass);
}

void Main::endStartUpWrites() {
  // The member is emptied before the function runs, so a second call, even one made from inside
  // end(), finds nothing to do.
  if (auto end = std::exchange(startUpWritesEnd, nullptr)) end();
}

// Takes the first route available: the SQLite store's own display, then the error screen, and
// before constructed() has run, pendingError. That field holds one message, so a later one
// replaces an earlier one.
void Main::showFatalError(const std::string& message) {
  if (auto sql = std::dynamic_pointer_cast<MySqlLite>(so)) {
    sql->oneSQL->disp_err_pop(message);
    return;
  }
  if (errorScreen)
    errorScreen->show(message, "", nullptr);
  else
    pendingError = message;
}

void Main::KeyDownEventEnable() {
  rt::Stage* stage = rt::Stage::current();
  // Registers once: a handler on a stage that still exists is kept, so repeated calls do not stack
  // handlers. If that stage is gone, the old id is worthless and a new handler is added.
  if (!stage || (keyDownId != 0 && !keyStage.expired())) return;
  keyDownId = stage->addEventListener(rt::KeyboardEvent::KEY_DOWN,
                                      [this](rt::Event& event) { keyDown(event); });
  // Held weakly, so the handler's record does not keep the stage alive.
  keyStage = stage->self();
}

void Main::KeyDownEventDisable() {
  if (keyDownId == 0) return;
  // When the stage no longer exists there is nothing to remove, and only the record is cleared.
  if (auto stage = keyStage.lock())
    stage->removeEventListener(rt::KeyboardEvent::KEY_DOWN, keyDownId);
  keyDownId = 0;
  keyStage.reset();
}

void Main::keyDown(rt::Event& event) {
  // Applies to every key that arrives here, not just Back and Escape, because it comes before the
  // key is tested.
  event.preventDefault();
  auto* key = dynamic_cast<rt::KeyboardEvent*>(&event);
  if (!key || (key->keyCode != rt::Keyboard::BACK && key->keyCode != rt::Keyboard::ESCAPE)) return;
  // One press closes one layer. A full-screen house ad, an interstitial and the app wall are tried
  // in that order, and each uses up the key, so the scene below does not react to the same press.
  if (AdManager* ads = adManager.get()) {
    if (ads->isShownJishaZengamen()) {
      ads->closeJishaZengamen();
      return;
    }
    if (ads->isShownInterAdMC()) {
      ads->closeInterAdMC();
      return;
    }
    if (ads->isShownJishaWall()) {
      ads->closeJishaWall();
      return;
    }
    // Unlike the ads above, this one does not use up the key: the press closes it and still
    // reaches the scene.
    if (ads->isShownRectan()) ads->closeRectan();
  }
  // An empty start class means no scene has been set to receive the key.
  if (!sceneController || sceneController->getStartClass().empty()) return;
  if (auto scene = sceneController->getStartScene()) scene->onBackKey();
}

// Logs the counters, then refuses on the first rule that matches. TitleScene and SelectScene block
// an ad in both directions, while CookingScene and MiniGameScene block it only on the way in. So
// MainScene to CookingScene gives false, and CookingScene to MainScene gives true unless the
// status manager's guard is on.
bool Main::interAdCheckCallback(const std::string& before, const std::string& next) {
  const AdManager* ads = adManager.get();
  corvalt::Log::logInfo(kName, "************** interAdCheckCallback ***************");
  corvalt::Log::logInfo(kName, "前のシーン: " + (before.empty() ? std::string("null") : before));
  corvalt::Log::logInfo(kName, "次のシーン: " + next);
  corvalt::Log::logInfo(kName, "前回インステ表示してからのシーンチェンジ数: " +
                                   std::to_string(ads ? ads->getLastInterChangeCnt() : 0));
  corvalt::Log::logInfo(kName, "前回インステ表示してから経過した秒数: " +
                                   std::to_string(ads ? ads->getLastInterSec() : 0));
  corvalt::Log::logInfo(kName, "前回リワード表示してから経過した秒数: " +
                                   std::to_string(ads ? ads->getLastRewardVideoSec() : 0));
  if (!ads || ads->isVideoAdSkipMode()) return false;
  if (before.empty()) return false;
  if (before == "TitleScene" || next == "TitleScene") return false;
  if (before == "SelectScene" || next == "SelectScene") return false;
  if (next == "CookingScene") return false;
  if (next == "MiniGameScene") return false;
  if (pro && pro->statusManager && pro->statusManager->isGuardInterStatial()) return false;
  return true;
}

// Does nothing if the handler is still on its stage, so it can run after every switch.
void Main::switchEnded() { KeyDownEventEnable(); }

void Main::appStartCallback() {
  corvalt::Log::logInfo(kName, "appStartCallback() @ アプリ起動。");
  // The first switch copies the backup once the title is built, and none is taken while the
  // start-up's writes are still open.
  endStartUpWrites();
}

void Main::activateCallback() {
  corvalt::Log::logInfo(kName, "activateCallback() @ アプリ復帰。");
  // The client is null in a holder-only object.
  if (serverAccess) serverAccess->getTimeApiRequest();
}

void Main::deactivateCallback() {
  corvalt::Log::logInfo(kName, "deactivateCallback() @ アプリ中断。");
  // The suspension's save must reach the disk before the app may be killed.
  endStartUpWrites();
}

void Main::exitCallback() {
  corvalt::Log::logInfo(kName, "exitCallback() @ アプリ終了。");
  endStartUpWrites();
}

// Changes only these two fields of pro. interAdCheckCallback does not read them itself; it asks
// the status manager.
void Main::rebootCallback() {
  corvalt::Log::logInfo(kName, "rebootCallback() @ ゲーム再起動。");
  if (pro) {
    pro->isFinishedFirstTimeInterstitial = true;
    pro->isGurdInterStatial = false;
  }
}

// Only logs, as does interAdEndCallback; nothing in the game is paused or resumed here.
void Main::interAdStartCallback(bool isVideoAd, const std::string& kind) {
  corvalt::Log::logInfo(kName, std::string("interAdStartCallback() @ ") +
                                   (isVideoAd ? "動画" : "静止") + "インステ開始。 区分: " + kind);
}

void Main::interAdEndCallback(bool isVideoAd, const std::string& kind) {
  corvalt::Log::logInfo(kName, std::string("interAdEndCallback() @ ") +
                                   (isVideoAd ? "動画" : "静止") + "インステ終了。 区分: " + kind);
}

// Only logs; the text is empty when the event carried no ServerAccessEvent.
void Main::serverTimeUpdatedCallback(const std::string& serverTimeText) {
  corvalt::Log::logInfo(kName, "serverTimeUpdatedCallback() @ サーバー時刻更新: " + serverTimeText);
}

}  // namespace game
