#pragma once
// The advertising-identifier service: reads and requests the player's tracking permission,
// fetches the device's advertising identifier through the platform's extension and keeps the
// identifier fetched last for the ad set-up. The desktop build makes up "dummy-idfa" one second
// after a fetch instead of asking the platform.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/system/SystemBaseClass.h"
#include "runtime/events/Event.h"
#include "runtime/stage/RunLoop.h"

namespace game {

class MyIDFA : public SystemBaseClass {
 public:
  explicit MyIDFA(bool enableDebugLog = false, std::shared_ptr<corvalt::IFLogger> logger = nullptr);
  ~MyIDFA() override;

  // The identifier fetched last; none until a fetch succeeds and again after a failed one.
  const std::optional<std::string>& idfa() const { return _idfa; }
  bool hasIDFA() const { return _idfa.has_value(); }
  // Neither "" nor all zeros.
  bool hasValidIDFA() const;

  std::string authorisationStatus() const;
  bool hasAuthorisation() const;
  // The player has not been asked yet.
  bool isAuthorisationRequired() const;

  // Asks the player unless the permission is decided; callback() once when the request is over.
  void requestAuthorisation(std::function<void()> callback);
  // Fetches the identifier into idfa(); callback() once when the fetch is over, whatever its
  // outcome. A fetch asked while one is open replaces the callback: one callback follows.
  void getIDFA(std::function<void()> callback);

  void dispose() override;

 private:
  void onAuthorisationChanged(const std::string& status);
  void onAuthorisationComplete(const std::string& status);
  void onFetched(const std::optional<std::string>& id, bool limitAdTracking);
  void stopListeningFetch();
  void stopListeningStatus();
  void finishFetch();

  std::optional<std::string> _idfa;
  rt::RunLoop::Id desktopWait_ = 0;
  std::function<void()> _authorisationCallback;
  std::function<void()> _idfaCallback;
  rt::ListenerId statusListener_ = 0;
  rt::ListenerId completeListener_ = 0;
  rt::ListenerId errorListener_ = 0;
  // Lets an answer or a wait that outlives the service find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
