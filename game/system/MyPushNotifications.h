#pragma once
// The push service: the player's permission for push notifications, the device's registration
// with the platform and the hand-over of its token. On iOS the registrar QvPushIOS registers the
// APNs token once per install; everywhere else the platform's extension registers through FCM
// and the token goes to the push-token server whenever it changed or 7 days have passed since
// its last successful upload. The game does nothing with a notification it receives.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/system/SystemBaseClass.h"
#include "runtime/events/Event.h"

namespace game {

class ApiHelper;
class QvPushIOS;

class MyPushNotifications : public SystemBaseClass {
 public:
  static constexpr std::int32_t TOKEN_RESEND_DAYS = 7;

  explicit MyPushNotifications(bool enableDebugLog = false,
                               std::shared_ptr<corvalt::IFLogger> logger = nullptr);
  ~MyPushNotifications() override;

  void initialize(bool notificationsWhenActive = false, bool sandboxMode = false);
  bool isSupported() const;
  // "unsupported" before initialisation.
  std::string authorisationStatus() const;
  bool isAuthorisationRequired() const;
  bool hasAuthorisation() const;
  std::optional<std::string> fcmToken() const;

  // callback() once when the player has answered, or at once when there is nothing to ask.
  void requestAuthorisation(std::function<void()> callback);
  // callback() once when the registration ends (succeeded or not), or at once when there is
  // nothing to do.
  void register_(std::function<void()> callback = nullptr);
  // The resume hook: registers when the permission has been granted since.
  void checkAuthStatusUpdate();
  bool canOpenDeviceSettings() const;
  void openDeviceSettings();
  void dispose() override;

  const std::string& tokenUploadUrl() const { return _url; }
  const std::string& os() const { return _os; }
  const std::string& env() const { return _env; }
  bool initialized() const { return _initialized; }
  bool serviceRegistered() const { return _serviceRegistered; }

  // A token fit for a log line: its first four characters, the rest hidden.
  static std::string maskToken(const std::string& token);
  // The push servers' host: the setting TOFFIL_PUSH_SERVER, else the game-server host.
  static std::string pushServerHost(const std::string& gameServerHost);

 private:
  void listenRegistration();
  void stopListeningRegistration();
  void finishRegistration(bool registered);
  void tokenCheck(const std::string& token);
  void sendToken(const std::string& token, const std::optional<std::string>& oldToken);
  void onAuthorisationChanged(const std::string& status);

  std::string _url, _os, _env;
  bool _useIos = false;
  bool _initialized = false;
  bool _serviceRegistering = false;
  bool _serviceRegistered = false;
  std::function<void()> _authorisationCallback;
  std::function<void()> _registerCallback;
  std::shared_ptr<ApiHelper> _apiHelper;
  std::unique_ptr<QvPushIOS> _qvPush;
  rt::ListenerId authListener_ = 0;
  std::vector<std::pair<std::string, rt::ListenerId>> notificationListeners_;
  std::vector<std::pair<std::string, rt::ListenerId>> registrationListeners_;
};

}  // namespace game
