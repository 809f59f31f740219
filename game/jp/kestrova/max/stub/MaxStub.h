#pragma once
// The desktop build's stand-in for the ad-mediation SDK. It draws dummy ads on a layer above
// the game and answers with the extension's status events (code, and a level of "AdUnitID:"
// followed by the kind's unit id, or null when none was given), raised synchronously inside
// the call, from its per-frame tick (the rewarded load) or from a tester button of the video.
// A full-screen dummy suspends and resumes the application as a native ad does on a phone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/corvalt/utility/FrameSubscription.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Event.h"

namespace rt {
class Stage;
}

namespace game {

class MaxAdViewPosition;
class MaxStubAdView;
class MaxStubBannerAdView;
class MaxStubVideoAdView;

class MaxStub : public rt::EventDispatcher {
 public:
  static constexpr const char* AD_LAYER_NAME = "Max_AdLayer";

  MaxStub(const std::shared_ptr<rt::DisplayObjectContainer>& root, double stubRVDelaySec = 5,
          double adScale = 2);
  ~MaxStub() override;

  void initialize();
  bool isInitialized() const { return isInitialized_; }

  bool isReadyInterstitialAd() const { return isInitialized_; }
  void initInterstitialAd(const std::string& adUnitId);
  void loadInterstitialAd();
  bool showInterstitialAd();

  bool isReadyRewardedAd() const { return isInitialized_ && rewardedLoaded_; }
  void initRewardedAd(const std::string& adUnitId);
  void loadRewarded();
  bool showRewardedAd();

  void createMRec(const std::string& adUnitId);
  void updateMRecPosition(const std::string& adUnitId, double pctWidth, std::int32_t centerX,
                          std::int32_t centerY);
  void showMRec(const std::string& adUnitId);
  void hideMRec(const std::string& adUnitId);
  void destroyMRec(const std::string& adUnitId);

  // Throws rt::ArgumentError for a position other than top, middle or bottom centre.
  void createBanner(const std::string& adUnitId, const MaxAdViewPosition& position);
  void showBanner(const std::string& adUnitId);
  void hideBanner(const std::string& adUnitId);
  void destroyBanner(const std::string& adUnitId);

  void dispose();

  const std::shared_ptr<rt::DisplayObjectContainer>& adLayer() const { return layer_; }
  const std::shared_ptr<MaxStubVideoAdView>& videoView() const { return videoView_; }
  const std::shared_ptr<MaxStubAdView>& mrecView() const { return mrecView_; }
  const std::shared_ptr<MaxStubBannerAdView>& bannerView() const { return bannerView_; }
  std::int32_t rewardedLoadDelayFrames() const { return rvDelayFrames_; }

 private:
  void tick();
  void raise(const char* code, const std::optional<std::string>& adUnitId);
  void raise(const char* code);
  void ensureVideoView();
  bool onLayer(const std::shared_ptr<rt::DisplayObject>& view) const;
  void closeInterstitial(bool failed);
  void closeRewarded(bool rewarded, bool failed);
  rt::Stage* display() const;
  // The visible display in the root's coordinates (the stage and its margins).
  rt::Rectangle shown() const;
  double displayWidth() const;
  double displayHeight() const;

  std::weak_ptr<rt::DisplayObjectContainer> root_;
  std::shared_ptr<rt::DisplayObjectContainer> layer_;
  double adScale_;
  bool isInitialized_ = false;

  std::optional<std::string> interstitialId_;
  std::optional<std::string> rewardedId_;
  std::optional<std::string> mrecId_;
  std::optional<std::string> bannerId_;

  std::shared_ptr<MaxStubVideoAdView> videoView_;
  std::shared_ptr<MaxStubAdView> mrecView_;
  std::shared_ptr<MaxStubBannerAdView> bannerView_;

  bool rewardedLoaded_ = false;
  bool rewardedLoading_ = false;
  std::int32_t rvDelayFrames_ = 0;
  std::int32_t rvFrameCount_ = 0;
  corvalt::FrameSubscription tick_;
};

}  // namespace game
