#pragma once
// The iOS push registrar: asks the runtime's remote-notification service for the APNs device
// token and registers that token once with the iOS push server ("/APN/regist.php"). The APNs
// environment comes from the application descriptor; a descriptor that names neither
// environment leaves the registrar unable to register.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {
class URLLoader;
}

namespace game {

class QvPushIOS {
 public:
  QvPushIOS(std::string app_id, std::string client_id, std::string domain);
  ~QvPushIOS();
  QvPushIOS(const QvPushIOS&) = delete;
  QvPushIOS& operator=(const QvPushIOS&) = delete;

  // Subscribes for the device token; completionCallback() once when the token has been handed
  // to the server. A second call within 60 s of the last only replaces the callback.
  void _regist(std::function<void()> completionCallback);

  // "production", "development", or "" when the descriptor text names neither (comments
  // holding one of the two do not count).
  static std::string apnDivOf(const std::string& descriptorXml);
  const std::string& apn_div() const { return apn_div_; }

 private:
  void onToken(const std::string& token);

  std::string app_id_, client_id_, domain_;
  std::string apn_div_;
  std::function<void()> callback_;
  std::optional<double> lastRegistSec_;
  std::unique_ptr<rt::URLLoader> loader_;
  std::vector<std::pair<std::string, rt::ListenerId>> listeners_;
};

}  // namespace game
