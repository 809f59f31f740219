#pragma once
// The one reusable HTTP request object of the game's services: each owner keeps its own and
// reuses it for every call. On top of the runtime's loader it adds a time-out, retry after a
// delay without limit while retry is on, an anti-cache parameter ("rnd"), a success and an
// error handler, and a record of the last request for error reports.
//
// States: idle -> loading (sendRequest) -> idle (success, abort, failure with retry off) or
// waiting (failure with retry on) -> loading (retry timer or forceRetryRequest). Every
// sendRequest starts afresh: an attempt still loading is aborted and never reports.
//
// A handler may abort, resend, retry or dispose the object, or destroy it; the object then does
// nothing more for the attempt that called the handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/system/ServerAccess/ApiRequestInfo.h"
#include "game/system/SystemBaseClass.h"
#include "runtime/app/Date.h"
#include "runtime/net/URLRequest.h"

namespace rt {
class URLLoader;
class Timer;
}  // namespace rt

namespace game {

class ApiHelper : public SystemBaseClass {
 public:
  using SuccessHandler = std::function<void(const std::string& body)>;
  // (description, HTTP status of the attempt or -1, failures before this one since the last
  // success or fresh send).
  using ErrorHandler = std::function<void(const std::string& description, std::int32_t status,
                                          std::int32_t retryCount)>;

  explicit ApiHelper(std::string name = "API", bool enableDebugLog = false,
                     std::shared_ptr<corvalt::IFLogger> logger = nullptr);
  ~ApiHelper() override;

  // The URL without the anti-cache parameter; the time-out in whole seconds, the retry delay in
  // seconds. Zeroes the retry count.
  void setUrl(const std::string& url, bool retry = true, std::int32_t timeoutSec = 10,
              double retryDelaySec = 10, bool addRnd = true);
  void setMethod(const std::string& method);
  void setData(rt::URLRequest::Data data);
  // Adopts a prepared request (URL, method, headers, body). The anti-cache switch keeps its value.
  void setCustomURLRequest(const rt::URLRequest& request, bool retry = true,
                           std::int32_t timeoutSec = 10, double retryDelaySec = 10);

  void sendRequest();
  // No handler is called.
  void abortRequest();
  // Aborts, then sends a new attempt after the retry delay, whether or not retry is on.
  void retryRequest();
  // Sends the pending retry now: only with retry on, nothing loading and the retry timer running.
  void forceRetryRequest();

  // The last request; its URL has every secret query value masked, and its host too when
  // maskUrlDomain is set. After dispose: (none, none, none, -1, none).
  ApiRequestInfo getLastRequestInfo(bool maskUrlDomain = false) const;

  void dispose() override;

  // A URL fit for a record or a log line: the values of secret query parameters (passwords,
  // tokens, keys, transfer codes) become "***", and so does the host with its port when asked.
  static std::string maskUrl(const std::string& url, bool maskHost);
  // Whether a query parameter of this name carries a secret.
  static bool isSecretParam(const std::string& name);

  bool isLoading() const { return inFlight_; }
  bool isFinished() const { return finished_; }
  bool isWaitingRetry() const;
  std::int32_t retryCount() const { return retryCount_; }

  SuccessHandler successHandler;
  ErrorHandler errorHandler;

 private:
  void send();
  void abort();
  void onComplete();
  void onFailure(const std::string& description);
  void onRetryTimer();

  std::optional<std::string> url_;
  bool retry_ = true;
  bool addRnd_ = true;
  std::int32_t httpStatus_ = -1;
  rt::URLRequest request_;
  std::unique_ptr<rt::URLLoader> loader_;
  std::int32_t retryCount_ = 0;
  std::optional<rt::Date> lastRequestTime_;
  bool finished_ = true;
  bool inFlight_ = false;
  std::unique_ptr<rt::Timer> timeoutTimer_;
  std::unique_ptr<rt::Timer> retryTimer_;
  // Rises with every attempt sent and every abort, so a handler's own abort or resend is seen.
  std::uint64_t attempt_ = 0;
  // False once the object is destroyed; checked after every handler call.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
