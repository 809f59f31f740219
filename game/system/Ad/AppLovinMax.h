#pragma once
// Joins the ad manager to the mediation SDK behind the extension facade: fetches the four ad
// unit ids from the game server, starts the SDK once the ids, the advertising identifier and the
// consent to request ads are all there, keeps one interstitial and one rewarded video loaded
// (failed loads retried with a growing delay, parked while the game is suspended), plays videos
// and decides when a rewarded one has earned its reward, and places the bottom banner and the one
// rectangle. The ad manager creates the one adapter and is its only caller.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/system/SystemBaseClass.h"
#include "runtime/events/Event.h"

namespace rt {
class Timer;
}

namespace game {

class AdManager;
class ApiHelper;
class Max;
class MaxEvent;

class AppLovinMax : public SystemBaseClass {
 public:
  static constexpr const char* VERSION = "2.0.0.0";
  static constexpr std::int32_t FORCE_REWARDED_SEC = 15;

  // The four unit ids read from the server's answer for this platform; none for a key that is
  // missing or empty. Throws rt::ArgumentError for a body that is not form encoding.
  struct AdUnitIds {
    std::optional<std::string> rewarded, interstitial, banner, mrec;
    bool any() const { return rewarded || interstitial || banner || mrec; }
  };
  static AdUnitIds parseAdUnitIds(const std::string& body, bool ios);

  explicit AppLovinMax(AdManager* manager, bool enableDebugLog = false,
                       std::shared_ptr<corvalt::IFLogger> logger = nullptr);
  ~AppLovinMax() override;

  void setup(const std::optional<std::string>& idfa, bool canRequestAds);
  // The game server's answer with the ad unit ids.
  void apiSuccessHandler(const std::string& body);
  void setIDFA(const std::optional<std::string>& idfa);
  void setCanRequestAds(bool canRequestAds);
  void onActivate() override;
  void onDeactivate() override;

  bool isReadyInterstitial();
  bool isReadyRewardedAd();
  void playInterstitial();
  void playRewardedAd();
  bool isPlayingVideoAd() const { return _isPlayingVideoAd; }
  bool isFinishedVideoAd() const { return _isFinishedVideoAd; }
  std::function<void(bool)> interstitialLoadedCallback;
  std::function<void(bool)> rewardedAdLoadedCallback;

  bool isReadyBanner() const;
  bool isReadyMRec() const;
  void showBanner();
  void hideBanner();
  // Width in stage units, the centre on the stage.
  void showMRec(double width, std::int32_t x, std::int32_t y);
  void hideMRec();
  void showDebugger();
  void setCreativeDebuggerEnabled(bool enable);
  bool isMuted();
  void setMute(bool enable);
  void dispose() override;

  // The adapter's state, as the rules read it.
  std::optional<std::string> adUnitIdRV, adUnitIdIS, adUnitIdBN, adUnitIdMR;
  std::optional<std::string> idfa;
  bool canRequestAds = false;
  bool isCompletedApi = false;
  bool isInitializingSDK = false;
  bool isInitializedSDK = false;
  std::string playingVideoAdType;
  bool isGiveReward = false;
  std::int32_t rewardStartTime = -1;
  bool isLoadedBanner = false;
  bool isLoadedMRec = false;
  double pctMrecWidth = 1;
  double mrecCenterX = 0, mrecCenterY = 0;

  // Per video kind: load in flight, parked during a suspension, retry attempts, retry timer.
  struct Loader {
    bool loading = false;
    bool parked = false;
    std::int32_t attempt = 0;
    std::unique_ptr<rt::Timer> retryTimer;
  };
  Loader interLoader, rewardLoader;
  const std::shared_ptr<ApiHelper>& apiHelper() const { return apiHelper_; }

 private:
  bool checkReady(const std::optional<std::string>& id) const;
  void initSDK();
  void addListeners();
  void removeListeners();
  void onEvent(const MaxEvent& e);
  void onInitialized();
  void loadInterstitial();
  void loadRewardedAd();
  void loadResult(bool rewarded, bool success);
  void onRetryTimer(bool rewarded);
  void checkForceGiveReward();
  void finishedVideoAd(const std::string& result);
  void failPlay(bool rewarded, const std::string& warning);
  bool suspended() const;

  AdManager* adManager;
  std::shared_ptr<Max> extension;
  std::shared_ptr<ApiHelper> apiHelper_;
  std::unique_ptr<rt::Timer> rewardCallbackDelayTimer;
  std::vector<std::pair<std::string, rt::ListenerId>> listeners_;
  bool _isPlayingVideoAd = false;
  bool _isFinishedVideoAd = false;
  bool disposed_ = false;
};

}  // namespace game
