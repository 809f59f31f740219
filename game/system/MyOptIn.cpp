/*
 * Leads the player through the permission prompts one after another. The consent state is updated
 * first, then setupRequiredOptIn() queues a step for each permission still open, and call() starts
 * the queue. A step ends in callNextOptIn(), either from the service's answer or directly when
 * there is nothing to ask; an empty queue runs the completion callback. A step that comes up while
 * the app is inactive is parked until onActivate(). Answers from the services check alive_, since
 * they can arrive after this object is gone.
 */
#include "game/system/MyOptIn.h"

#include <string>

#include "game/Main.h"
#include "game/corvalt/utility/Device.h"
#include "game/system/MainShori.h"
#include "game/system/MyIDFA.h"
#include "game/system/MyPushNotifications.h"
#include "game/system/MyUMP.h"

namespace game {
namespace {

const char* text(bool b) { return b ? "true" : "false"; }

}  // namespace

MyOptIn::MyOptIn(std::function<void()> completionCallback, bool enableDebugLog,
                 std::shared_ptr<corvalt::IFLogger> logger)
    : SystemBaseClass("MyOptIn", enableDebugLog, std::move(logger)),
      _completionCallback(std::move(completionCallback)) {
  // With nothing to ask, the completion callback can already run in here, before the constructor
  // returns, so the receiver must not rely on holding this object yet.
  setupUMP();
}

MyOptIn::~MyOptIn() = default;

MyPushNotifications* MyOptIn::push() const {
  // The services are looked up anew at each use and may be absent. The queries below then answer
  // false, so an absent service adds no step to the chain.
  return main && main->mainShori ? main->mainShori->pushNotification.get() : nullptr;
}
MyIDFA* MyOptIn::idfa() const {
  return main && main->mainShori ? main->mainShori->idfa.get() : nullptr;
}
MyUMP* MyOptIn::ump() const {
  return main && main->mainShori ? main->mainShori->ump.get() : nullptr;
}

bool MyOptIn::hasAuthorisationPush() const { return push() && push()->hasAuthorisation(); }
bool MyOptIn::isRequiredOptInPush() const { return push() && push()->isAuthorisationRequired(); }
bool MyOptIn::isRequiredOptInIDFA() const { return idfa() && idfa()->isAuthorisationRequired(); }
bool MyOptIn::isRequiredOptInUMP() const { return ump() && ump()->isConsentRequired(); }
bool MyOptIn::hasAuthorisationIDFA() const { return idfa() && idfa()->hasAuthorisation(); }

// ---- consent answer and the chain's build ----

void MyOptIn::setupUMP() {
  logDebug("setupUMP() @ セットアップ開始");
  // Without a consent service the set-up counts as successful and the chain is built at once.
  if (corvalt::Device::isWindows() || !ump()) {
    setupUMPCompletionCallback(true);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  ump()->requestConsentInfoUpdate([this, alive](bool success) {
    if (!alive.expired()) setupUMPCompletionCallback(success);
  });
}

void MyOptIn::setupUMPCompletionCallback(bool success) {
  logDebug(std::string("setupUMP() @ セットアップ") + (success ? "成功" : "失敗"));
  _isUmpSetupCompleted = success;
  // The answer came after call(): the chain is not rebuilt, so no consent step is added any more,
  // and only the completion callback runs.
  if (_isAlreadyCalledOptInFlow) {
    runCompletion();
    return;
  }
  setupRequiredOptIn();
}

void MyOptIn::setupRequiredOptIn() {
  // If the identifier fetch below answers at once, its callback asks for the next step; without
  // the block it could take the still empty chain for a finished one.
  _blockNextOptIn = true;
  logDebug(std::string("setupRequiredOptIn() @ 必要なオプトインをチェック... (UMP Setup: ") +
           text(_isUmpSetupCompleted) + ")");
  if (isEnabledDebugLog) {
    const std::string rule(40, '=');
    logDebug("setupRequiredOptIn() @ 承認ステータス\n" + rule +
             "\nPushNotification Authorisation => " +
             (push() ? push()->authorisationStatus() : "none") + "\nIDFA Authorisation => " +
             (idfa() ? idfa()->authorisationStatus() : "none") + "\nUMP Consent => " +
             (ump() ? ump()->consentStatus() : "none") + "\n" + rule);
  }
  // What is already decided needs no prompt, so registration and fetch start here without waiting
  // for call().
  if (hasAuthorisationPush()) registerPush();
  if (!isRequiredOptInIDFA()) getIDFARequest();
  // The order of adding is the order of the prompts. Consent has to come after tracking, because
  // optInUMP() tests the permission given there.
  if (isRequiredOptInPush()) {
    logDebug("setupRequiredOptIn() @ プッシュ通知オプトインを追加");
    _optInChain.push_back(&MyOptIn::optInPush);
  }
  if (isRequiredOptInIDFA()) {
    logDebug("setupRequiredOptIn() @ IDFA オプトインを追加");
    _optInChain.push_back(&MyOptIn::optInIDFA);
  }
  if (isRequiredOptInUMP()) {
    logDebug("setupRequiredOptIn() @ UMP オプトインを追加");
    _optInChain.push_back(&MyOptIn::optInUMP);
  }
  _isAlreadySetupRequiredOptIn = true;
  _blockNextOptIn = false;
  // An empty chain completes right away, without call(). A chain with steps stays closed until
  // call() opens it.
  _canCallNextOptIn = _optInChain.empty();
  callNextOptIn();
}

// ---- the flow ----

void MyOptIn::call() {
  if (_isAlreadyCalledOptInFlow) {
    logDebug("call() @ スキップ: 既にオプトインフローを実行済み");
    return;
  }
  if (_optInCompleted) {
    logDebug("call() @ スキップ: 完了コールバック実行済み");
    return;
  }
  logInfo("call() @ オプトイン開始");
  // call() came before the consent answer, so the chain is built from what is known now. The
  // second pass starts it, or returns above if it was empty and has completed.
  if (!_isAlreadySetupRequiredOptIn) {
    setupRequiredOptIn();
    call();
    return;
  }
  _isAlreadyCalledOptInFlow = true;
  _canCallNextOptIn = true;
  callNextOptIn();
}

void MyOptIn::callNextOptIn() {
  if (_blockNextOptIn || !_canCallNextOptIn) {
    logDebug(std::string("callNextOptIn() @ スキップ: (Block: ") + text(_blockNextOptIn) +
             ", CanNext: " + text(_canCallNextOptIn) + ")");
    return;
  }
  if (_optInChain.empty()) {
    runCompletion();
    _optInCompleted = true;
    return;
  }
  const Step step = _optInChain.front();
  _optInChain.pop_front();
  if (!isActive) {
    logDebug("callNextOptIn() @ アクティブではないので待機にセット");
    // The step has already left the chain, so this member is the only record of it.
    _waitingOptIn = step;
    return;
  }
  (this->*step)();
}

void MyOptIn::runCompletion() {
  // The receiver must cope with more than one call: a consent answer after call(), or a fetch
  // ending once the chain is empty, leads here again.
  logDebug("callNextOptIn() @ オプトイン完了コールバック実行");
  // A copy: the receiver may run the chain again through a late answer.
  auto callback = _completionCallback;
  if (callback) callback();
}

void MyOptIn::onActivate() {
  SystemBaseClass::onActivate();
  if (!_waitingOptIn) return;
  logDebug("onActivate() @ 待機中のオプトインを実行");
  const Step step = _waitingOptIn;
  // Cleared before the step runs: the step may move on at once and park its successor here, which
  // a later reset would lose.
  _waitingOptIn = nullptr;
  (this->*step)();
}

// ---- the steps ----

void MyOptIn::registerPush() {
  logInfo("registerPush @ プッシュ通知サービス登録開始...");
  if (!push()) return;
  std::weak_ptr<bool> alive = alive_;
  push()->register_([this, alive] {
    if (!alive.expired()) logInfo("registerPush @ プッシュ通知サービス登録完了");
  });
}

void MyOptIn::getIDFARequest() {
  logDebug("getIDFARequest() @ IDFA 取得リクエスト開始...");
  if (!idfa()) return;
  std::weak_ptr<bool> alive = alive_;
  idfa()->getIDFA([this, alive] {
    if (alive.expired()) return;
    logDebug("getIDFARequest() @ IDFA 取得完了");
    // After optInIDFA() this moves the chain on, so the next prompt waits for the fetch and not
    // just for the player's answer. getIDFA() calls back after a failed fetch too, so the chain
    // does not stall.
    callNextOptIn();
  });
}

void MyOptIn::optInPush() {
  logInfo("optInPush() @ プッシュ通知オプトイン開始");
  std::weak_ptr<bool> alive = alive_;
  auto answered = [this, alive] {
    if (alive.expired()) return;
    // The next step does not wait for the registration, which is started whatever the player
    // answered.
    callNextOptIn();
    registerPush();
  };
  if (!push()) {
    answered();
    return;
  }
  push()->requestAuthorisation(answered);
}

void MyOptIn::optInIDFA() {
  logInfo("optInIDFA() @ IDFA オプトイン開始");
  if (!idfa()) {
    callNextOptIn();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  idfa()->requestAuthorisation([this, alive] {
    if (!alive.expired()) getIDFARequest();
  });
}

void MyOptIn::optInUMP() {
  logInfo("optInUMP() @ UMP オプトイン開始");
  // Both values are read when the step runs, not when the chain was built, because the tracking
  // prompt in between can change them. If tracking was refused, the form is skipped even though
  // consent is still required.
  const bool authorised = hasAuthorisationIDFA();
  const bool required = isRequiredOptInUMP();
  if (!authorised || !required) {
    logInfo(std::string("optInUMP() @ スキップ: 同意確認が不要 (IDFA Auth: ") + text(authorised) +
            ", UMP Required: " + text(required) + ")");
    callNextOptIn();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  ump()->showConsentForm([this, alive] {
    if (!alive.expired()) callNextOptIn();
  });
}

}  // namespace game
