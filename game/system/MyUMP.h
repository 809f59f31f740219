#pragma once
// The consent service: asks the consent facade (game::ump::UMP) for the player's consent
// information, retries that request for as long as the network fails, loads and shows the
// consent form when the opt-in chain asks, and answers the consent questions of the rest of the
// game. It keeps no saved keys: the consent state lives on the native side, and every query is
// read from the facade when asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/system/SystemBaseClass.h"
#include "runtime/events/Event.h"
#include "runtime/stage/RunLoop.h"

namespace game {

namespace ump {
class ConsentFormEvent;
class ConsentFormLoadEvent;
class ConsentInformationEvent;
class ConsentRequestParameters;
class FormError;
class UMP;
}  // namespace ump

class MyUMP : public SystemBaseClass {
 public:
  explicit MyUMP(bool enableDebugLog = false, std::shared_ptr<corvalt::IFLogger> logger = nullptr);
  ~MyUMP() override;

  // Hashed ids of test devices; once set (none sets an empty list) the next request is made in
  // debug form, as if the device were in the EEA.
  static void setTestDeviceIds(std::optional<std::vector<std::string>> hashIds = std::nullopt);
  // Back to the shipped state, with no test devices (for tests).
  static void forgetTestDeviceIds();

  // callback(true) once the answer has arrived, callback(false) after a failure that is not a
  // network failure. Network failures are retried without end and never reach the callback.
  void requestConsentInfoUpdate(std::function<void(bool)> callback);
  // Loads the form and shows it when it is available; callback() once, whatever the outcome.
  void showConsentForm(std::function<void()> callback);
  // The native side loads the form and shows it only if consent is required; callback() once
  // when it reports the form closed.
  void loadAndShowConsentFormIfRequired(std::function<void()> callback);
  void resetConsentStatus();
  void dispose() override;

  // "unknown", "not_required", "required" or "obtained".
  std::string consentStatus() const;
  bool isConsentRequired();
  // True when consent was obtained or is not required.
  bool isConsentObtained();
  bool isPrivacyOptionsRequired() const;
  bool canRequestAds() const;

 private:
  void sendRequest();
  void onInfoSuccess();
  void onInfoFailure(const ump::ConsentInformationEvent& e);
  void retry();
  void onFormLoadSuccess(const ump::ConsentFormLoadEvent& e);
  void onFormLoadFailure(const ump::ConsentFormLoadEvent& e);
  void onFormDismissed(const ump::ConsentFormEvent& e);
  void stopListeningInfo();
  void stopListeningLoad();
  void stopListeningDismissed();
  void listenDismissed();
  void finishForm();
  void statusDump(const std::string& head, bool full);
  static std::string detail(const ump::FormError& error);

  static std::optional<std::vector<std::string>>& _testDeviceIds();

  std::shared_ptr<ump::ConsentRequestParameters> _requestParams;
  // Network failures counted since the service was built; never reset.
  std::int32_t _retryCount = 0;
  rt::RunLoop::Id retryWait_ = 0;
  std::function<void(bool)> _setupCompletionCallback;
  std::function<void()> _formDismissedCallback;

  // The facade the listeners were added to, and their ids (0: not listening).
  std::weak_ptr<ump::UMP> facade_;
  rt::ListenerId infoSuccess_ = 0, infoFailure_ = 0;
  rt::ListenerId loadSuccess_ = 0, loadFailure_ = 0;
  rt::ListenerId dismissed_ = 0;
  // Lets a wait that outlives the service find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
