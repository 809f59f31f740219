#pragma once
// The facade over the consent native extension "jp.kestrova.UMP". It turns the native side's
// integers into the code tables' texts, sends request parameters as JSON text and turns the
// native side's status events into typed events: ConsentInformationEvent, ConsentFormLoadEvent
// and ConsentFormEvent, dispatched on the facade. On every platform that is neither iOS nor
// Android, UMPStub answers in the extension's place, inside the call that asks. The facade
// decides nothing about when to ask for consent (that is MyUMP's business).
#include <memory>
#include <optional>
#include <string>

#include "game/jp/kestrova/ump/FormError.h"
#include "runtime/events/Event.h"
#include "runtime/value/Value.h"

namespace rt {
class ExtensionContext;
class StatusEvent;
}  // namespace rt

namespace game::ump {

class ConsentInformation;
class UMPStub;

class UMP : public rt::EventDispatcher, public std::enable_shared_from_this<UMP> {
 public:
  static constexpr const char* EXTENSION_ID = "jp.kestrova.UMP";

  // The one instance; the first use builds it and sets it up.
  static std::shared_ptr<UMP> service();
  // The installed extension's version from its descriptor (readExtensionVersion: "none"
  // where none is installed, as on the desktop; "ERROR" with error lines when unreadable).
  static std::string VERSION();
  // iOS, Android and the desktop build.
  static bool isSupported();

  // Use service(); public only for make_shared.
  UMP();
  ~UMP() override;

  // Builds the stub or the native context and listens to it; nothing when either exists.
  void setup();
  // Stops listening, disposes the stub and the context and drops the consent information and
  // this instance: the next service() builds a fresh facade.
  void dispose();

  std::shared_ptr<ConsentInformation> getConsentInformation();
  // Outcomes come as events: a ConsentFormLoadEvent, then ConsentFormEvent.
  void loadConsentForm();
  void loadAndShowConsentFormIfRequired();
  void showPrivacyOptionsForm();
  std::string getDebugGeography();
  bool isTestDevice();

  // What ConsentInformation and ConsentForm forward to.
  std::string _getConsentStatus();
  std::string _getPrivacyOptionsRequirementStatus();
  bool _canRequestAds();
  bool _isConsentFormAvailable();
  void _requestConsentInfoUpdate(const std::string& paramJson);
  void _reset();
  void _show();

  // True on every platform that is neither iOS nor Android.
  const bool isUseStub;

 private:
  static constexpr const char* CALL = "jp.kestrova.UMP.";
  rt::Value native(const std::string& operation, const std::string& argument = "",
                   bool withArgument = false);
  void onStatusEventHandler(const rt::StatusEvent& e);
  // The failure's error from its level; a level that is not the JSON object still gives an
  // error (-1, "", the level), so the failure reaches its listener.
  static FormError parseError(const std::string& level, std::string (*convert)(std::int32_t));
  void dispatchNoContext(bool load);

  std::shared_ptr<rt::ExtensionContext> context_;
  std::shared_ptr<UMPStub> stub_;
  rt::ListenerId listener_ = 0;
};

}  // namespace game::ump
