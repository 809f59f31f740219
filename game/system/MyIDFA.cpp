/*
 * Turns the platform's advertising-identifier extension into two requests with a callback, one for
 * the tracking permission and one for the identifier. Each request keeps its callback in a member
 * of its own, and the finishing method moves it out before calling it. Listeners on the shared
 * extension object are attached on demand and removed when their event comes, in dispose() or in
 * the destructor.
 */
#include "game/system/MyIDFA.h"

#include "game/corvalt/utility/Device.h"
#include "runtime/ext/AdvertisingIdentifier.h"

namespace game {
namespace {

rt::AdvertisingIdentifier& ext() { return rt::AdvertisingIdentifier::service(); }

using IdEvent = rt::AdvertisingIdentifierEvent;

}  // namespace

MyIDFA::MyIDFA(bool enableDebugLog, std::shared_ptr<corvalt::IFLogger> logger)
    : SystemBaseClass("MyIDFA", enableDebugLog, std::move(logger)) {
  logInfo(std::string("IDFA.VERSION: ") + rt::AdvertisingIdentifier::VERSION);
}

MyIDFA::~MyIDFA() {
  stopListeningFetch();
  stopListeningStatus();
  // The exists() test lets the service be destroyed after the run loop has gone.
  if (desktopWait_ && rt::RunLoop::exists()) rt::RunLoop::current().cancel(desktopWait_);
}

void MyIDFA::dispose() {
  // The identifier fetched last stays readable after this, and a pending desktop wait is left to
  // the destructor.
  stopListeningFetch();
  stopListeningStatus();
  SystemBaseClass::dispose();
}

bool MyIDFA::hasValidIDFA() const {
  // A fetch can succeed and still bring the zero identifier that platforms give out when tracking
  // is refused, so hasIDFA() can be true while this is false.
  return _idfa && !_idfa->empty() && *_idfa != rt::AdvertisingIdentifier::ZERO_ID;
}

std::string MyIDFA::authorisationStatus() const { return ext().authorisationStatus(); }

bool MyIDFA::hasAuthorisation() const {
  return authorisationStatus() == rt::AdvertisingIdentifier::AUTHORISED;
}

bool MyIDFA::isAuthorisationRequired() const {
  return authorisationStatus() == rt::AdvertisingIdentifier::NOT_DETERMINED;
}

// ---- tracking permission ----

void MyIDFA::requestAuthorisation(std::function<void()> callback) {
  const std::string status = authorisationStatus();
  // A decided permission is answered inside this call, so the caller must be ready for its
  // callback before requestAuthorisation() returns.
  if (status != rt::AdvertisingIdentifier::NOT_DETERMINED) {
    logDebug("requestAuthorisation() @ スキップ: 既に承認可否を選択済み => " + status);
    if (callback) callback();
    return;
  }
  _authorisationCallback = std::move(callback);
  logDebug("requestAuthorisation() @ IDFA 取得の承認リクエスト開始...");
  if (!statusListener_) {
    statusListener_ = ext().on<IdEvent>(IdEvent::AUTHORISATION_CHANGED,
                                        [this](IdEvent& e) { onAuthorisationChanged(e.status); });
  }
  // The extension holds on to the function below, which cannot be withdrawn like a listener. Once
  // the destructor releases alive_, expired() is true and this is not touched.
  std::weak_ptr<bool> alive = alive_;
  ext().requestAuthorisation([this, alive](const std::string& s) {
    if (!alive.expired()) onAuthorisationComplete(s);
  });
}

void MyIDFA::onAuthorisationChanged(const std::string& status) {
  logInfo("requestAuthorisation() @ 承認情報更新。authStatus: " + status);
  // Only the listener ends here; the caller's callback waits for onAuthorisationComplete().
  stopListeningStatus();
}

void MyIDFA::onAuthorisationComplete(const std::string& status) {
  logInfo("requestAuthorisationCallback() @ 承認完了。authStatus: " + status);
  auto callback = std::move(_authorisationCallback);
  _authorisationCallback = nullptr;
  if (callback) callback();
}

// ---- identifier ----

void MyIDFA::getIDFA(std::function<void()> callback) {
  _idfaCallback = std::move(callback);
  if (corvalt::Device::isWindows()) {
    logDebug("dummyGetIDFA() @ IDFA 取得ダミー処理実行");
    // A second fetch during the wait keeps the first one's time.
    if (desktopWait_) return;
    std::weak_ptr<bool> alive = alive_;
    desktopWait_ = rt::RunLoop::current().schedule(1000, [this, alive] {
      if (alive.expired()) return;
      // Cleared before finishFetch(), so a callback that calls getIDFA() again starts a new wait.
      desktopWait_ = 0;
      _idfa = "dummy-idfa";
      finishFetch();
    });
    return;
  }
  // The two listeners are attached and removed as a pair, so testing one id covers both.
  if (!completeListener_) {
    completeListener_ = ext().on<IdEvent>(IdEvent::COMPLETE, [this](IdEvent& e) {
      onFetched(e.advertisingId, e.isLimitAdTrackingEnabled);
    });
    errorListener_ =
        ext().on<IdEvent>(IdEvent::ERROR, [this](IdEvent&) { onFetched(std::nullopt, false); });
  }
  ext().getAdvertisingId();
}

void MyIDFA::onFetched(const std::optional<std::string>& id, bool limitAdTracking) {
  _idfa = id;
  if (id) {
    logInfo("getIDFA() @ IDFA: " + *id);
    logDebug(std::string("ユーザーが限定的な広告トラッキングを行っているかどうか: ") +
             (limitAdTracking ? "true" : "false"));
  } else {
    logError("getIDFA() @ IDFA 取得エラー");
  }
  // The listeners go before the callback runs. In the other order, a getIDFA() made by the
  // callback would find them still attached, add none, and then lose them here.
  stopListeningFetch();
  finishFetch();
}

void MyIDFA::finishFetch() {
  auto callback = std::move(_idfaCallback);
  // Emptied before the call, so a callback stored by a new getIDFA() from inside it is not wiped.
  _idfaCallback = nullptr;
  if (callback) callback();
}

void MyIDFA::stopListeningFetch() {
  if (completeListener_) ext().removeEventListener(IdEvent::COMPLETE, completeListener_);
  if (errorListener_) ext().removeEventListener(IdEvent::ERROR, errorListener_);
  completeListener_ = errorListener_ = 0;
}

void MyIDFA::stopListeningStatus() {
  if (statusListener_) ext().removeEventListener(IdEvent::AUTHORISATION_CHANGED, statusListener_);
  statusListener_ = 0;
}

}  // namespace game
