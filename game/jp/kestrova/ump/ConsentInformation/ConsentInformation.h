#pragma once
// The consent information of the player, one instance reached through the facade
// (UMP::getConsentInformation). Every query forwards to the facade at the moment of asking.
#include <memory>
#include <string>

namespace game::ump {

class ConsentRequestParameters;

class ConsentInformation {
 public:
  static std::shared_ptr<ConsentInformation> getInstance();
  // Drops the instance; the next getInstance builds a new one.
  static void dispose();

  std::string getConsentStatus() const;
  std::string getPrivacyOptionsRequirementStatus() const;
  bool canRequestAds() const;
  bool isConsentFormAvailable() const;
  void reset();
  // Sends the parameters in their JSON form; the answer comes as a ConsentInformationEvent.
  void requestConsentInfoUpdate(const std::shared_ptr<ConsentRequestParameters>& params);
};

}  // namespace game::ump
