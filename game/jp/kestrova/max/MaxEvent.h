#pragma once
// One status event of the ad-mediation extension, as the game reads it: the type is the status
// code, and the level's comma-separated "Key:value" fields become nine texts.
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace game {

class MaxEvent : public rt::Event {
 public:
  static constexpr const char* DID_INITIALIZE_SDK = "didInitializeSdk";
  static constexpr const char* DID_LOAD = "didLoad";
  static constexpr const char* DID_FAIL_TO_LOAD = "didFailToLoad";
  static constexpr const char* DID_DISPLAY = "didDisplay";
  static constexpr const char* DID_CLICK = "didClick";
  static constexpr const char* DID_HIDE = "didHide";
  static constexpr const char* DID_FAIL_TO_DISPLAY = "didFailToDisplay";
  static constexpr const char* DID_REWARD_USER = "didRewardUser";
  static constexpr const char* DID_AD_EXPANDED = "didAdExpanded";
  static constexpr const char* DID_AD_COLLAPSED = "didAdCollapsed";
  static constexpr const char* DID_PAY_REVENUE = "didPayRevenue";

  struct Fields {
    std::string adUnitID;
    std::string adNetworkName;
    std::string placement;
    std::string creativeId;
    std::string dspName;
    std::string adFormat;
    std::string revenue;
    std::string errorCode;
    std::string errorMessage;
  };

  MaxEvent(std::string type, Fields fields);

  // The event a status event with this code and level stands for.
  static std::shared_ptr<MaxEvent> fromStatus(const std::string& code, const std::string& level);
  // The level's fields; keys other than the nine are ignored and absent fields stay "".
  static Fields parseLevel(const std::string& level);

  const std::string& adUnitID() const { return fields_.adUnitID; }
  const std::string& adNetworkName() const { return fields_.adNetworkName; }
  const std::string& placement() const { return fields_.placement; }
  const std::string& creativeId() const { return fields_.creativeId; }
  const std::string& dspName() const { return fields_.dspName; }
  const std::string& adFormat() const { return fields_.adFormat; }
  // The revenue as a number: "" reads 0, text that is no number reads NaN.
  double revenue() const;
  const std::string& revenueText() const { return fields_.revenue; }
  const std::string& errorCode() const { return fields_.errorCode; }
  const std::string& errorMessage() const { return fields_.errorMessage; }

 private:
  Fields fields_;
};

}  // namespace game
