/*
 * Routes each ad operation to the back end that setup() bound: the native extension on phones, the
 * stub elsewhere. Status events from either one arrive in onStatus() and go out again as MaxEvent
 * objects. Before setup() and after dispose() there is no back end, so commands are dropped and
 * yes-or-no queries to the ad system answer false. One shared instance is kept for the program,
 * and dispose() clears it.
 */
#include "game/jp/kestrova/max/Max.h"

#include "game/corvalt/core/Log.h"
#include "game/jp/kestrova/ExtensionVersion.h"
#include "game/jp/kestrova/max/MaxAdViewPosition.h"
#include "game/jp/kestrova/max/MaxEvent.h"
#include "game/jp/kestrova/max/stub/MaxStub.h"
#include "runtime/app/Capabilities.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/value/Errors.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

// Holds the shared instance in a function-local static, built at first use, so it does not depend
// on the order in which files initialise their statics. The reference lets service() fill the slot
// and dispose() empty it.
std::shared_ptr<Max>& instance() {
  static std::shared_ptr<Max> max;
  return max;
}

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The phone systems reach the extension; everything else is the desktop build.
bool isPhone() {
  // A partial match is enough: "Android Linux" would count as a phone.
  const std::string m = rt::Capabilities::manufacturer();
  return has(m, "iOS") || has(m, "Android");
}

const std::string kPrefix = "jp.kestrova.Max.";

}  // namespace

void Max::log(const std::string& text) { corvalt::Log::logInfo("Max", text); }

std::shared_ptr<Max> Max::service() {
  auto& max = instance();
  if (!max) {
    max = std::make_shared<Max>();
    // Logged once per instance. The facade is returned all the same, so callers need no null
    // check.
    if (!isSupported()) log("Unsupported platform. All calls will be ignored.");
  }
  return max;
}

bool Max::isSupported() {
  // The desktop build is the game's "Windows" build; Linux is ours.
  const std::string m = rt::Capabilities::manufacturer();
  return isPhone() || has(m, "Windows") || has(rt::Capabilities::os(), "Linux");
}

std::string Max::extensionVersion() {
  return readExtensionVersion(EXTENSION_ID, [](const std::string& error) {
    corvalt::Log::logError("Max", "getExtensionVersion() @ " + error);
    // The runtime keeps no stack traces, so the trace line reads as a release build's does.
    log("null");
  });
}

Max::Max() = default;

// The status listeners capture this, so they must be removed before the object goes.
Max::~Max() { release(); }

// Removes the listener before disposing the back end, so nothing sent during its shutdown reaches
// onStatus(). One listener id serves both branches because setup() binds only one of them. The
// pointers are reset, so a second run, from the destructor after dispose(), finds nothing to do.
void Max::release() {
  if (stub_) {
    stub_->removeEventListener(rt::StatusEvent::STATUS, statusId_);
    stub_->dispose();
  }
  if (context_) {
    context_->removeEventListener(rt::StatusEvent::STATUS, statusId_);
    context_->dispose();
  }
  stub_.reset();
  context_.reset();
  statusId_ = 0;
}

void Max::setup(const std::shared_ptr<rt::DisplayObjectContainer>& stage, double stubRVDelaySec,
                double stubAdScale) {
  // A repeated setup() is ignored, and a disposed facade cannot be bound again; take a new one
  // from service().
  if (disposed_ || context_ || stub_) return;
  if (!isPhone()) {
    // Stays true after dispose(), when stub() is already null.
    isUseStub_ = true;
    stub_ = std::make_shared<MaxStub>(stage, stubRVDelaySec, stubAdScale);
    statusId_ =
        stub_->addEventListener(rt::StatusEvent::STATUS, [this](rt::Event& e) { onStatus(e); });
    return;
  }
  auto ctx = rt::ExtensionContext::create(EXTENSION_ID);
  if (!ctx)
    throw rt::Error("The extension context of " + std::string(EXTENSION_ID) + " cannot be opened.");
  // Stored only after the null check, so a throw leaves the facade unbound and setup() can be
  // tried again.
  context_ = std::move(ctx);
  statusId_ =
      context_->addEventListener(rt::StatusEvent::STATUS, [this](rt::Event& e) { onStatus(e); });
}

void Max::dispose() {
  release();
  disposed_ = true;
  // The comparison stops an instance that is not the shared one from emptying the slot. The reset
  // may drop the last reference and destroy this object, so no member may be touched after it.
  if (instance().get() == this) instance().reset();
}

void Max::onStatus(rt::Event& e) {
  auto* status = dynamic_cast<rt::StatusEvent*>(&e);
  // The code becomes the event type, so a status without one has no type to be dispatched under.
  if (!status || status->code().empty()) return;
  // A listener may dispose the facade; keep it alive through the dispatch.
  auto keep = instance();
  dispatchEvent(MaxEvent::fromStatus(status->code(), status->level()));
}

// Adds the prefix, forwards the arguments and reads the extension's answer as a boolean.
template <class... A>
bool Max::callBool(const char* name, A&&... args) {
  if (!context_) return false;
  return context_->call(kPrefix + name, std::forward<A>(args)...).toBoolean();
}

// Sends a command and drops its result; without a context nothing happens.
template <class... A>
void Max::call(const char* name, A&&... args) {
  if (context_) context_->call(kPrefix + name, std::forward<A>(args)...);
}

void Max::initializeSdk(bool enableVerboseLogging) {
  // Returning the stub's void call ends the method here, so the extension path is not reached. The
  // logging flag has no use in the stub.
  if (stub_) return stub_->initialize();
  call("InitializeSdk", enableVerboseLogging);
}

bool Max::isInitializedSdk() {
  if (stub_) return stub_->isInitialized();
  return callBool("IsInitializedSdk");
}

// This setter and the ones after it, up to setCreativeDebuggerEnabled(), have no stub branch: on
// the desktop build they do nothing, and isMuted() stays false even after setMute(true).
void Max::setHasUserConsent(bool hasUserConsent) { call("SetHasUserConsent", hasUserConsent); }

void Max::setIsAgeRestrictedUser(bool isAgeRestrictedUser) {
  call("SetIsAgeRestrictedUser", isAgeRestrictedUser);
}

void Max::setDoNotSell(bool doNotSell) { call("SetDoNotSell", doNotSell); }

void Max::setConsentFlowSettings(bool showFlow, const std::string& privacyPolicyUrl,
                                 const std::string& termsOfServiceUrl) {
  call("SetConsentFlowSettings", showFlow, privacyPolicyUrl, termsOfServiceUrl);
}

void Max::setDebugUserGeographyGDPR() { call("SetDebugUserGeographyGDPR"); }

bool Max::isMuted() { return callBool("IsMuted"); }

void Max::setMute(bool enable) { call("SetMute", enable); }

void Max::showMediationDebugger() { call("ShowMediationDebugger"); }

void Max::setCreativeDebuggerEnabled(bool enable) { call("SetCreativeDebuggerEnabled", enable); }

void Max::initInterstitialAd(const std::string& adUnitID) {
  if (stub_) return stub_->initInterstitialAd(adUnitID);
  call("InitInterstitialAd", adUnitID);
}

bool Max::isReadyInterstitialAd() {
  if (stub_) return stub_->isReadyInterstitialAd();
  return callBool("IsReadyInterstitialAd");
}

// The stub dispatches didLoad before this returns, so listeners must be added first.
void Max::loadInterstitialAd() {
  if (stub_) return stub_->loadInterstitialAd();
  call("LoadInterstitialAd");
}

bool Max::showInterstitialAd() {
  if (stub_) {
    // The stub may refuse without a view; the facade reports the show as asked.
    stub_->showInterstitialAd();
    return true;
  }
  return callBool("ShowInterstitialAd");
}

void Max::initRewardedAd(const std::string& adUnitID) {
  if (stub_) return stub_->initRewardedAd(adUnitID);
  call("InitRewardedAd", adUnitID);
}

bool Max::isReadyRewardedAd() {
  if (stub_) return stub_->isReadyRewardedAd();
  return callBool("IsReadyRewardedAd");
}

// Unlike the interstitial, the stub only starts a countdown here; didLoad follows from a later
// frame.
void Max::loadRewardedAd() {
  if (stub_) return stub_->loadRewarded();
  call("LoadRewardedAd");
}

bool Max::showRewardedAd() {
  if (stub_) {
    stub_->showRewardedAd();
    return true;
  }
  return callBool("ShowRewardedAd");
}

// The stub needs the position object itself, which it compares by identity, while the extension
// gets its text. On the stub, a position not centred across the display throws rt::ArgumentError.
void Max::createBanner(const std::string& adUnitId, const MaxAdViewPosition& bannerPosition) {
  if (stub_) return stub_->createBanner(adUnitId, bannerPosition);
  call("CreateBanner", adUnitId, bannerPosition.getPosition());
}

void Max::showBanner(const std::string& adUnitId) {
  if (stub_) return stub_->showBanner(adUnitId);
  call("ShowBanner", adUnitId);
}

void Max::hideBanner(const std::string& adUnitId) {
  if (stub_) return stub_->hideBanner(adUnitId);
  call("HideBanner", adUnitId);
}

void Max::destroyBanner(const std::string& adUnitId) {
  if (stub_) return stub_->destroyBanner(adUnitId);
  call("DestroyBanner", adUnitId);
}

void Max::createMRec(const std::string& adUnitId) {
  if (stub_) return stub_->createMRec(adUnitId);
  call("CreateMRec", adUnitId);
}

void Max::updateMRecPosition(const std::string& adUnitId, double pctWidth, double centerX,
                             double centerY) {
  // Converted once, ahead of the branch, so both back ends get the same whole pixels.
  const std::int32_t x = rt::toInt32(centerX), y = rt::toInt32(centerY);
  if (stub_) return stub_->updateMRecPosition(adUnitId, pctWidth, x, y);
  call("UpdateMRecPosition", adUnitId, pctWidth, x, y);
}

void Max::showMRec(const std::string& adUnitId) {
  if (stub_) return stub_->showMRec(adUnitId);
  call("ShowMRec", adUnitId);
}

void Max::hideMRec(const std::string& adUnitId) {
  if (stub_) return stub_->hideMRec(adUnitId);
  call("HideMRec", adUnitId);
}

void Max::destroyMRec(const std::string& adUnitId) {
  if (stub_) return stub_->destroyMRec(adUnitId);
  call("DestroyMRec", adUnitId);
}

}  // namespace game
