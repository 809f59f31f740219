#pragma once
// The consent extension's stand-in on every platform that is neither iOS nor Android (the
// desktop build): consent is not required and ads may be requested. Each operation that the
// native side answers later is answered here at once, inside the call, by a status event with
// the native side's code and level "", so callers register their listeners before they call.
#include <string>

#include "runtime/events/Event.h"

namespace game::ump {

class UMPStub : public rt::EventDispatcher {
 public:
  std::string getConsentStatus() const;
  std::string getPrivacyOptionsRequirementStatus() const;
  bool canRequestAds() const { return true; }
  bool isConsentFormAvailable() const { return true; }
  bool isTestDevice() const { return false; }
  std::string getDebugGeography() const;

  // The parameters are ignored.
  void requestConsentInfoUpdate(const std::string& paramJson);
  void loadConsentForm();
  void show();
  void loadAndShowConsentFormIfRequired();
  void showPrivacyOptionsForm();
  void reset() {}
  void dispose() {}

 private:
  void answer(const std::string& code);
};

}  // namespace game::ump
