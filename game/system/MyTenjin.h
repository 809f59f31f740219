#pragma once
// The attribution service over the Tenjin facade. Attribution is switched on only when the game
// server says so ("/tenjin/get_tenjin_stat.php") and the player's consent answer is known;
// whichever of the two comes last sets the SDK up with the app's key (the setting
// TOFFIL_ATTRIBUTION_KEY, passed only to the SDK's setup and never logged), opts out when
// consent was not given and connects. On Android it connects again at every resume; on iOS it
// counts launches (0 to 63) for the SDK's postback conversion value.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/system/SystemBaseClass.h"

namespace game {

class ApiHelper;

class MyTenjin : public SystemBaseClass {
 public:
  static constexpr const char* VERSION = "1.5.0.1";

  explicit MyTenjin(bool enableDebugLog = false);
  ~MyTenjin() override;

  // Records the consent answer and runs the set-up gate.
  void setOptInOut(bool optIn);
  void initialize();
  void onActivate() override;
  void sendEvent(const std::string& eventName);
  void sendEventWithValue(const std::string& eventName, std::int32_t value);
  void sendTestEvent();
  // iOS: passes this launch's count on and counts the launch, up to 63.
  void updatePostbackConversionValue();
  void dispose() override;

  // The setting that holds the app's key at the attribution service ("" when unset).
  static std::string apiKeySetting();

  bool isCompletedServerCheck = false;
  bool isEnabled = false;
  bool isOptInOutChecked = false;
  bool isOptIn = false;
  bool isInitialized = false;

 private:
  void onSwitchReply(const std::string& reply);
  void connect();

  bool supported_;
  std::string apiKey_;
  std::shared_ptr<ApiHelper> apiHelper;
  // The launch's conversion value, kept until the SDK has been set up.
  std::optional<std::int32_t> pendingConversionValue_;
};

}  // namespace game
