/*
 * Connects the ad rules in AdManager to the AppLovin MAX extension. The constructor asks the game
 * server for ad unit ids; once those ids, the IDFA and the permission to request ads are present,
 * initSDK starts the extension, and its events then come back through onEvent. Videos follow a
 * loop of load, play, end event, report to AdManager and load again, with failed loads retried
 * after a growing delay or parked while the game is suspended. The banner and the rectangle are
 * created hidden and shown once they are both loaded and wanted. Calls that arrive before
 * initialisation are refused through checkReady, and dispose ends the whole cycle.
 */
#include "game/system/Ad/AppLovinMax.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "game/corvalt/utility/Device.h"
#include "game/jp/kestrova/max/Max.h"
#include "game/jp/kestrova/max/MaxAdViewPosition.h"
#include "game/jp/kestrova/max/MaxEvent.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MainShori.h"
#include "game/system/MyFirebase.h"
#include "game/system/ServerAccess/ApiHelper.h"
#include "runtime/display/Stage.h"
#include "runtime/net/URLVariables.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/stage/Timer.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

// addListeners subscribes to exactly these types, so an event handled in onEvent must also be
// listed here or it never arrives.
const char* const kEvents[] = {
    MaxEvent::DID_INITIALIZE_SDK,  MaxEvent::DID_LOAD,        MaxEvent::DID_FAIL_TO_LOAD,
    MaxEvent::DID_DISPLAY,         MaxEvent::DID_CLICK,       MaxEvent::DID_HIDE,
    MaxEvent::DID_FAIL_TO_DISPLAY, MaxEvent::DID_REWARD_USER, MaxEvent::DID_AD_EXPANDED,
    MaxEvent::DID_AD_COLLAPSED,    MaxEvent::DID_PAY_REVENUE};

bool supportedPlatform() {
  return corvalt::Device::isIos() || corvalt::Device::isAndroid() || corvalt::Device::isWindows();
}

// An absent key and an empty value both give nullopt, so has_value() on an ad unit id means there
// is text to pass to the extension.
std::optional<std::string> idOf(const rt::URLVariables& form, const char* key) {
  const std::string* v = form.get(key);
  if (!v || v->empty()) return std::nullopt;
  return *v;
}

// An id that was never delivered matches no event, not even one whose unit text is empty.
bool is(const std::optional<std::string>& id, const std::string& unit) { return id && *id == unit; }

}  // namespace

// The body is read as a URL-encoded form and the platform picks the key set. With ios true,
// "max_re_ios=abc&max_in_ios=&max_ban_and=x" gives rewarded "abc" and leaves the other three
// unset. A malformed body may throw, which apiSuccessHandler catches.
AppLovinMax::AdUnitIds AppLovinMax::parseAdUnitIds(const std::string& body, bool ios) {
  const rt::URLVariables form(body);
  AdUnitIds ids;
  ids.rewarded = idOf(form, ios ? "max_re_ios" : "max_re_and");
  ids.interstitial = idOf(form, ios ? "max_in_ios" : "max_in_and");
  ids.banner = idOf(form, ios ? "max_ban_ios" : "max_ban_and");
  ids.mrec = idOf(form, ios ? "max_rec_ios" : "max_rec_and");
  return ids;
}

AppLovinMax::AppLovinMax(AdManager* manager, bool enableDebugLog,
                         std::shared_ptr<corvalt::IFLogger> logger)
    : SystemBaseClass("AppLovinMax", enableDebugLog, std::move(logger)), adManager(manager) {
  logInfo(std::string("VERSION: ") + VERSION + " (ANE: " + Max::extensionVersion() + ")");
  if (!supportedPlatform()) {
    // This flag makes initSDK refuse for good. The timers below are then never created, which the
    // load methods tolerate because checkReady fails before they touch a timer.
    isSupportedPlatform = false;
    logInfo("この端末はサポートされていません。");
    return;
  }
  for (bool rewarded : {false, true}) {
    Loader& l = rewarded ? rewardLoader : interLoader;
    // The 2000 here is a placeholder: loadResult writes the real delay before it starts the timer.
    l.retryTimer = std::make_unique<rt::Timer>(2000, 1);
    l.retryTimer->addEventListener(rt::TimerEvent::TIMER,
                                   [this, rewarded](rt::Event&) { onRetryTimer(rewarded); });
  }
  // A rewarded video's outcome is decided one second after it hides, so a DID_REWARD_USER event
  // arriving shortly after DID_HIDE still turns the result into FINISHED.
  rewardCallbackDelayTimer = std::make_unique<rt::Timer>(1000, 1);
  rewardCallbackDelayTimer->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) {
    rewardCallbackDelayTimer->reset();
    finishedVideoAd(isGiveReward ? VideoAdResult::FINISHED : VideoAdResult::CANCELED);
  });

  apiHelper_ = std::make_shared<ApiHelper>("AppLovinMax_API", isEnabledDebugLog, logger);
  apiHelper_->successHandler = [this](const std::string& body) { apiSuccessHandler(body); };
  const std::string host = main ? main->domain : std::string();
  if (host.empty()) {
    // No game server is configured: there is nobody to ask for the ad unit ids, and retrying
    // without end would only send lookups of a host that does not exist.
    logDebug("AppLovinMax() @ ゲームサーバーが未設定のため広告ユニット ID を取得しません。");
    return;
  }
  // A configured domain may already carry its scheme; it is kept as it is, and https is put in
  // front otherwise.
  const std::string origin = host.find("://") == std::string::npos ? "https://" + host : host;
  const std::int32_t appId = main ? main->appID : 225;
  apiHelper_->setUrl(origin + "/api_v1/get_max.php?app_id=" + std::to_string(appId), true, 10, 5);
  apiHelper_->sendRequest();
}

// The facade goes with the adapter, so a later adapter binds it afresh.
AppLovinMax::~AppLovinMax() { dispose(); }

// A body without data, or one without a single id, ends here with no retry, and the SDK is not
// started. A body that cannot be parsed is requested again instead.
void AppLovinMax::apiSuccessHandler(const std::string& body) {
  if (body.empty() || body == "&chd=0") {
    logWarning("apiSuccessHandler() @ 取得データが空のため終了。");
    return;
  }
  AdUnitIds ids;
  try {
    ids = parseAdUnitIds(body, corvalt::Device::isIos());
  } catch (const std::exception& e) {
    logError(std::string("apiSuccessHandler() @ 受信データが不正。リトライします。\n") + e.what());
    if (apiHelper_) apiHelper_->retryRequest();
    return;
  }
  if (!ids.any()) {
    logWarning("apiSuccessHandler() @ AdUnitId が一つも含まれていないため終了。");
    return;
  }
  // The ids must be in place before isCompletedApi is set and initSDK runs, because onInitialized
  // reads them to decide which ad formats to set up.
  adUnitIdRV = ids.rewarded;
  adUnitIdIS = ids.interstitial;
  adUnitIdBN = ids.banner;
  adUnitIdMR = ids.mrec;
  isCompletedApi = true;
  initSDK();
  // The handler runs inside the request object: release it after the call has returned.
  if (auto api = std::move(apiHelper_)) {
    api->successHandler = nullptr;
    rt::callLater(1, [api] { api->dispose(); });
  }
}

// The IDFA, the permission and the server's ids can arrive in any order. Each entry point stores
// its part and calls initSDK, and the call that completes the set starts the SDK.
void AppLovinMax::setup(const std::optional<std::string>& id, bool canRequest) {
  idfa = id;
  canRequestAds = canRequest;
  initSDK();
}

void AppLovinMax::setIDFA(const std::optional<std::string>& id) {
  idfa = id;
  initSDK();
}

void AppLovinMax::setCanRequestAds(bool canRequest) {
  canRequestAds = canRequest;
  initSDK();
}

// Repeated calls are expected: each unmet condition logs a line and returns without changing
// anything, so a later call can try again. A start that throws also clears the in-progress flag
// and leaves the way open for another attempt.
void AppLovinMax::initSDK() {
  if (isInitializedSDK || isInitializingSDK) {
    logInfo("initSDK() @ スキップ: 初期化済みまたは初期化中。");
    return;
  }
  if (!isSupportedPlatform) {
    logInfo("initSDK() @ スキップ: サポートされていない端末。");
    return;
  }
  // The test is for a missing value, not for empty text: an IDFA that is known but empty passes.
  if (!idfa) {
    logInfo("initSDK() @ スキップ: IDFA を取得できていない。");
    return;
  }
  if (!isCompletedApi) {
    logInfo("initSDK() @ スキップ: サーバーから AdUnitId を取得できていない。");
    return;
  }
  if (!canRequestAds) {
    logInfo("initSDK() @ スキップ: 広告リクエストが許可されていない。");
    return;
  }
  // Set before the extension is called, so a nested or repeated initSDK is skipped until
  // onInitialized or the catch block clears it.
  isInitializingSDK = true;
  try {
    auto max = Max::service();
    rt::Stage* stage = rt::Stage::current();
    std::shared_ptr<rt::DisplayObjectContainer> root;
    if (stage) root = std::static_pointer_cast<rt::DisplayObjectContainer>(stage->self());
    max->setup(root);
    // addListeners does nothing without extension, and the listeners must be attached before
    // initializeSdk so that DID_INITIALIZE_SDK cannot be missed.
    extension = max;
    addListeners();
    std::string web = main ? main->domain : std::string();
    if (web.find("://") == std::string::npos) web = "https://" + web;
    extension->setConsentFlowSettings(false, web + "/app_p/privacy.html");
    if (isEnabledDebugLog) extension->setCreativeDebuggerEnabled(true);
    logInfo("initSDK() @ SDK 初期化開始...");
    extension->initializeSdk(isEnabledDebugLog);
  } catch (const std::exception& e) {
    isInitializingSDK = false;
    // The listeners have to go while extension is still set, since removeListeners needs it to
    // unsubscribe them.
    removeListeners();
    extension.reset();
    logError(std::string("initSDK() @ SDK 初期化失敗: ") + e.what());
  }
}

void AppLovinMax::addListeners() {
  // A filled listeners_ means the subscriptions exist; adding them twice would handle each event
  // twice.
  if (!extension || !listeners_.empty()) return;
  for (const char* type : kEvents) {
    const rt::ListenerId id = extension->addEventListener(type, [this](rt::Event& e) {
      if (auto* m = dynamic_cast<MaxEvent*>(&e)) onEvent(*m);
    });
    listeners_.emplace_back(type, id);
  }
}

void AppLovinMax::removeListeners() {
  if (extension)
    for (const auto& [type, id] : listeners_) extension->removeEventListener(type, id);
  listeners_.clear();
}

// Guards the uses of extension and of the id's value: callers dereference both right after it
// returns true. It holds from onInitialized until dispose, for ids the server delivered.
bool AppLovinMax::checkReady(const std::optional<std::string>& id) const {
  return extension && isInitializedSDK && id.has_value();
}

bool AppLovinMax::suspended() const { return main && main->chudanFlg == 1; }

// Takes up loads that failed, or whose retry came due, while the game was suspended. The flag is
// cleared first, so a load that fails during a new suspension can park again.
void AppLovinMax::onActivate() {
  SystemBaseClass::onActivate();
  if (interLoader.parked) {
    interLoader.parked = false;
    loadInterstitial();
  }
  if (rewardLoader.parked) {
    rewardLoader.parked = false;
    loadRewardedAd();
  }
}

void AppLovinMax::onDeactivate() {
  SystemBaseClass::onDeactivate();
  if (apiHelper_) apiHelper_->onDeactivate();
}

// The flag must be set before the loads below, because they go through checkReady. Videos start
// loading at once, while the banner and the rectangle are created only if AdManager allows them at
// this moment, and are hidden until a DID_LOAD finds them wanted.
void AppLovinMax::onInitialized() {
  isInitializingSDK = false;
  isInitializedSDK = true;
  logInfo("didInitializeSdk() @ SDK 初期化完了。");
  if (adUnitIdIS) {
    extension->initInterstitialAd(*adUnitIdIS);
    loadInterstitial();
  }
  if (adUnitIdRV) {
    extension->initRewardedAd(*adUnitIdRV);
    loadRewardedAd();
  }
  if (adUnitIdBN && adManager->shouldLoadFooter()) {
    extension->createBanner(*adUnitIdBN, MaxAdViewPosition::BOTTOM_CENTER);
    extension->hideBanner(*adUnitIdBN);
  }
  if (adUnitIdMR && adManager->shouldLoadRectan()) {
    extension->createMRec(*adUnitIdMR);
    extension->hideMRec(*adUnitIdMR);
  }
}

// --- videos ---

void AppLovinMax::loadInterstitial() {
  // disposed_ is tested first because dispose destroys the retry timer used below. AdManager
  // refuses interstitials in the no-ads and store-review modes.
  if (disposed_ || !adManager->shouldLoadInterstitial()) return;
  if (!checkReady(adUnitIdIS)) {
    logWarning("loadInterstitial() @ 利用不可");
    return;
  }
  // At most one request is under way. A waiting retry also blocks, so frequent isReadyInterstitial
  // calls cannot cut the retry delay short.
  if (extension->isReadyInterstitialAd() || interLoader.loading ||
      interLoader.retryTimer->running())
    return;
  // No load during playback of the same format; finishedVideoAd asks for the next one when the
  // video ends.
  if (_isPlayingVideoAd && playingVideoAdType == AdType::INTERSTITIAL_VIDEO) return;
  interLoader.loading = true;
  extension->loadInterstitialAd();
}

void AppLovinMax::loadRewardedAd() {
  // Works like loadInterstitial, except that AdManager's shouldLoadRewardedAd answers true in the
  // no-ads and store-review modes too.
  if (disposed_ || !adManager->shouldLoadRewardedAd()) return;
  if (!checkReady(adUnitIdRV)) {
    logWarning("loadRewardedAd() @ 利用不可");
    return;
  }
  if (extension->isReadyRewardedAd() || rewardLoader.loading || rewardLoader.retryTimer->running())
    return;
  if (_isPlayingVideoAd && playingVideoAdType == AdType::REWORDED_VIDEO) return;
  rewardLoader.loading = true;
  extension->loadRewardedAd();
}

// Ends one load request for either format. Success clears the attempt count, a failure during
// suspension is parked for onActivate without counting as an attempt, and another failure
// schedules a retry. The load callback is told the result in each case.
void AppLovinMax::loadResult(bool rewarded, bool success) {
  Loader& l = rewarded ? rewardLoader : interLoader;
  l.loading = false;
  if (success) {
    l.attempt = 0;
    l.retryTimer->reset();
  } else if (suspended()) {
    l.parked = true;
  } else {
    ++l.attempt;
    // The delay doubles up to a ceiling: attempts 1, 2, 3 and 4 wait 2000, 4000, 8000 and 16000
    // ms, and later ones stay at 16000.
    const double delay = std::pow(2, std::min(4, l.attempt)) * 1000;
    l.retryTimer->reset();
    l.retryTimer->delay = delay;
    l.retryTimer->start();
    logInfo(std::string(rewarded ? "retryLoadRewardedAd() @ リワードの読み込み再試行. (試行回数:"
                                 : "retryLoadInterstitial() @ "
                                   "インタースティシャルの読み込み再試行. (試行回数:") +
            std::to_string(l.attempt) + ", 遅延:" + rt::numberToString(delay) + "ミリ秒)");
  }
  auto& callback = rewarded ? rewardedAdLoadedCallback : interstitialLoadedCallback;
  if (!callback) return;
  // The callback is outside code, so an exception from it is logged here rather than passed on
  // into the extension's event dispatch.
  try {
    callback(success);
  } catch (const std::exception& e) {
    logError(std::string(rewarded ? "onRewardedAdLoaded()" : "onInterstitialLoaded()") +
             " @ コールバック実行時に例外発生\n" + e.what());
  }
}

void AppLovinMax::onRetryTimer(bool rewarded) {
  if (disposed_) return;
  Loader& l = rewarded ? rewardLoader : interLoader;
  // The load methods return early while the timer is running, so it is reset before they are
  // called.
  l.retryTimer->reset();
  if (extension && (rewarded ? extension->isReadyRewardedAd() : extension->isReadyInterstitialAd()))
    return;
  if (suspended()) {
    l.parked = true;
    return;
  }
  rewarded ? loadRewardedAd() : loadInterstitial();
}

// Not a pure query: a false answer also requests a load, so a caller that keeps polling gets an ad
// once one arrives. The guards in loadInterstitial keep the polling from piling up requests.
bool AppLovinMax::isReadyInterstitial() {
  if (checkReady(adUnitIdIS) && extension->isReadyInterstitialAd()) return true;
  loadInterstitial();
  return false;
}

bool AppLovinMax::isReadyRewardedAd() {
  if (checkReady(adUnitIdRV) && extension->isReadyRewardedAd()) return true;
  loadRewardedAd();
  return false;
}

// Reports a refused play without touching the playing flag or type, so the state held here for a
// video already on screen stays as it is.
void AppLovinMax::failPlay(bool rewarded, const std::string& warning) {
  logWarning(warning);
  if (rewarded)
    adManager->finishedRewardedAdCallback(VideoAdResult::FAILED);
  else
    adManager->finishedInterstitialCallback(VideoAdResult::FAILED);
}

// The outcome reaches AdManager through finishedInterstitialCallback in both cases: at once as
// FAILED when refused, or later from finishedVideoAd. The type is recorded before the show because
// finishedVideoAd uses it to choose the callback.
void AppLovinMax::playInterstitial() {
  if (_isPlayingVideoAd) return failPlay(false, "playInterstitial() @ 既に再生中のため再生不可");
  if (!checkReady(adUnitIdIS)) return failPlay(false, "playInterstitial() @ 利用不可");
  if (!extension->isReadyInterstitialAd())
    return failPlay(false, "playInterstitial() @ インステ在庫なし");
  playingVideoAdType = AdType::INTERSTITIAL_VIDEO;
  adManager->willPlayInterstitialCallback();
  isGiveReward = false;
  _isFinishedVideoAd = false;
  _isPlayingVideoAd = true;
  if (extension) extension->showInterstitialAd();
}

void AppLovinMax::playRewardedAd() {
  if (_isPlayingVideoAd) return failPlay(true, "playRewardedAd() @ 既に再生中のため再生不可");
  if (!checkReady(adUnitIdRV)) return failPlay(true, "playRewardedAd() @ 利用不可");
  if (!extension->isReadyRewardedAd()) return failPlay(true, "playRewardedAd() @ リワード在庫なし");
  playingVideoAdType = AdType::REWORDED_VIDEO;
  adManager->willPlayRewardedAdCallback();
  isGiveReward = false;
  _isFinishedVideoAd = false;
  _isPlayingVideoAd = true;
  // Start of the measurement that checkForceGiveReward makes when the video ends; interstitials do
  // not set it.
  rewardStartTime = rt::getTimer();
  if (extension) extension->showRewardedAd();
}

// Grants the reward by playing time when no reward event came. For a start at 5000, a clock of
// 5000 + FORCE_REWARDED_SEC * 1000 is enough and one millisecond less is not. It must run before
// the result is chosen from isGiveReward, and the -1 afterwards keeps one start from being counted
// twice.
void AppLovinMax::checkForceGiveReward() {
  if (rewardStartTime >= 0 && rt::getTimer() - rewardStartTime >= FORCE_REWARDED_SEC * 1000) {
    isGiveReward = true;
    logInfo("checkForceGiveReward() @ 再生開始から" + std::to_string(FORCE_REWARDED_SEC) +
            "秒経過していたのでリワード報酬を付与した。");
  }
  rewardStartTime = -1;
}

// The playing state and the type are cleared before AdManager is called, so its callback can start
// another video without that video's type being wiped afterwards. A second end event for the same
// video finds the type empty and reports nothing.
void AppLovinMax::finishedVideoAd(const std::string& result) {
  _isFinishedVideoAd = true;
  _isPlayingVideoAd = false;
  if (playingVideoAdType == AdType::INTERSTITIAL_VIDEO) {
    playingVideoAdType.clear();
    adManager->finishedInterstitialCallback(result);
    loadInterstitial();
  } else if (playingVideoAdType == AdType::REWORDED_VIDEO) {
    playingVideoAdType.clear();
    adManager->finishedRewardedAdCallback(result);
    loadRewardedAd();
  }
}

// Sorts the extension's events by type and then by ad unit id, since the formats share the same
// event types.
void AppLovinMax::onEvent(const MaxEvent& e) {
  const std::string& type = e.type();
  const std::string& id = e.adUnitID();
  if (type == MaxEvent::DID_INITIALIZE_SDK) return onInitialized();
  if (type == MaxEvent::DID_LOAD || type == MaxEvent::DID_FAIL_TO_LOAD) {
    const bool ok = type == MaxEvent::DID_LOAD;
    if (!ok)
      logWarning(
          std::string(is(adUnitIdIS, id) ? "didFailToLoad() @ インステ動画のロードに失敗した。"
                      : is(adUnitIdRV, id) ? "didFailToLoad() @ リワード動画のロードに失敗した。"
                      : is(adUnitIdBN, id) ? "didFailToLoad() @ バナーのロードに失敗した。"
                                           : "didFailToLoad() @ レクタンのロードに失敗した。") +
          "(AdNetwork: " + e.adNetworkName() + ")");
    if (is(adUnitIdIS, id)) return loadResult(false, ok);
    if (is(adUnitIdRV, id)) return loadResult(true, ok);
    if (is(adUnitIdBN, id)) {
      isLoadedBanner = ok;
      // showFooter may have come before the banner was loaded, so the wanted state is checked
      // again on arrival.
      if (ok && adManager->isShownFooter()) extension->showBanner(id);
      return;
    }
    if (is(adUnitIdMR, id)) {
      isLoadedMRec = ok;
      if (ok && adManager->isShownRectan()) {
        // Uses the place and width stored by the last showMRec.
        extension->updateMRecPosition(id, pctMrecWidth, mrecCenterX, mrecCenterY);
        extension->showMRec(id);
      }
    }
    return;
  }
  if (type == MaxEvent::DID_DISPLAY) {
    logInfo("didDisplay() @ AdUnitId: " + id);
    return;
  }
  if (type == MaxEvent::DID_CLICK) {
    if (is(adUnitIdIS, id) || is(adUnitIdRV, id)) {
      // A tap on a rewarded video counts as earning the reward; a tap on an interstitial clears
      // the flag.
      isGiveReward = is(adUnitIdRV, id);
      adManager->tapVideoAdCallback();
    }
    return;
  }
  if (type == MaxEvent::DID_REWARD_USER) {
    isGiveReward = true;
    logInfo("didRewardUser() @ リワード報酬が付与された。");
    return;
  }
  if (type == MaxEvent::DID_HIDE) {
    // Comes first because the outcome depends on isGiveReward. An interstitial finishes right
    // here, while a rewarded video goes through the delay timer.
    checkForceGiveReward();
    if (is(adUnitIdIS, id)) return finishedVideoAd(VideoAdResult::FINISHED);
    if (is(adUnitIdRV, id)) {
      rewardCallbackDelayTimer->reset();
      rewardCallbackDelayTimer->start();
    }
    return;
  }
  if (type == MaxEvent::DID_FAIL_TO_DISPLAY) {
    checkForceGiveReward();
    logError("didFailToDisplay() @ 動画の表示に失敗した。(AdNetwork: " + e.adNetworkName() + ")");
    // No waiting in this case: a reward already earned still gives FINISHED, otherwise the result
    // is FAILED. Other formats are logged and left alone.
    if (is(adUnitIdIS, id) || is(adUnitIdRV, id))
      finishedVideoAd(isGiveReward ? VideoAdResult::FINISHED : VideoAdResult::FAILED);
    return;
  }
  if (type == MaxEvent::DID_PAY_REVENUE) {
    logInfo("didPayRevenue() @ AdUnitId: " + id + ", AdFormat: " + e.adFormat() +
            ", AdNetwork: " + e.adNetworkName() + ", Revenue: " + e.revenueText());
    // The analytics SDK's ad-impression event; a report before its initialisation is lost.
    if (main && main->mainShori && main->mainShori->firebase)
      main->mainShori->firebase->logAdImpression(id, e.adFormat(), e.adNetworkName(), e.revenue());
    return;
  }
  // Types without a branch above, such as DID_AD_EXPANDED and DID_AD_COLLAPSED, are only logged.
  logInfo(type + "() @ AdUnitId: " + id);
}

// --- banner and rectangle ---

bool AppLovinMax::isReadyBanner() const { return checkReady(adUnitIdBN) && isLoadedBanner; }
// isLoadedMRec follows the latest load event, so a failed load after a good one makes this false
// again.
bool AppLovinMax::isReadyMRec() const { return checkReady(adUnitIdMR) && isLoadedMRec; }

void AppLovinMax::showBanner() {
  if (!checkReady(adUnitIdBN)) return logWarning("showBanner() @ 利用不可");
  extension->showBanner(*adUnitIdBN);
}

void AppLovinMax::hideBanner() {
  // Every scene start hides the ads, also before the ad unit ids have arrived: nothing shows
  // then, so there is nothing to warn about.
  if (!checkReady(adUnitIdBN)) return logDebug("hideBanner() @ 利用不可");
  extension->hideBanner(*adUnitIdBN);
}

// Turns a centre in stage coordinates into the position the extension gets, and the width into a
// share of the display width: 320 on a display width of 640 gives 0.5.
void AppLovinMax::showMRec(double width, std::int32_t cx, std::int32_t cy) {
  if (!checkReady(adUnitIdMR)) return logWarning("showMRec() @ 利用不可");
  const double displayWidth = main ? main->displayWidth : Main::stageWidth;
  const double share = width / displayWidth;
  // Drops the fraction, so 3.5 becomes 3. It is applied at each step, and merging the steps could
  // move the ad by a pixel.
  auto cut = [](double v) { return static_cast<double>(rt::toInt32(v)); };
  double x = cx, y = cy;
  const double scale = MainShori::screenScale;
  if (corvalt::Device::isIos()) {
    const rt::Stage* stage = rt::Stage::current();
    const double sw = stage ? stage->stageWidth() : Main::stageWidth;
    const double sh = stage ? stage->stageHeight() : Main::stageHeight;
    // On iOS the margin is added in unscaled units and the sum is scaled: with an original width
    // of 750, a stage of 640 and scale 2, x = 320 becomes 375 and then 750.
    x = cut(x + cut((MainShori::originalDisplayWidth - sw) / 2));
    y = cut(y + cut((MainShori::originalDisplayHeight - sh) / 2));
    x = cut(x * scale);
    y = cut(y * scale);
  } else {
    // Elsewhere scaling comes first and the margins are in screen pixels. At scale 1.5 on a 1080 x
    // 1920 screen, the centre (320, 560) becomes (480, 840), and the margins 60 and 120 move it to
    // (540, 960). The last two lines then take off half the difference between the screen and
    // STAGE_WIDTH and STAGE_HEIGHT.
    x = cut(x * scale);
    y = cut(y * scale);
    x = cut(x + cut((MainShori::screenResolutionX - 640 * scale) / 2));
    y = cut(y + cut((MainShori::screenResolutionY - 1120 * scale) / 2));
    x = cut(x - cut((MainShori::screenResolutionX - MainShori::STAGE_WIDTH) / 2));
    y = cut(y - cut((MainShori::screenResolutionY - MainShori::STAGE_HEIGHT) / 2));
  }
  // Kept for onEvent, which places the rectangle again when a later load succeeds.
  pctMrecWidth = share;
  mrecCenterX = x;
  mrecCenterY = y;
  extension->updateMRecPosition(*adUnitIdMR, share, x, y);
  extension->showMRec(*adUnitIdMR);
}

void AppLovinMax::hideMRec() {
  if (!checkReady(adUnitIdMR)) return logDebug("hideMRec() @ 利用不可");
  extension->hideMRec(*adUnitIdMR);
}

void AppLovinMax::showDebugger() {
  if (extension) extension->showMediationDebugger();
}

void AppLovinMax::setCreativeDebuggerEnabled(bool enable) {
  if (extension) extension->setCreativeDebuggerEnabled(enable);
}

bool AppLovinMax::isMuted() { return extension ? extension->isMuted() : false; }

// Without a running extension the request is dropped, not remembered for later, and isMuted
// answers false.
void AppLovinMax::setMute(bool enable) {
  if (extension) extension->setMute(enable);
}

// The destructor calls this too, so the flag makes a second call harmless. It is set first, since
// the load methods check it before using the retry timers destroyed on the next line.
void AppLovinMax::dispose() {
  if (disposed_) return;
  disposed_ = true;
  for (Loader* l : {&interLoader, &rewardLoader}) l->retryTimer.reset();
  if (apiHelper_) {
    apiHelper_->dispose();
    apiHelper_.reset();
  }
  if (extension) {
    // The ad views are destroyed and the listeners removed while extension is still held; it is
    // disposed and released after that.
    if (adUnitIdBN) extension->destroyBanner(*adUnitIdBN);
    if (adUnitIdMR) extension->destroyMRec(*adUnitIdMR);
    removeListeners();
    extension->dispose();
    extension.reset();
  }
  SystemBaseClass::dispose();
}

}  // namespace game
