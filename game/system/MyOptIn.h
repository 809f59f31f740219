#pragma once
// The start-up opt-in chain: the permission and consent questions still open, put to the
// player in a fixed order (push permission, tracking permission, consent form), each at most
// once per run. Construction starts the consent-information request; its answer builds the
// chain, whose steps wait until the player leaves the title (call()). The completion callback
// runs whenever the next step is asked for while steps may run and none is left, and once more
// when a late consent answer comes after call() started the flow; the receiver takes every run
// as an update of the identifier and the consent answers.
//
// The other services are reached through the system layer (Main::mainShori): the push service,
// the advertising identifier and the consent service. A service that is missing counts as
// having nothing to ask.
#include <deque>
#include <functional>
#include <memory>

#include "game/system/SystemBaseClass.h"

namespace game {

class MyIDFA;
class MyPushNotifications;
class MyUMP;

class MyOptIn : public SystemBaseClass {
 public:
  using Step = void (MyOptIn::*)();

  // On the desktop build the chain is built, and may complete, before this returns, so the
  // callback must not reach this service through the system layer.
  explicit MyOptIn(std::function<void()> completionCallback, bool enableDebugLog = false,
                   std::shared_ptr<corvalt::IFLogger> logger = nullptr);
  ~MyOptIn() override;

  // Starts the flow; only the first call of a run does anything.
  void call();
  bool optInCompleted() const { return _optInCompleted; }
  // Active again, then runs the step that came due while the game was suspended.
  void onActivate() override;

  bool hasAuthorisationPush() const;
  bool isRequiredOptInPush() const;
  bool isRequiredOptInIDFA() const;
  bool isRequiredOptInUMP() const;
  bool hasAuthorisationIDFA() const;

  // The steps.
  void optInPush();
  void optInIDFA();
  void optInUMP();

  // For tests and the debug panel.
  std::size_t pendingSteps() const { return _optInChain.size(); }
  bool hasWaitingStep() const { return _waitingOptIn != nullptr; }

 private:
  void setupUMP();
  void setupUMPCompletionCallback(bool success);
  void setupRequiredOptIn();
  void callNextOptIn();
  void registerPush();
  void getIDFARequest();
  void runCompletion();

  MyPushNotifications* push() const;
  MyIDFA* idfa() const;
  MyUMP* ump() const;

  std::function<void()> _completionCallback;
  std::deque<Step> _optInChain;
  bool _isUmpSetupCompleted = false;
  bool _isAlreadySetupRequiredOptIn = false;
  bool _blockNextOptIn = false;
  bool _canCallNextOptIn = false;
  bool _isAlreadyCalledOptInFlow = false;
  bool _optInCompleted = false;
  Step _waitingOptIn = nullptr;
  // Lets an answer that outlives the service find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
