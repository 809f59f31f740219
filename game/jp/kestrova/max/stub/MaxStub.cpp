/*
 * Plays the part of the ad extension on the desktop by putting dummy views on a named layer and
 * dispatching the status events for them. Interstitial and rewarded ads share one video view,
 * whose close callback ends the show; a frame tick times the rewarded load. An init call must come
 * before a video show, and a create call before a banner or rectangle can be shown. Without a root
 * there is no layer, and the show calls do nothing.
 */
#include "game/jp/kestrova/max/stub/MaxStub.h"

#include "game/jp/kestrova/max/MaxAdViewPosition.h"
#include "game/jp/kestrova/max/MaxEvent.h"
#include "game/jp/kestrova/max/stub/MaxStubAdView.h"
#include "game/jp/kestrova/max/stub/MaxStubBannerAdView.h"
#include "game/jp/kestrova/max/stub/MaxStubVideoAdView.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/display/Stage.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/value/Errors.h"
#include "runtime/value/Language.h"

namespace game {

MaxStub::MaxStub(const std::shared_ptr<rt::DisplayObjectContainer>& root, double stubRVDelaySec,
                 double adScale)
    : root_(root), adScale_(adScale) {
  if (root) {
    layer_ =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root->getChildByName(AD_LAYER_NAME));
    // A layer already on the root, for instance from an earlier stub, is reused, so stubs do not
    // stack up layers.
    if (!layer_) {
      auto layer = rt::make<rt::Sprite>();
      layer->setName(AD_LAYER_NAME);
      layer_ = root->addChild(layer);
    }
    // The layer takes no taps itself; the views on it do.
    layer_->setMouseEnabled(false);
    layer_->setMouseChildren(true);
  }
  const rt::Stage* stage = display();
  const double fps = stage ? stage->frameRate() : 0;
  // The delay is counted in frames: 60 frames a second and 5 seconds make 300. Without a stage the
  // rate is 0, and a load completes on the next tick.
  rvDelayFrames_ = rt::toInt32(fps * stubRVDelaySec);
  tick_.start([this] { tick(); });
}

MaxStub::~MaxStub() { dispose(); }

// Tries the root itself, then the stage the root is on, then the current stage. The root is held
// weakly and may be gone, and the result can be null, so callers check it.
rt::Stage* MaxStub::display() const {
  auto root = root_.lock();
  if (auto* stage = dynamic_cast<rt::Stage*>(root.get())) return stage;
  if (root && root->stage()) return root->stage();
  return rt::Stage::current();
}

rt::Rectangle MaxStub::shown() const {
  const rt::Stage* s = display();
  return s ? s->displayRect() : rt::Rectangle();
}

double MaxStub::displayWidth() const { return shown().width; }

double MaxStub::displayHeight() const { return shown().height; }

// "AdUnitID:" is the key MaxEvent::parseLevel() looks for. An id never set is sent as the text
// "null".
void MaxStub::raise(const char* code, const std::optional<std::string>& adUnitId) {
  dispatchEvent(std::make_shared<rt::StatusEvent>(code, "AdUnitID:" + adUnitId.value_or("null")));
}

void MaxStub::raise(const char* code) {
  dispatchEvent(std::make_shared<rt::StatusEvent>(code, ""));
}

// Checked before removeChild(), since a view may never have been shown or may already be off the
// layer.
bool MaxStub::onLayer(const std::shared_ptr<rt::DisplayObject>& view) const {
  return view && layer_ && view->parent() == layer_.get();
}

// Counts only while a rewarded load is pending. With a delay of 300, the 300th tick raises
// didLoad.
void MaxStub::tick() {
  if (rewardedLoaded_ || !rewardedLoading_) return;
  if (++rvFrameCount_ < rvDelayFrames_) return;
  // The state is settled before the event, so a didLoad listener already finds the ad loaded and
  // may start another load, which counts from 0.
  rvFrameCount_ = 0;
  rewardedLoading_ = false;
  rewardedLoaded_ = true;
  raise(MaxEvent::DID_LOAD, rewardedId_);
}

void MaxStub::initialize() {
  // Set first, so a listener that asks during the event finds the stub initialised.
  isInitialized_ = true;
  raise(MaxEvent::DID_INITIALIZE_SDK);
}

void MaxStub::ensureVideoView() {
  // Both init calls come here. The first one makes the view, with the display size of that moment;
  // later calls keep it.
  if (videoView_) return;
  // A native full-screen ad covers the whole screen: the visible display, margins included.
  const rt::Rectangle d = shown();
  videoView_ = rt::make<MaxStubVideoAdView>(d.width, d.height);
  videoView_->setX(d.x);
  videoView_->setY(d.y);
}

// --- interstitial ---

void MaxStub::initInterstitialAd(const std::string& adUnitId) {
  interstitialId_ = adUnitId;
  ensureVideoView();
}

void MaxStub::loadInterstitialAd() { raise(MaxEvent::DID_LOAD, interstitialId_); }

bool MaxStub::showInterstitialAd() {
  if (!layer_ || !videoView_) return false;
  videoView_->setTitle("ダミー動画インタースティシャル");
  videoView_->setAdUnitId(interstitialId_.value_or("null"));
  videoView_->setUseCloseButton();
  // The video view is shared, so title, id, buttons and callback are set again at each show. The
  // callback's first value, the reward flag, does not apply to an interstitial and is dropped.
  videoView_->setCloseEventCallback([this](bool, bool failed) { closeInterstitial(failed); });
  layer_->addChild(videoView_);
  raise(MaxEvent::DID_DISPLAY, interstitialId_);
  // The application stays deactivated while the ad shows, until closeInterstitial() activates it
  // again.
  rt::NativeApplication::nativeApplication().deactivate();
  return true;
}

// The view is taken off and the application activated before the event, so listeners run with the
// ad already gone.
void MaxStub::closeInterstitial(bool failed) {
  if (onLayer(videoView_)) layer_->removeChild(videoView_);
  rt::NativeApplication::nativeApplication().activate();
  raise(failed ? MaxEvent::DID_FAIL_TO_DISPLAY : MaxEvent::DID_HIDE, interstitialId_);
}

// --- rewarded ---

void MaxStub::initRewardedAd(const std::string& adUnitId) {
  rewardedId_ = adUnitId;
  ensureVideoView();
}

// Loading while an ad is ready discards that ad and starts a full countdown.
void MaxStub::loadRewarded() {
  // A second load while one is pending keeps counting from where it is.
  rewardedLoaded_ = false;
  rewardedLoading_ = true;
}

bool MaxStub::showRewardedAd() {
  if (!layer_ || !videoView_) return false;
  videoView_->setTitle("ダミー動画リワード");
  videoView_->setAdUnitId(rewardedId_.value_or("null"));
  videoView_->setUseRewardAndCancelButton();
  videoView_->setCloseEventCallback(
      [this](bool rewarded, bool failed) { closeRewarded(rewarded, failed); });
  layer_->addChild(videoView_);
  raise(MaxEvent::DID_DISPLAY, rewardedId_);
  rt::NativeApplication::nativeApplication().deactivate();
  return true;
}

// The ad is used up even when it failed, so the next one needs another loadRewarded(). After a
// normal close didHide comes before didRewardUser, so a didHide listener cannot yet tell whether a
// reward follows.
void MaxStub::closeRewarded(bool rewarded, bool failed) {
  rewardedLoaded_ = false;
  if (onLayer(videoView_)) layer_->removeChild(videoView_);
  rt::NativeApplication::nativeApplication().activate();
  if (failed) {
    raise(MaxEvent::DID_FAIL_TO_DISPLAY, rewardedId_);
    return;
  }
  raise(MaxEvent::DID_HIDE, rewardedId_);
  if (rewarded) raise(MaxEvent::DID_REWARD_USER, rewardedId_);
}

// --- rectangle ---

void MaxStub::createMRec(const std::string& adUnitId) {
  mrecId_ = adUnitId;
  if (!mrecView_) mrecView_ = rt::make<MaxStubAdView>("ダミーレクタン広告", 300, 250, adScale_);
  mrecView_->setAdUnitId(adUnitId);
  raise(MaxEvent::DID_LOAD, mrecId_);
}

void MaxStub::updateMRecPosition(const std::string&, double pctWidth, std::int32_t centerX,
                                 std::int32_t centerY) {
  if (!mrecView_) return;
  // Scales the view to pctWidth of the display: 640 × 0.375 is 240, and a view 480 wide gets the
  // factor 0.5. adWidth() must be the unscaled width, because the factor is applied to it again
  // below.
  const double factor = displayWidth() * pctWidth / mrecView_->adWidth();
  mrecView_->setScaleX(factor);
  mrecView_->setScaleY(factor);
  const double w = mrecView_->adWidth() * factor, h = mrecView_->adHeight() * factor;
  // The centre comes in screen pixels, the visible display's units from its top left.
  const rt::Rectangle d = shown();
  // Turns the centre into the top left corner: centre 320 and width 240 put x at 200 from the
  // display's left edge.
  mrecView_->setX(d.x + centerX - w / 2);
  mrecView_->setY(d.y + centerY - h / 2);
}

// The id argument is ignored here and in the hide and destroy calls: the stub keeps one rectangle
// and one banner, and events carry the id given at creation.
void MaxStub::showMRec(const std::string&) {
  if (!layer_ || !mrecView_) return;
  layer_->addChild(mrecView_);
  raise(MaxEvent::DID_AD_EXPANDED, mrecId_);
}

void MaxStub::hideMRec(const std::string&) {
  if (!layer_ || !mrecView_) return;
  if (onLayer(mrecView_)) layer_->removeChild(mrecView_);
  // Raised even when the view was not on the layer.
  raise(MaxEvent::DID_AD_COLLAPSED, mrecId_);
}

// Raises no event; the rectangle must be created again before it can be shown.
void MaxStub::destroyMRec(const std::string&) {
  if (!mrecView_) return;
  mrecView_->dispose();
  mrecView_.reset();
}

// --- banner ---

void MaxStub::createBanner(const std::string& adUnitId, const MaxAdViewPosition& position) {
  bannerId_ = adUnitId;
  if (!bannerView_) bannerView_ = rt::make<MaxStubBannerAdView>("ダミーバナー広告", adScale_);
  bannerView_->setAdUnitId(adUnitId);
  // Placed on the visible display as a phone places it on the screen: across its middle.
  const rt::Rectangle d = shown();
  const double h = bannerView_->adHeight();
  double y = 0;
  if (position == MaxAdViewPosition::TOP_CENTER) {
    y = d.y;
  } else if (position == MaxAdViewPosition::CENTERED) {
    // On a display 1136 high starting at 0, a banner 80 high gets y = 528 here and 1056 at the
    // bottom.
    y = d.y + (d.height - h) / 2;
  } else if (position == MaxAdViewPosition::BOTTOM_CENTER) {
    y = d.bottom() - h;
  } else {
    // Positions at the left or right end here, before didLoad is raised.
    throw rt::ArgumentError("Not supported ad position. adPosition: " + position.getPosition());
  }
  bannerView_->setX(d.x + (d.width - bannerView_->adWidth()) / 2);
  bannerView_->setY(y);
  raise(MaxEvent::DID_LOAD, bannerId_);
}

void MaxStub::showBanner(const std::string&) {
  if (!layer_ || !bannerView_) return;
  layer_->addChild(bannerView_);
  // The refresh is tied to visibility: it starts with each show, and hideBanner() stops it when it
  // takes the view off.
  bannerView_->startRefresh();
  raise(MaxEvent::DID_AD_EXPANDED, bannerId_);
}

void MaxStub::hideBanner(const std::string&) {
  if (!layer_ || !bannerView_) return;
  if (onLayer(bannerView_)) {
    layer_->removeChild(bannerView_);
    bannerView_->stopRefresh();
  }
  raise(MaxEvent::DID_AD_COLLAPSED, bannerId_);
}

void MaxStub::destroyBanner(const std::string&) {
  if (!bannerView_) return;
  bannerView_->dispose();
  bannerView_.reset();
}

// Called by Max::release() and again by the destructor; the null checks on the views let the
// second pass skip them. The tick goes first, because its callback captures this.
void MaxStub::dispose() {
  tick_.reset();
  destroyMRec("");
  destroyBanner("");
  if (videoView_) {
    videoView_->dispose();
    videoView_.reset();
  }
}

}  // namespace game
