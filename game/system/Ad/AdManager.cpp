/*
 * Decides when ads may appear and passes the work to AppLovinMax (banner, rectangle, videos) or to
 * the game's own clips (still interstitial, full-screen house ad and wall). Flags remember which
 * banner and rectangle are wanted, so hideAllAds can clear the screen and unHideAllAds can restore
 * it. A video request stores an event name and one callback; the finish methods count the view,
 * resume the game, send the event and then run the callback. A rewarded ad that is not loaded yet
 * waits behind an overlay, ended by a poll or a timeout.
 */
#include "game/system/Ad/AdManager.h"

#include "game/Appjisha.h"
#include "game/Main.h"
#include "game/Zengamen.h"
#include "game/corvalt/pop/DefaultVideoLoading.h"
#include "game/corvalt/utility/Device.h"
#include "game/system/Ad/AppLovinMax.h"
#include "game/system/Ad/InterAdMC.h"
#include "game/system/Ad/NativeWebViewPackage.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/MainShori.h"
#include "game/system/ServerAccess/ApiHelper.h"
#include "game/system/SysUtil.h"
#include "runtime/app/Date.h"
#include "runtime/assets/Library.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/stage/Timer.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

double nowMs() { return rt::Date::now().getTime(); }

// The manager the web views ask (the latest made).
AdManager* hookOwner = nullptr;

// Counters can come back from storage as a number or as text, so both 4 and "4" give 4. Other
// kinds of value give 0.
std::int32_t storedInt(const rt::Value& v) {
  if (v.isNumeric()) return rt::toInt32(v.toNumber());
  if (v.isString()) return rt::toInt32(rt::toNumber(v.toString()));
  return 0;
}

template <class T>
std::shared_ptr<T> fromLibrary(const char* symbol) {
  auto& lib = rt::Library::instance();
  // Binds the class only when the symbol has no binding yet, so one registered elsewhere stays in
  // force.
  if (!lib.isBound(symbol)) lib.bind<T>(symbol);
  return lib.create<T>(symbol);
}

}  // namespace

// --- modes and life cycle ---

AdManager::AdManager(std::string language, bool enableDebugLog,
                     std::shared_ptr<corvalt::IFLogger> logger)
    : SystemBaseClass("AdManager", enableDebugLog, logger), lang(std::move(language)) {
  // The intervals are measured from construction until the first ad, as if one had just ended.
  const double now = nowMs();
  lastCMTime = rt::toInt32(now / 1000);
  lastInterVideoAdTime = now;
  lastRewardedVideoAdTime = now;
  max_ = std::make_shared<AppLovinMax>(this, enableDebugLog, logger);
  mrecWidth = interMrecWidth = 0;
  mrecCenter = interMrecCenter = rt::Point{0, 0};
  checkSinsaMode();
  // Fires once per start; playRewardedAd resets and starts it for each wait.
  loadingTimeoutTimer = std::make_unique<rt::Timer>(LOADING_TIMEOUT_MS, 1);
  loadingTimeoutTimer->addEventListener(rt::TimerEvent::TIMER,
                                        [this](rt::Event&) { onLoadingTimeout(); });
  // The stock overlay speaks the game's one language ("ja").
  // Web views of house-ad banners stay out of sight while a full-screen ad covers the screen.
  hookOwner = this;
  // The hook goes through hookOwner instead of capturing this, so it follows the latest manager
  // and answers no when there is none.
  NativeWebViewPackage::isFullScreenAdShown = [] {
    return hookOwner && (hookOwner->isShownInterAdMC() || hookOwner->isShownJishaWall() ||
                         hookOwner->isShownJishaZengamen());
  };
  if (rt::Library::instance().hasSymbol("DefaultVideoLoading"))
    setVideoLoading(fromLibrary<corvalt::DefaultVideoLoading>("DefaultVideoLoading"));
}

AdManager::~AdManager() {
  // An older manager that is destroyed after a newer one was made must leave the newer one's hook
  // in place.
  if (hookOwner == this) {
    hookOwner = nullptr;
    NativeWebViewPackage::isFullScreenAdShown = nullptr;
  }
  loadingPoll.reset();
  if (sinsaApi_) sinsaApi_->dispose();
}

void AdManager::checkSinsaMode() {
  // The server is asked on iOS only; on other platforms no request is made.
  if (!corvalt::Device::isIos()) {
    logInfo("CheckSinsaMode() @ iOS ではないので審査モード OFF にします。");
    return;
  }
  sinsaApi_ = std::make_shared<ApiHelper>("SinsaCheckApi", isEnabledDebugLog, logger);
  sinsaApi_->successHandler = [this](const std::string& body) { sinsaApiSuccessHandler(body); };
  const std::string host = main ? main->domain : std::string();
  // A domain that already names its scheme is used as it stands, otherwise https is put in front.
  const std::string origin = host.find("://") == std::string::npos ? "https://" + host : host;
  sinsaApi_->setUrl(
      origin + "/api_v1/get_shinsei.php?app_id=" + std::to_string(main ? main->appID : 225), true,
      30, 30);
  sinsaApi_->sendRequest();
}

void AdManager::sinsaApiSuccessHandler(const std::string& body) {
  static const std::string key = "sinsei_v_no=";
  const auto at = body.find(key);
  if (at == std::string::npos) {
    logWarning("sinsaApiSuccessHandler() @ 受信データが不正です。");
    // A reply without the key switches the mode on, so an unreadable answer holds ads back.
    _isSinsaMode = true;
  } else {
    std::string version = body;
    // Cutting the key out leaves the version: "sinsei_v_no=3.1" becomes "3.1". The comparison is
    // of exact text, so anything else in the reply makes it unequal.
    version.erase(at, key.size());
    _isSinsaMode = version == MainShori::vNo;
  }
  logInfo(std::string("sinsaApiSuccessHandler() @ 審査モードは ") + (_isSinsaMode ? "ON" : "OFF") +
          " です。");
  // The reply arrives after startup, when the still interstitial may already exist with its
  // setting on.
  if ((_isSinsaMode || isNoAdMode()) && interAdMC_) interAdMC_->setHouchi(false);
  // This handler is called by the request object itself, so disposal is put off, and the lambda
  // keeps the object alive until then.
  if (auto api = std::move(sinsaApi_)) {
    api->successHandler = nullptr;
    rt::callLater(1, [api] { api->dispose(); });
  }
}

void AdManager::setup(const std::optional<std::string>& idfa, bool canRequestAds) {
  idfa_ = idfa;
  max_->setup(idfa, canRequestAds);
}

void AdManager::onActivate() {
  SystemBaseClass::onActivate();
  max_->onActivate();
}

void AdManager::onDeactivate() { SystemBaseClass::onDeactivate(); }

void AdManager::reset() {
  zengamenCnt = 0;
  resetInterAdCondition();
}

bool AdManager::isNoAdMode() const {
  // A value read back from the database comes as text.
  const rt::Value v = getFromDB(KEY_NO_ADS, false);
  // Text needs its own test: "true" and "1" mean on, while "0" means off.
  if (v.isString()) return v.toString() == "true" || storedInt(v) != 0;
  return v.toBoolean();
}

void AdManager::enableNoAdsMode() {
  logInfo("enableNoAdsMode() @ 広告非表示モード ON");
  setForDB(KEY_NO_ADS, true, true);
  // The close calls also clear the wanted flags, so a later unHideAllAds does not bring these ads
  // back.
  closeFooter();
  closeRectan();
  closeInterAdRectan();
  if (interAdMC_) interAdMC_->setHouchi(false);
}

void AdManager::disableNoAdsMode() {
  logInfo("disableNoAdsMode() @ 広告非表示モード OFF");
  setForDB(KEY_NO_ADS, false, true);
  unHideAllAds();
}

void AdManager::enableVideoAdSkipMode(bool enable) { _isVideoAdSkipMode = enable; }

void AdManager::enableAdFailureMode(bool enable) {
  _isAdFailureMode = enable;
  // Closing and showing again sends the footer through the mode check in showFooter. When failure
  // mode has just been switched on, the second call is refused and the footer stays closed.
  if (_isShownFooter) {
    closeFooter();
    showFooter();
  }
  if (_isShownMRec) {
    closeRectan();
    showRectan();
  }
}

// --- banner and rectangle ---

bool AdManager::isReadyFooter() const { return max_->isReadyBanner() && !_isAdFailureMode; }
// Failure mode reports the ad as not ready even when one is loaded.
bool AdManager::isReadyRectan() const { return max_->isReadyMRec() && !_isAdFailureMode; }

void AdManager::showFooter() {
  if (_isSinsaMode || isNoAdMode() || _isAdFailureMode) return;
  // The wish is recorded before the check below, so a footer asked for during the still
  // interstitial is shown by a later unHideAllAds.
  _isShownFooter = true;
  if (isShownInterAdMC()) {
    logDebug("showFooter() @ 静止インステ表示中なので表示スキップ。");
    return;
  }
  max_->showBanner();
}

void AdManager::closeFooter() {
  _isShownFooter = false;
  max_->hideBanner();
}

rt::Point AdManager::centreOf(const rt::DisplayObject* target, double& width) {
  const rt::Point origin = target->localToGlobal(rt::Point{0, 0});
  width = target->width();
  // The target's own origin is taken as its top left corner: an origin at (100, 200) with size 300
  // by 250 gives the centre (250, 325).
  return rt::Point{origin.x + target->width() / 2, origin.y + target->height() / 2};
}

void AdManager::placeMRecAtRectan() {
  max_->showMRec(mrecWidth, rt::toInt32(mrecCenter.x), rt::toInt32(mrecCenter.y));
}

void AdManager::placeMRecAtInter() {
  max_->showMRec(interMrecWidth, rt::toInt32(interMrecCenter.x), rt::toInt32(interMrecCenter.y));
}

void AdManager::showRectan(const rt::DisplayObject* target) {
  if (_isSinsaMode || isNoAdMode() || _isAdFailureMode) return;
  // Without a target the last centre and width are used again, which is how enableAdFailureMode
  // shows the rectangle anew.
  if (target) mrecCenter = centreOf(target, mrecWidth);
  _isShownMRec = true;
  placeMRecAtRectan();
}

void AdManager::closeRectan() {
  _isShownMRec = false;
  // There is one rectangle ad for two places. Closing it here hands it back to the interstitial if
  // that still wants it, and closeInterAdRectan does the same the other way round.
  if (isShownInterAdMRec)
    placeMRecAtInter();
  else
    max_->hideMRec();
}

void AdManager::showInterAdRectan(const rt::DisplayObject* target) {
  if (_isSinsaMode || isNoAdMode() || _isAdFailureMode) return;
  if (target) interMrecCenter = centreOf(target, interMrecWidth);
  isShownInterAdMRec = true;
  placeMRecAtInter();
}

void AdManager::closeInterAdRectan() {
  isShownInterAdMRec = false;
  if (_isShownMRec)
    placeMRecAtRectan();
  else
    max_->hideMRec();
}

void AdManager::hideAllAds() {
  // The flags are left alone on purpose, as unHideAllAds reads them to know what to restore.
  max_->hideBanner();
  max_->hideMRec();
}

void AdManager::unHideAllAds() {
  // The interstitial's rectangle comes first, and the footer stays hidden while it is wanted.
  if (isShownInterAdMRec) {
    placeMRecAtInter();
    return;
  }
  if (_isShownFooter) max_->showBanner();
  if (_isShownMRec) placeMRecAtRectan();
}

void AdManager::closeAllAdsAndJisha() {
  // House ads are closed first because their stop callbacks run unHideAllAds, which could put the
  // footer and rectangle back after they had been closed.
  closeJishaZengamen();
  closeJishaWall();
  closeInterAdMC();
  closeFooter();
  closeRectan();
}

// --- still interstitial ---

void AdManager::useInterAdMC(InterCallback start, InterCallback end) {
  // Calling this again replaces the callbacks and keeps the existing clip.
  interStartCallback = std::move(start);
  interEndCallback = std::move(end);
  if (!interAdMC_) {
    if (!rt::Library::instance().hasSymbol("InterAdMC")) {
      logError("useInterAdMC() @ ライブラリに InterAdMC がありません。");
      return;
    }
    interAdMC_ = fromLibrary<InterAdMC>("InterAdMC");
  }
  // The bottom child of the application object until it shows.
  if (main && !interAdMC_->parent()) main->addChildAt(interAdMC_, 0);
}

bool AdManager::isShownInterAdMC() const { return interAdMC_ && interAdMC_->isShown(); }

bool AdManager::showInterAdMC(const std::string& kind) {
  // The result tells the caller whether the clip was asked to show; false means no clip or a mode
  // without ads.
  if (!interAdMC_ || _isSinsaMode || isNoAdMode()) return false;
  interAdMC_->show(kind);
  return true;
}

void AdManager::closeInterAdMC() {
  if (isShownInterAdMC()) interAdMC_->close();
}

void AdManager::keepTopInterAdMC() {
  if (interAdMC_) interAdMC_->keepTop();
}

void AdManager::setHouchiOn(bool on, std::int32_t sec) {
  if (interAdMC_) interAdMC_->setHouchi(on, sec);
}

bool AdManager::getHouchiOn() const { return interAdMC_ && interAdMC_->isEnabledHouchi(); }

void AdManager::setChudanFukkiOn(bool on) {
  if (interAdMC_) interAdMC_->setChudanFukki(on);
}

bool AdManager::getChudanFukkiOn() const {
  return interAdMC_ && interAdMC_->isEnabledChudanFukki();
}

void AdManager::callInterAdStartCallback(bool isVideo, const std::string& kind) {
  // Kept so that the end callback reports the same pair as the start callback.
  interIsVideo = isVideo;
  interKind = kind;
  if (interStartCallback) interStartCallback(isVideo, kind);
}

void AdManager::callInterAdEndCallback() {
  // "null" is passed as the kind when no start was recorded since the last end.
  if (interEndCallback) interEndCallback(interIsVideo, interKind.value_or("null"));
  interKind.reset();
}

void AdManager::resetInterAdCondition() {
  sceneChangeCount = 0;
  lastCMTime = rt::toInt32(nowMs() / 1000);
  if (interAdMC_) interAdMC_->resetHouchiTime();
  logInfo("resetInterAdCondition() @ インステ条件をリセットしました。");
}

// Both times are cut to whole seconds before subtracting, so going from 10.9 s to 11.1 s already
// counts as 1.
std::int32_t AdManager::getLastInterSec() const { return rt::toInt32(nowMs() / 1000) - lastCMTime; }

// --- videos ---

bool AdManager::isReadyInterstitial() { return max_->isReadyInterstitial(); }
bool AdManager::isReadyRewardedAd() { return max_->isReadyRewardedAd(); }
bool AdManager::isPlayingVideoAd() const { return max_->isPlayingVideoAd(); }

void AdManager::playInterstitial(const std::string& name, Result callback,
                                 const std::string& kind) {
  logInfo("playInterstitial() @ インステ再生開始。Event:" + name);
  eventName = name;
  videoCallback = std::move(callback);
  // Skip mode reports a finished view without playing anything, so the count, the event and the
  // callback work as after a real ad. It is tested before failure mode and wins when both are on.
  if (_isVideoAdSkipMode) return finishedInterstitialCallback(VideoAdResult::FINISHED);
  if (_isAdFailureMode || !max_->isReadyInterstitial())
    return finishedInterstitialCallback(VideoAdResult::FAILED);
  // Runs only when a video is really about to play; skipped and failed requests do not reach it.
  callInterAdStartCallback(true, kind);
  max_->playInterstitial();
}

void AdManager::playRewardedAd(const std::string& name, Result callback) {
  logInfo("playRewardedAd() @ リワード再生開始。Event:" + name);
  eventName = name;
  videoCallback = std::move(callback);
  if (_isVideoAdSkipMode) return finishedRewardedAdCallback(VideoAdResult::FINISHED);
  if (_isAdFailureMode) return finishedRewardedAdCallback(VideoAdResult::FAILED);
  if (max_->isReadyRewardedAd()) {
    max_->playRewardedAd();
    return;
  }
  // Nothing is loaded yet, so the request waits. It ends in one of three ways: the ad loads and
  // plays, the player cancels, or the timer runs out.
  if (videoLoadingPop) {
    // The overlay may have been set while main was not there, so it is attached here if needed.
    if (main && videoLoadingPop->parent() != main) main->addChild(videoLoadingPop);
    videoLoadingPop->show();
  }
  loadingTimeoutTimer->reset();
  loadingTimeoutTimer->start();
  startLoadingPoll();
}

void AdManager::startLoadingPoll() {
  // The poll starts with the next frame, not the one running now.
  loadingPollFirstFrame = true;
  loadingPoll.start([this] { onCheckLoadedVideo(); });
}

void AdManager::stopLoadingPoll() { loadingPoll.reset(); }

void AdManager::onCheckLoadedVideo() {
  if (loadingPollFirstFrame) {
    loadingPollFirstFrame = false;
    return;
  }
  // Cancel is tested before readiness, so an ad that loads in the same frame does not start after
  // the player gave up.
  if (videoLoadingPop && videoLoadingPop->isCancel()) {
    videoLoadingPop->close();
    loadingTimeoutTimer->reset();
    stopLoadingPoll();
    logDebug("onCheckLoadedVideo() @ ユーザーによってキャンセルされた。");
    // The callback is moved to a local first, so it can ask for another ad and store a new
    // callback without the two mixing.
    if (auto cb = std::move(videoCallback)) cb(VideoAdResult::CANCELED);
    return;
  }
  if (max_->isReadyRewardedAd()) {
    // The timer is stopped before playback, otherwise it could fire during the ad. The callback
    // stays stored for finishedRewardedAdCallback.
    loadingTimeoutTimer->reset();
    if (videoLoadingPop) videoLoadingPop->close();
    stopLoadingPoll();
    max_->playRewardedAd();
  }
}

void AdManager::onLoadingTimeout() {
  loadingTimeoutTimer->reset();
  // Without a running poll the wait is already over, and a late timer event must not report a
  // second result.
  if (!loadingPoll.active()) return;
  if (videoLoadingPop) videoLoadingPop->close();
  stopLoadingPoll();
  if (auto cb = std::move(videoCallback)) cb(VideoAdResult::TIMEOUT);
}

void AdManager::willPlayInterstitialCallback() {
  logInfo("-------------------- VIDEO AD START --------------------");
  closeJishaZengamen();
  closeJishaWall();
  closeInterAdMC();
  // Marks that the game was really suspended, so that only then resumeAfterVideo activates it
  // again.
  suspendedForVideo = true;
  if (MainShori* shori = MainShori::instance()) shori->deactivate(true);
}

void AdManager::willPlayRewardedAdCallback() { willPlayInterstitialCallback(); }

void AdManager::resumeAfterVideo() {
  // Skipped and failed requests end up here without a suspension, and a second call after one
  // video does nothing.
  if (!suspendedForVideo) return;
  suspendedForVideo = false;
  logInfo("-------------------- VIDEO AD END --------------------");
  if (MainShori* shori = MainShori::instance()) shori->activate(true);
}

void AdManager::sendEvent(const std::string& name) {
  if (main) SysUtil::sendEvent(name);
}

void AdManager::addCount(const char* key) { setForDB(key, storedInt(getFromDB(key, 0)) + 1); }

void AdManager::finishedInterstitialCallback(const std::string& result) {
  logInfo("finishedInterstitialCallback() @ インステ終了。Result: " + result);
  // A cancelled interstitial still counts as a view, unlike a cancelled rewarded ad.
  const bool counted = result == VideoAdResult::FINISHED || result == VideoAdResult::CANCELED;
  if (counted) {
    lastInterVideoAdTime = nowMs();
    addCount(KEY_IS_COUNT);
  }
  // The game is active again before the event is sent and the callback runs, so the callback can
  // work with a running game.
  resumeAfterVideo();
  if (eventName && counted) sendEvent("IS-" + *eventName);
  // Cleared before the callback, which may start another ad with its own name.
  eventName.reset();
  if (auto cb = std::move(videoCallback)) cb(result);
}

void AdManager::finishedRewardedAdCallback(const std::string& result) {
  logInfo("finishedRewardedAdCallback() @ リワード終了。Result: " + result);
  // Only a full view counts, restarts the interval and sends the event; the callback receives the
  // result in every case.
  const bool finished = result == VideoAdResult::FINISHED;
  if (finished) {
    lastRewardedVideoAdTime = nowMs();
    addCount(KEY_RV_COUNT);
  }
  resumeAfterVideo();
  if (eventName && finished) sendEvent("RV-" + *eventName);
  eventName.reset();
  if (auto cb = std::move(videoCallback)) cb(result);
}

void AdManager::tapVideoAdCallback() {
  logInfo("-------------------- VIDEO AD TAP --------------------");
}

std::int32_t AdManager::getLastInterVideoSec() const {
  // The difference is taken in milliseconds and then cut, so 1900 ms gives 1.
  return rt::toInt32((nowMs() - lastInterVideoAdTime) / 1000);
}

std::int32_t AdManager::getLastRewardVideoSec() const {
  return rt::toInt32((nowMs() - lastRewardedVideoAdTime) / 1000);
}

std::int32_t AdManager::getInterstitialViewsCount() const {
  return storedInt(getFromDB(KEY_IS_COUNT, 0));
}

std::int32_t AdManager::getRewardedAdViewsCount() const {
  return storedInt(getFromDB(KEY_RV_COUNT, 0));
}

void AdManager::resetInterstitialViewsCount() { setForDB(KEY_IS_COUNT, 0); }
void AdManager::resetRewardedAdViewsCount() { setForDB(KEY_RV_COUNT, 0); }

void AdManager::setVideoLoading(std::shared_ptr<corvalt::BaseVideoLoading> overlay) {
  // The previous overlay is taken off the display before its pointer is replaced, so it does not
  // stay on screen.
  if (videoLoadingPop && videoLoadingPop->parent())
    videoLoadingPop->parent()->removeChild(videoLoadingPop.get());
  videoLoadingPop = std::move(overlay);
  if (videoLoadingPop && main) main->addChild(videoLoadingPop);
}

void AdManager::setInterstitialLoadCallback(std::function<void(bool)> callback) {
  max_->interstitialLoadedCallback = std::move(callback);
}

void AdManager::setRewardedAdLoadCallback(std::function<void(bool)> callback) {
  max_->rewardedAdLoadedCallback = std::move(callback);
}

void AdManager::showVideoAdDebugger() { max_->showDebugger(); }
void AdManager::enableDebugMode(bool enable) { max_->setCreativeDebuggerEnabled(enable); }

// --- house ads ---

void AdManager::createZengamen() {
  // Made anew after each close, since closeJishaZengamen gives the clip up; the alpha is therefore
  // kept in the manager.
  zengamen_ = fromLibrary<Zengamen>("Zengamen");
  zengamen_->setup(main, main ? main->domain : std::string(), main ? main->appID : 225,
                   MainShori::vNo, lang);
  zengamen_->set_alpha(zengamenAlpha);
  zengamen_->setStopCallback([this](std::int32_t flg) { jishaZengamenClosedCallback(flg); });
}

void AdManager::useJishaZengamen(double alpha) {
  zengamenEnabled = true;
  zengamenAlpha = alpha;
  // The clip is made at its first show; it stays parked off the display until then anyway.
  if (zengamen_) zengamen_->set_alpha(alpha);
}

bool AdManager::isShownJishaZengamen() const { return zengamen_ && zengamen_->isStart(); }

void AdManager::showJishaZengamen() {
  if (!zengamenEnabled) {
    logDebug("showJishaZengamen() @ 自社全画面は有効化されていません。");
    return;
  }
  if (!zengamen_) createZengamen();
  closeInterAdMC();
  closeJishaWall();
  // Comes after the wall is closed, because the wall's stop callback brings the other ads back.
  hideAllAds();
  ++zengamenCnt;
  zengamen_->_start();
}

void AdManager::closeJishaZengamen() {
  if (!zengamen_) {
    logDebug("closeJishaZengamen() @ 自社全画面は作成されていません。");
    return;
  }
  // The member is emptied before the stop call, so code reached from the stop callback already
  // sees no full-screen ad and cannot close it twice.
  auto clip = std::move(zengamen_);
  zengamen_.reset();
  if (clip->isStart()) clip->call_zengamen_stop(0);
  if (clip->parent()) clip->parent()->removeChild(clip.get());
  clip->releaseView();
}

void AdManager::useJishaWall(const std::string& background, const std::string& close,
                             const std::string& title) {
  // Only the names are stored; the bitmaps are looked up when the wall is first shown.
  wallEnabled = true;
  wallBackground = background;
  wallClose = close;
  wallTitle = title;
}

bool AdManager::isShownJishaWall() const { return appjisha_ && appjisha_->isStart(); }

void AdManager::showJishaWall() {
  if (!wallEnabled) {
    logDebug("showJishaWall() @ 自社ウォールは作成されていません。");
    return;
  }
  if (!appjisha_) {
    auto& lib = rt::Library::instance();
    appjisha_ = fromLibrary<Appjisha>("Appjisha");
    appjisha_->setup(main, main ? main->domain : std::string(), main ? main->appID : 225,
                     MainShori::vNo, 1, lib.bitmap(wallBackground), lib.bitmap(wallClose),
                     lib.bitmap(wallTitle), lang);
    appjisha_->setStopCallback([this](std::int32_t flg) { jishaWallClosedCallback(flg); });
  }
  closeInterAdMC();
  closeJishaZengamen();
  // As in showJishaZengamen, the ads are hidden last, after the other house ad's stop callback has
  // had its chance to restore them.
  hideAllAds();
  appjisha_->_start();
}

void AdManager::closeJishaWall() {
  if (!appjisha_) {
    logDebug("closeJishaWall() @ 自社ウォールは作成されていません。");
    return;
  }
  // Same order as in closeJishaZengamen: give up the member, stop, take off the display, then
  // release the view.
  auto clip = std::move(appjisha_);
  appjisha_.reset();
  if (clip->isStart()) clip->call_stop(0);
  if (clip->parent()) clip->parent()->removeChild(clip.get());
  clip->releaseView();
}

// The house ad covered the banner and rectangle through hideAllAds, so its end restores whichever
// are still wanted.
void AdManager::jishaZengamenClosedCallback(std::int32_t) { unHideAllAds(); }
void AdManager::jishaWallClosedCallback(std::int32_t) { unHideAllAds(); }

// --- older names ---

void AdManager::_adStopAll() {
  logWarning("_adStopAll() @ 古い広告ストップオールが呼ばれた。");
  closeAllAdsAndJisha();
}

void AdManager::_adActiveAll() {
  logWarning("_adActiveAll() @ 古い広告復帰オールが呼ばれた。");
  unHideAllAds();
}

void AdManager::_adChudanAll() {
  logWarning("_adChudanAll() @ 古い広告中断オールが呼ばれた。");
  hideAllAds();
}

void AdManager::_adReloadAll() {
  logWarning("_adReloadAll() @ 古い広告リロードオールが呼ばれた。");
}

}  // namespace game
