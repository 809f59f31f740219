#pragma once
// The analytics SDK's service: initialised once the start-up opt-in chain has ended, then
// logging the SDK's ad-impression event for every revenue report of the ad-mediation SDK.
// Reports before initialisation (or on a device without the SDK) are dropped.
#include <string>

#include "game/system/SystemBaseClass.h"

namespace game {

class MyFirebase : public SystemBaseClass {
 public:
  // The SDK's predefined ad-impression event and its parameters.
  static constexpr const char* EVENT_AD_IMPRESSION = "ad_impression";
  static constexpr const char* PARAM_AD_PLATFORM = "ad_platform";
  static constexpr const char* PARAM_AD_SOURCE = "ad_source";
  static constexpr const char* PARAM_AD_FORMAT = "ad_format";
  static constexpr const char* PARAM_AD_UNIT_NAME = "ad_unit_name";
  static constexpr const char* PARAM_VALUE = "value";
  static constexpr const char* PARAM_CURRENCY = "currency";

  explicit MyFirebase(bool enableDebugLog = false);

  void initialize();
  void logAdImpression(const std::string& adUnitId, const std::string& adFormat,
                       const std::string& adNetworkName, double revenue,
                       const std::string& adPlatform = "AppLovin",
                       const std::string& currency = "USD");

  bool isInitialized() const { return _initialized; }

 private:
  bool _initialized = false;
};

}  // namespace game
