/*
 * Drives the consent flow of the UMP facade: refresh the consent information, load and show the
 * form, and answer queries about the status. Requests return at once and their results come back
 * as facade events, which the handlers turn into one stored callback per flow. Listener ids double
 * as state, zero meaning not registered, so a repeated call does not register twice. Handlers drop
 * their listeners and take the callback out before calling it, because the callback may start the
 * next step on this same object. Network failures of the information request are retried with
 * growing waits, and the caller hears nothing until a final result.
 */
#include "game/system/MyUMP.h"

#include <algorithm>

#include "game/corvalt/utility/Device.h"
#include "game/jp/kestrova/ump/ConsentDebugSettings/ConsentDebugSettingsBuilder.h"
#include "game/jp/kestrova/ump/ConsentDebugSettings/DebugGeography.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormEvent.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormLoadEvent.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformation.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformationEvent.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentStatus.h"
#include "game/jp/kestrova/ump/ConsentInformation/PrivacyOptionsRequirementStatus.h"
#include "game/jp/kestrova/ump/ConsentRequestParameters/ConsentRequestParametersBuilder.h"
#include "game/jp/kestrova/ump/FormErrorCode.h"
#include "game/jp/kestrova/ump/RequestErrorCode.h"
#include "game/jp/kestrova/ump/UMP.h"

namespace game {
namespace {

const char* text(bool b) { return b ? "true" : "false"; }

const std::string RULE(40, '=');

}  // namespace

// An unset optional and an empty list mean different things: unset gives a normal request, while a
// list, even an empty one, gives a debug request.
std::optional<std::vector<std::string>>& MyUMP::_testDeviceIds() {
  static std::optional<std::vector<std::string>> ids;
  return ids;
}

// Passing nullopt stores an empty list, so it still switches debug requests on.
// forgetTestDeviceIds() is the way back to normal ones.
void MyUMP::setTestDeviceIds(std::optional<std::vector<std::string>> hashIds) {
  _testDeviceIds() = hashIds ? std::move(*hashIds) : std::vector<std::string>{};
}

void MyUMP::forgetTestDeviceIds() { _testDeviceIds().reset(); }

MyUMP::MyUMP(bool enableDebugLog, std::shared_ptr<corvalt::IFLogger> logger)
    : SystemBaseClass("MyUMP", enableDebugLog, std::move(logger)) {
  logInfo("UMP.VERSION: " + ump::UMP::VERSION());
}

MyUMP::~MyUMP() {
  stopListeningInfo();
  stopListeningLoad();
  stopListeningDismissed();
  // At shutdown the run loop may already be gone, so its existence is tested before the pending
  // retry is cancelled.
  if (retryWait_ && rt::RunLoop::exists()) rt::RunLoop::current().cancel(retryWait_);
}

void MyUMP::dispose() {
  _requestParams.reset();
  SystemBaseClass::dispose();
}

// ---- consent-information request ----

void MyUMP::requestConsentInfoUpdate(std::function<void(bool)> callback) {
  logInfo("requestConsentInfoUpdate() @ セットアップ開始");
  // One callback is held at a time; a later request replaces it and the result goes to the newest.
  _setupCompletionCallback = std::move(callback);

  auto facade = ump::UMP::service();
  if (_testDeviceIds()) {
    // In debug mode the stored consent is wiped before the request and the EEA is simulated, so a
    // test run goes through the consent flow from the start.
    facade->getConsentInformation()->reset();
    ump::ConsentDebugSettingsBuilder debug;
    debug.setDebugGeography(ump::DebugGeography::DEBUG_GEOGRAPHY_EEA);
    for (const auto& id : *_testDeviceIds()) debug.addTestDeviceHashedId(id);
    // Kept in a member because a retry sends the same parameters again without rebuilding them.
    _requestParams =
        ump::ConsentRequestParametersBuilder().setConsentDebugSettings(debug.build()).build();
  } else {
    _requestParams = ump::ConsentRequestParametersBuilder().build();
  }

  // The desktop stub answers inside the request, so the listeners come first. A second request
  // while one is open keeps the listeners it has.
  if (!infoSuccess_) {
    // Held weakly: the listeners can be removed from the object they were added to, without
    // keeping that object alive.
    facade_ = facade;
    infoSuccess_ = facade->on<ump::ConsentInformationEvent>(
        ump::ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS,
        [this](ump::ConsentInformationEvent&) { onInfoSuccess(); });
    infoFailure_ = facade->on<ump::ConsentInformationEvent>(
        ump::ConsentInformationEvent::CONSENT_INFO_UPDATE_FAILURE,
        [this](ump::ConsentInformationEvent& e) { onInfoFailure(e); });
  }
  sendRequest();
}

// Shared by the first attempt and the retries; it relies on the parameters and listeners being in
// place already.
void MyUMP::sendRequest() {
  ump::UMP::service()->getConsentInformation()->requestConsentInfoUpdate(_requestParams);
}

void MyUMP::onInfoSuccess() {
  // Zeroes the ids before the callback runs, so a request started from inside the callback
  // registers its own listeners.
  stopListeningInfo();
  logDebug("requestConsentInfoUpdate() @ 同意情報の更新完了。");
  statusDump("requestConsentInfoUpdate() @ ステータス", true);
  auto callback = std::move(_setupCompletionCallback);
  _setupCompletionCallback = nullptr;
  if (callback) callback(true);
}

void MyUMP::onInfoFailure(const ump::ConsentInformationEvent& e) {
  // An event without error details gets a placeholder, so the code below can read it without
  // further tests.
  const ump::FormError error = e.error ? *e.error : ump::FormError(-1, "", "");
  logError("requestConsentInfoUpdate() @ 同意情報の更新に失敗。" + detail(error));
  // The code for a network failure differs between iOS and the other platforms, so the right one
  // is chosen before comparing.
  const char* network = corvalt::Device::isIos() ? ump::RequestErrorCode::NETWORK
                                                 : ump::FormErrorCode::INTERNET_ERROR;
  if (error.getErrorCode() == network) {
    // Listeners and callback stay as they are: the next attempt reports through them. Other errors
    // are final and end with callback(false).
    retry();
    return;
  }
  stopListeningInfo();
  auto callback = std::move(_setupCompletionCallback);
  _setupCompletionCallback = nullptr;
  if (callback) callback(false);
}

void MyUMP::retry() {
  const std::int32_t n = ++_retryCount;
  // The wait doubles up to a cap: attempt 1 waits 500 * 2 = 1000 ms, attempt 2 waits 2000, attempt
  // 6 waits 500 * 64 = 32000, and later ones stay there. The cap on the shift also keeps the
  // product from overflowing. The number of attempts has no limit.
  const std::int32_t waitMs = 500 * (1 << std::min(6, n));
  logInfo("requestConsentInfoUpdate() @ リトライ待機中... (試行回数:" + std::to_string(n) +
          ", 遅延:" + std::to_string(waitMs) + "ミリ秒)");
  // The task captures a bare `this`, so it first checks through the weak pointer that the object
  // still exists.
  std::weak_ptr<bool> alive = alive_;
  retryWait_ = rt::RunLoop::current().schedule(waitMs, [this, alive] {
    if (alive.expired()) return;
    // The task has run, so its id is cleared and the destructor does not try to cancel it.
    retryWait_ = 0;
    logDebug("requestConsentInfoUpdate() @ リトライ開始");
    sendRequest();
  });
}

// ---- consent form ----

void MyUMP::showConsentForm(std::function<void()> callback) {
  // First half of a two-step path: this loads the form, and onFormLoadSuccess shows it. The
  // callback waits in the member across both steps.
  _formDismissedCallback = std::move(callback);
  auto facade = ump::UMP::service();
  if (!loadSuccess_) {
    facade_ = facade;
    loadSuccess_ = facade->on<ump::ConsentFormLoadEvent>(
        ump::ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS,
        [this](ump::ConsentFormLoadEvent& e) { onFormLoadSuccess(e); });
    loadFailure_ = facade->on<ump::ConsentFormLoadEvent>(
        ump::ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE,
        [this](ump::ConsentFormLoadEvent& e) { onFormLoadFailure(e); });
  }
  logDebug("showUMPConsentForm() @ 同意フォームのロード開始...");
  facade->loadConsentForm();
}

void MyUMP::loadAndShowConsentFormIfRequired(std::function<void()> callback) {
  _formDismissedCallback = std::move(callback);
  // Loading and showing are left to the facade here, so no load listeners are added and the
  // dismissed event is the one route to the callback.
  listenDismissed();
  logDebug("loadAndShowConsentFormIfRequired() @ 同意フォームのロード＆表示開始...");
  ump::UMP::service()->loadAndShowConsentFormIfRequired();
}

void MyUMP::onFormLoadSuccess(const ump::ConsentFormLoadEvent& e) {
  logDebug("consentFormLoadSuccessHandler() @ 同意フォームのロード成功。");
  const bool available = ump::UMP::service()->getConsentInformation()->isConsentFormAvailable();
  logDebug(std::string("consentFormLoadSuccessHandler() @ IsConsentFormAvailable => ") +
           text(available));
  stopListeningLoad();
  // Both the reported availability and the form itself are needed. If either is missing the flow
  // ends here, with the callback run and nothing shown.
  if (!available || !e.consentForm) {
    logError("consentFormLoadSuccessHandler() @ 同意フォーム利用不可");
    finishForm();
    return;
  }
  // Registered before show(), so a dismissal reported from inside that call is not missed.
  listenDismissed();
  e.consentForm->show();
}

void MyUMP::onFormLoadFailure(const ump::ConsentFormLoadEvent& e) {
  const ump::FormError error = e.error ? *e.error : ump::FormError(-1, "", "");
  logError("consentFormLoadFailureHandler() @ 同意フォームのロード失敗。\n" + detail(error));
  stopListeningLoad();
  // A failed load still runs the callback, so the caller's flow goes on. The callback takes no
  // argument, so the outcome has to be read from the status queries.
  finishForm();
}

void MyUMP::onFormDismissed(const ump::ConsentFormEvent& e) {
  // An error here means the form could not be shown properly; the steps after the log are the same
  // as for a normal close.
  if (e.error) {
    logError("consentFormDismissedHandler() @ 同意フォームの表示エラー。\n" + detail(*e.error));
  } else {
    logDebug("consentFormDismissedHandler() @ 同意フォームが閉じられた。");
  }
  statusDump("consentFormDismissedHandler() @ ステータス", false);
  stopListeningDismissed();
  finishForm();
}

void MyUMP::finishForm() {
  // Moved to a local first: the callback may call showConsentForm() again, and the new callback
  // must not be cleared by this one's clean-up.
  auto callback = std::move(_formDismissedCallback);
  _formDismissedCallback = nullptr;
  if (callback) callback();
}

void MyUMP::resetConsentStatus() { ump::UMP::service()->getConsentInformation()->reset(); }

// ---- queries ----

std::string MyUMP::consentStatus() const {
  return ump::UMP::service()->getConsentInformation()->getConsentStatus();
}

bool MyUMP::isConsentRequired() {
  const std::string status = consentStatus();
  // False also covers "not known yet", so it means "no consent needed" only after a successful
  // information update; the warning marks the difference.
  if (status == ump::ConsentStatus::UNKNOWN) {
    logWarning(
        "isConsentRequired() @ 同意ステータスが Unknown でした。セットアップが未完了の可能性があり"
        "ます。");
    return false;
  }
  return status == ump::ConsentStatus::REQUIRED;
}

bool MyUMP::isConsentObtained() {
  const std::string status = consentStatus();
  if (status == ump::ConsentStatus::UNKNOWN) {
    logWarning(
        "isConsentObtained() @ 同意ステータスが Unknown でした。セットアップが未完了の可能性があり"
        "ます。");
    return false;
  }
  // NOT_REQUIRED counts as obtained, since there is nothing left to ask. REQUIRED gives false here
  // and true from isConsentRequired(); UNKNOWN gives false from both.
  return status == ump::ConsentStatus::OBTAINED || status == ump::ConsentStatus::NOT_REQUIRED;
}

bool MyUMP::isPrivacyOptionsRequired() const {
  return ump::UMP::service()->getConsentInformation()->getPrivacyOptionsRequirementStatus() ==
         ump::PrivacyOptionsRequirementStatus::REQUIRED;
}

bool MyUMP::canRequestAds() const { return ump::UMP::service()->_canRequestAds(); }

// ---- helpers ----

std::string MyUMP::detail(const ump::FormError& error) {
  return "ErrorCode: " + error.getErrorCode() + ", Message: " + error.getMessage() +
         ", OriginalCode: " + std::to_string(error.getOriginalErrorCode());
}

void MyUMP::statusDump(const std::string& head, bool full) {
  // Leaves before the facade is queried, so a run without debug logging does not pay for building
  // the text.
  if (!isEnabledDebugLog) return;
  auto facade = ump::UMP::service();
  auto info = facade->getConsentInformation();
  std::string lines = head + "\n" + RULE + "\n";
  if (full) {
    lines += std::string("Test Device => ") + text(facade->isTestDevice()) + "\n";
    lines += "Debug Geography => " + facade->getDebugGeography() + "\n";
  }
  lines += "Consent Status => " + info->getConsentStatus() + "\n";
  // With an UNKNOWN status this call logs its own warning, which appears ahead of the dump because
  // the dump is logged last.
  lines += std::string("Consent Required => ") + text(isConsentRequired()) + "\n";
  lines += std::string("Consent Form Available => ") + text(info->isConsentFormAvailable()) + "\n";
  lines +=
      "Privacy Options Requirement Status => " + info->getPrivacyOptionsRequirementStatus() + "\n";
  lines += std::string("Can Request Ads => ") + text(info->canRequestAds()) + "\n" + RULE;
  logDebug(lines);
}

void MyUMP::stopListeningInfo() {
  // If the facade is gone its listeners went with it, so there is nothing to remove and the ids
  // are just cleared.
  if (auto f = facade_.lock()) {
    if (infoSuccess_)
      f->removeEventListener(ump::ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS,
                             infoSuccess_);
    if (infoFailure_)
      f->removeEventListener(ump::ConsentInformationEvent::CONSENT_INFO_UPDATE_FAILURE,
                             infoFailure_);
  }
  infoSuccess_ = infoFailure_ = 0;
}

void MyUMP::stopListeningLoad() {
  if (auto f = facade_.lock()) {
    if (loadSuccess_)
      f->removeEventListener(ump::ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS, loadSuccess_);
    if (loadFailure_)
      f->removeEventListener(ump::ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE, loadFailure_);
  }
  // Zero lets the next showConsentForm() register again.
  loadSuccess_ = loadFailure_ = 0;
}

void MyUMP::listenDismissed() {
  // One listener serves both ways of showing the form; a second would run onFormDismissed twice
  // for one dismissal.
  if (dismissed_) return;
  auto facade = ump::UMP::service();
  facade_ = facade;
  dismissed_ =
      facade->on<ump::ConsentFormEvent>(ump::ConsentFormEvent::CONSENT_FORM_DISMISSED,
                                        [this](ump::ConsentFormEvent& e) { onFormDismissed(e); });
}

void MyUMP::stopListeningDismissed() {
  if (auto f = facade_.lock()) {
    if (dismissed_)
      f->removeEventListener(ump::ConsentFormEvent::CONSENT_FORM_DISMISSED, dismissed_);
  }
  dismissed_ = 0;
}

}  // namespace game
