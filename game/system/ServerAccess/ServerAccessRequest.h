#pragma once
// One named call of the server client: its HTTP request with retries, the reply parsed into a
// result name and reply data, and the caller's two callbacks. Its manager registers it while it
// runs and disposes it when the call is over.
//
// This layer parses the maker's form-encoded replies; the game's REST client overrides the
// parser for its JSON API.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/system/ServerAccess/ApiRequestInfo.h"
#include "game/system/SystemBaseClass.h"
#include "runtime/net/URLRequest.h"
#include "runtime/value/Value.h"

namespace game {

class ApiHelper;
class ServerAccessManager;

class ServerAccessRequest : public SystemBaseClass {
 public:
  using SuccessCallback = std::function<void(const std::string& result)>;
  using FailureCallback =
      std::function<void(const std::string& result, const ApiRequestInfo& lastRequest)>;

  ServerAccessRequest(ServerAccessManager* manager, bool enableDebugLog = false,
                      std::shared_ptr<corvalt::IFLogger> logger = nullptr);
  ~ServerAccessRequest() override;

  void doRequest(const std::string& api, const rt::URLRequest& request,
                 SuccessCallback successCallback, FailureCallback failureCallback,
                 bool useConnecting, bool useErrorPop, std::int32_t autoRetryLimit,
                 std::int32_t timeoutSec, double retryDelaySec);
  // Sends again after the retry delay; the automatic retry limit applies afresh.
  void retryRequest();
  // Sends now when waiting for the retry timer.
  void forceRetryRequest();
  bool isWaitingRetry() const;
  ApiRequestInfo getLastRequestInfo() const;

  void dispose() override;

  // Parses a reply with a success status: sets the result and the reply data, or throws.
  virtual void apiResponseHandler(const std::string& api, const std::string& responseText);
  // The result of a transfer that failed for good.
  virtual std::string apiFailedHandler(std::int32_t httpStatusCode);
  // The reply text as a log line may show it.
  virtual std::string responseForLog(const std::string& responseText) const;

  const std::string& api() const { return _api; }
  const std::optional<std::string>& apiResult() const { return _apiResult; }
  // The reply data: an object of texts for the maker's API, the whole JSON reply for the REST
  // API; null after a failed transfer or a reply that could not be read.
  const rt::Value& apiResponse() const { return _response; }
  const SuccessCallback& successCallback() const { return _successCallback; }
  const FailureCallback& failureCallback() const { return _failureCallback; }
  std::int32_t httpStatusCode() const { return _httpStatusCode; }
  std::int32_t retryCount() const { return _retryCount; }
  bool useConnecting() const { return _useConnecting; }
  bool useErrorPop() const { return _useErrorPop; }

  void setApiResult(std::string name) { _apiResult = std::move(name); }
  void setApiResponseData(rt::Value reply) { _response = std::move(reply); }

 private:
  void onSuccess(const std::string& body);
  void onError(const std::string& description, std::int32_t status, std::int32_t count);

  ServerAccessManager* _manager;
  std::unique_ptr<ApiHelper> _apiHelper;
  std::string _api;
  std::optional<std::string> _apiResult;
  rt::Value _response = rt::Value::null();
  SuccessCallback _successCallback;
  FailureCallback _failureCallback;
  std::int32_t _autoRetryLimit = 0;
  bool _useConnecting = true;
  bool _useErrorPop = true;
  std::int32_t _httpStatusCode = -1;
  std::int32_t _retryCount = 0;
};

}  // namespace game
