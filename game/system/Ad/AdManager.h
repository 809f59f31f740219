#pragma once
// The one service through which the game shows or refuses an ad, and the one place the ad rules
// live: the store-review and no-ads modes, the footer banner and the rectangle (each with a
// wanted state apart from its visibility), the still interstitial and its three occasions,
// interstitial and rewarded videos (the loading overlay bridging the wait for a rewarded one),
// the view counts and the videos' analytics events, the house full-screen ad and the house app
// wall, and two test modes. Scenes and popups never reach the mediation adapter: they call these
// operations and get every video outcome as one VideoAdResult text through a callback.
//
// Index: modes and life cycle; banner and rectangle; still interstitial; videos; house ads;
// older names.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/corvalt/utility/FrameSubscription.h"
#include "game/system/SystemBaseClass.h"
#include "runtime/display/Geom.h"
#include "runtime/events/Event.h"

namespace rt {
class BitmapData;
class DisplayObject;
class Timer;
}  // namespace rt

namespace corvalt {
class BaseVideoLoading;
}

namespace game {

class ApiHelper;
class AppLovinMax;
class Appjisha;
class InterAdMC;
class Zengamen;

namespace VideoAdResult {
inline constexpr const char* FINISHED = "finished";
inline constexpr const char* CANCELED = "canceled";
inline constexpr const char* FAILED = "failed";
inline constexpr const char* TIMEOUT = "timeout";
}  // namespace VideoAdResult

namespace InterAdType {
inline constexpr const char* HOUCHI = "Houchi";
inline constexpr const char* CHUDAN = "Chudan";
inline constexpr const char* SCENE_CHANGE = "SceneChange";
inline constexpr const char* ANY = "Any";
}  // namespace InterAdType

namespace AdType {
inline constexpr const char* FOOTER = "footer";
inline constexpr const char* RECTANGLE = "mrec";
inline constexpr const char* INTER_AD = "inter_ad";
inline constexpr const char* INTERSTITIAL_VIDEO = "interstitial_video";
inline constexpr const char* REWORDED_VIDEO = "rewarded_video";
}  // namespace AdType

class AdManager : public SystemBaseClass {
 public:
  using Result = std::function<void(const std::string&)>;
  using InterCallback = std::function<void(bool isVideo, const std::string& kind)>;

  static constexpr const char* KEY_NO_ADS = "System.NoAds";
  static constexpr const char* KEY_IS_COUNT = "System.ISCount";
  static constexpr const char* KEY_RV_COUNT = "System.RVCount";
  static constexpr double LOADING_TIMEOUT_MS = 30000;

  explicit AdManager(std::string lang = "ja", bool enableDebugLog = false,
                     std::shared_ptr<corvalt::IFLogger> logger = nullptr);
  ~AdManager() override;

  // --- modes and life cycle ---
  void setup(const std::optional<std::string>& idfa, bool canRequestAds);
  // The game server's answer to the review-status request (iOS).
  void sinsaApiSuccessHandler(const std::string& body);
  const std::optional<std::string>& IDFA() const { return idfa_; }
  void onActivate() override;
  void onDeactivate() override;
  void reset();
  bool isSinsaMode() const { return _isSinsaMode; }
  bool sinsaCheck() const { return !_isSinsaMode; }
  bool isNoAdMode() const;
  void enableNoAdsMode();
  void disableNoAdsMode();
  bool isVideoAdSkipMode() const { return _isVideoAdSkipMode; }
  void enableVideoAdSkipMode(bool enable = true);
  bool isAdFailureMode() const { return _isAdFailureMode; }
  void enableAdFailureMode(bool enable = true);

  // --- banner and rectangle ---
  bool shouldLoadFooter() const { return !isNoAdMode() && !_isSinsaMode; }
  bool shouldLoadRectan() const { return shouldLoadFooter(); }
  bool shouldLoadInterstitial() const { return shouldLoadFooter(); }
  bool shouldLoadRewardedAd() const { return true; }
  bool isReadyFooter() const;
  bool isReadyRectan() const;
  bool isShownFooter() const { return _isShownFooter; }
  bool isShownRectan() const { return _isShownMRec; }
  void showFooter();
  void closeFooter();
  void showRectan(const rt::DisplayObject* target = nullptr);
  void closeRectan();
  void hideAllAds();
  void unHideAllAds();
  void closeAllAdsAndJisha();

  // --- still interstitial ---
  void useInterAdMC(InterCallback start, InterCallback end);
  bool isShownInterAdMC() const;
  bool showInterAdMC(const std::string& kind = InterAdType::ANY);
  void closeInterAdMC();
  void keepTopInterAdMC();
  void setHouchiOn(bool on, std::int32_t sec = -1);
  bool getHouchiOn() const;
  void setChudanFukkiOn(bool on);
  bool getChudanFukkiOn() const;
  bool isReadyInterAdRectan() const { return isReadyRectan(); }
  void showInterAdRectan(const rt::DisplayObject* target = nullptr);
  void closeInterAdRectan();
  void callInterAdStartCallback(bool isVideo, const std::string& kind);
  void callInterAdEndCallback();
  void resetInterAdCondition();
  std::int32_t getLastInterSec() const;
  void addSceneChangeCnt() { ++sceneChangeCount; }
  std::int32_t getLastInterChangeCnt() const { return sceneChangeCount; }
  const std::shared_ptr<InterAdMC>& interAdMC() const { return interAdMC_; }

  // --- videos ---
  bool isReadyInterstitial();
  bool isReadyRewardedAd();
  bool isPlayingInterstitial() const { return isPlayingVideoAd(); }
  bool isPlayingRewardedAd() const { return isPlayingVideoAd(); }
  bool isPlayingVideoAd() const;
  void playInterstitial(const std::string& eventName, Result callback,
                        const std::string& kind = InterAdType::ANY);
  void playRewardedAd(const std::string& eventName, Result callback);
  void willPlayInterstitialCallback();
  void willPlayRewardedAdCallback();
  void finishedInterstitialCallback(const std::string& result);
  void finishedRewardedAdCallback(const std::string& result);
  void tapVideoAdCallback();
  std::int32_t getLastInterVideoSec() const;
  std::int32_t getLastRewardVideoSec() const;
  std::int32_t getInterstitialViewsCount() const;
  std::int32_t getRewardedAdViewsCount() const;
  void resetInterstitialViewsCount();
  void resetRewardedAdViewsCount();
  void setVideoLoading(std::shared_ptr<corvalt::BaseVideoLoading> overlay);
  void setInterstitialLoadCallback(std::function<void(bool)> callback);
  void setRewardedAdLoadCallback(std::function<void(bool)> callback);
  void showVideoAdDebugger();
  void enableDebugMode(bool enable = true);

  // --- house ads ---
  void useJishaZengamen(double alpha = 0.6);
  bool isShownJishaZengamen() const;
  void showJishaZengamen();
  void closeJishaZengamen();
  std::int32_t zengamenCnt = 0;
  // The three library pictures of the wall.
  void useJishaWall(const std::string& background, const std::string& close,
                    const std::string& title);
  bool isShownJishaWall() const;
  void showJishaWall();
  void closeJishaWall();
  const std::shared_ptr<Zengamen>& zengamen() const { return zengamen_; }
  const std::shared_ptr<Appjisha>& appjisha() const { return appjisha_; }

  // --- older names ---
  bool _is_disp_interAdMC() const { return isShownInterAdMC(); }
  bool _start_interAdMC() { return showInterAdMC(InterAdType::ANY); }
  void _stop_interAdMC() { closeInterAdMC(); }
  bool _is_disp_jishaZengamen() const { return isShownJishaZengamen(); }
  void _start_jishaZengamen() { showJishaZengamen(); }
  void _stop_jishaZengamen() { closeJishaZengamen(); }
  bool _is_disp_jishaWall() const { return isShownJishaWall(); }
  void _start_jishaWall() { showJishaWall(); }
  void _stop_jishaWall() { closeJishaWall(); }
  void _adStopAll();
  void _adActiveAll();
  void _adChudanAll();
  void _adReloadAll();
  void setHouchiDispSec(std::int32_t) {}

  const std::shared_ptr<AppLovinMax>& adapter() const { return max_; }
  const std::shared_ptr<ApiHelper>& sinsaApi() const { return sinsaApi_; }
  std::shared_ptr<corvalt::BaseVideoLoading> videoLoadingPop;
  std::string lang;

  // State the rules read (exposed for the system layer's tests and the debug panels).
  std::int32_t lastCMTime = 0;
  std::int32_t sceneChangeCount = 0;
  double lastInterVideoAdTime = 0;
  double lastRewardedVideoAdTime = 0;

 private:
  void checkSinsaMode();
  void startLoadingPoll();
  void stopLoadingPoll();
  void onCheckLoadedVideo();
  void onLoadingTimeout();
  void resumeAfterVideo();
  void sendEvent(const std::string& name);
  void createZengamen();
  void jishaZengamenClosedCallback(std::int32_t);
  void jishaWallClosedCallback(std::int32_t);
  void placeMRecAtRectan();
  void placeMRecAtInter();
  static rt::Point centreOf(const rt::DisplayObject* target, double& width);
  void addCount(const char* key);

  bool _isSinsaMode = false;
  bool _isVideoAdSkipMode = false;
  bool _isAdFailureMode = false;
  std::optional<std::string> idfa_;
  std::optional<std::string> eventName;
  Result videoCallback;
  bool _isShownFooter = false;
  bool _isShownMRec = false;
  rt::Point mrecCenter{0, 0};
  double mrecWidth = 0;
  bool isShownInterAdMRec = false;
  rt::Point interMrecCenter{0, 0};
  double interMrecWidth = 0;
  InterCallback interStartCallback, interEndCallback;
  bool interIsVideo = false;
  std::optional<std::string> interKind;
  // The game was suspended for the video now playing.
  bool suspendedForVideo = false;

  bool zengamenEnabled = false;
  double zengamenAlpha = 0.6;
  bool wallEnabled = false;
  std::string wallBackground, wallClose, wallTitle;

  std::shared_ptr<AppLovinMax> max_;
  std::shared_ptr<ApiHelper> sinsaApi_;
  std::shared_ptr<InterAdMC> interAdMC_;
  std::shared_ptr<Zengamen> zengamen_;
  std::shared_ptr<Appjisha> appjisha_;
  std::unique_ptr<rt::Timer> loadingTimeoutTimer;
  corvalt::FrameSubscription loadingPoll;
  bool loadingPollFirstFrame = false;
};

}  // namespace game
