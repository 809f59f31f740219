/*
 * Runs one named server call through the ApiHelper it owns, which answers through the two handlers
 * set in the constructor. A received body goes to onSuccess(), where the virtual parser sets
 * result and data before the manager's apiSuccessCallback() gets this object. A failed attempt
 * goes to onError(), which leaves the helper retrying until the limit is reached and then calls
 * apiFailureCallback(). The caller's callbacks are only stored here, not called. After dispose(),
 * late answers and new sends are ignored.
 */
#include "game/system/ServerAccess/ServerAccessRequest.h"

#include <stdexcept>

#include "game/system/ServerAccess/ApiHelper.h"
#include "game/system/ServerAccess/ApiResult.h"
#include "game/system/ServerAccess/ServerAccessManager.h"
#include "runtime/net/URLVariables.h"

namespace game {

ServerAccessRequest::ServerAccessRequest(ServerAccessManager* manager, bool enableDebugLog,
                                         std::shared_ptr<corvalt::IFLogger> logger)
    : SystemBaseClass("ServerAccessRequest", enableDebugLog, logger),
      _manager(manager),
      _apiHelper(std::make_unique<ApiHelper>("ServerAccess_API", enableDebugLog, logger)) {
  // The handlers hold a bare this, which works because this request owns the helper and disposes
  // it in its own destructor.
  _apiHelper->successHandler = [this](const std::string& body) { onSuccess(body); };
  _apiHelper->errorHandler = [this](const std::string& d, std::int32_t status, std::int32_t n) {
    onError(d, status, n);
  };
}

ServerAccessRequest::~ServerAccessRequest() { dispose(); }

void ServerAccessRequest::doRequest(const std::string& api, const rt::URLRequest& request,
                                    SuccessCallback successCallback,
                                    FailureCallback failureCallback, bool useConnecting,
                                    bool useErrorPop, std::int32_t autoRetryLimit,
                                    std::int32_t timeoutSec, double retryDelaySec) {
  if (isDisposed) return;
  // What onSuccess() and onError() read is stored before sendRequest(), so an answer finds this
  // call's name and retry limit in place.
  _api = api;
  _successCallback = std::move(successCallback);
  _failureCallback = std::move(failureCallback);
  _useConnecting = useConnecting;
  _useErrorPop = useErrorPop;
  _autoRetryLimit = autoRetryLimit;
  _apiHelper->setCustomURLRequest(request, true, timeoutSec, retryDelaySec);
  logDebug("doRequest() @ Api: " + api + ", URL: " + ApiHelper::maskUrl(request.url, false));
  _apiHelper->sendRequest();
}

void ServerAccessRequest::retryRequest() {
  if (!isDisposed) _apiHelper->retryRequest();
}

void ServerAccessRequest::forceRetryRequest() {
  if (!isDisposed) _apiHelper->forceRetryRequest();
}

bool ServerAccessRequest::isWaitingRetry() const {
  return !isDisposed && _apiHelper->isWaitingRetry();
}

ApiRequestInfo ServerAccessRequest::getLastRequestInfo() const {
  if (!_apiHelper)
    return ApiRequestInfo(std::nullopt, std::nullopt, std::nullopt, -1, std::nullopt);
  return _apiHelper->getLastRequestInfo();
}

void ServerAccessRequest::dispose() {
  if (isDisposed) return;
  // The helper object itself stays until this request goes: it may be the one calling us.
  if (_apiHelper) _apiHelper->dispose();
  _manager = nullptr;
  _response = rt::Value::null();
  _successCallback = nullptr;
  _failureCallback = nullptr;
  SystemBaseClass::dispose();
}

void ServerAccessRequest::onSuccess(const std::string& body) {
  if (isDisposed || _manager == nullptr) return;
  // Kept in a local because dispose() clears _manager, and that can happen while the manager's
  // callback runs.
  ServerAccessManager* manager = _manager;
  logDebug("apiSuccessCallback() @ Api: " + _api + ", Res: " + responseForLog(body));
  try {
    // Parser and callback share one try block, so an unreadable reply and an exception out of the
    // callback both reach the catch below.
    apiResponseHandler(_api, body);
    manager->apiSuccessCallback(*this);
  } catch (const std::exception& e) {
    logError("apiSuccessCallback() @ 受信データが不正。Api: " + _api);
    logError(e.what());
    if (isDisposed) {
      // The call ended inside a callback that then raised the error: the manager already let
      // it go, so nothing is reported twice.
      return;
    }
    // Replaces whatever the parser set: if it set SUCCESS and the callback then threw, the failure
    // path still sees INVALID_RESPONSE.
    setApiResult(ApiResult::INVALID_RESPONSE);
    setApiResponseData(rt::Value::null());
    manager->apiFailureCallback(*this);
  }
}

void ServerAccessRequest::onError(const std::string& description, std::int32_t status,
                                  std::int32_t count) {
  if (isDisposed || _manager == nullptr) return;
  // A limit of -1 never gives up. With a limit of 3, counts 0 to 2 return here and a count of 3
  // goes on to the failure; a limit of 0 fails at the first error.
  if (_autoRetryLimit == -1 || count < _autoRetryLimit) {
    logDebug("apiErrorCallback() @ Api: " + _api + ", " + description +
             ", HTTP: " + std::to_string(status) + ", Retry: " + std::to_string(count));
    return;  // the helper sends again after the retry delay
  }
  // Stops the helper first, as it would otherwise send again after the failure has been reported.
  _apiHelper->abortRequest();
  _response = rt::Value::null();
  _httpStatusCode = status;
  _retryCount = count;
  setApiResult(apiFailedHandler(status));
  _manager->apiFailureCallback(*this);
}

void ServerAccessRequest::apiResponseHandler(const std::string& api,
                                             const std::string& responseText) {
  if (responseText.empty())
    throw std::runtime_error("取得データが空。Api: " + api + ", Res: " + responseText);
  rt::URLVariables vars;
  vars.decode(responseText);  // throws on a text that is not form encoding
  const std::string* result = vars.get("result");
  std::string code;
  // A get_time reply counts as successful without a result field; any other api needs one.
  if (api == "get_time") {
    code = "OK1";
  } else if (result == nullptr) {
    logError("getApiResultFromResponse() @ 取得データに result が存在しない。Api: " + api);
    // Nothing is thrown here, so onSuccess() still hands this result to apiSuccessCallback(), just
    // as it does for the NG codes.
    setApiResult(ApiResult::INVALID_RESPONSE);
    return;
  } else {
    code = *result;
  }
  if (code == "OK1") {
    setApiResult(ApiResult::SUCCESS);
  } else if (code == "NG0") {
    setApiResult(ApiResult::INVALID_PARAMS);
  } else if (code == "NG5") {
    setApiResult(ApiResult::MAINTENANCE);
  } else {
    logWarning("getApiResultFromResponse() @ 予期せぬ result: " + code);
    setApiResult(ApiResult::OTHER_ERROR);
  }
  rt::Object data;
  // The first value of a repeated key wins: a=1&a=2 keeps the text 1. Replies with an NG code get
  // their data stored too.
  for (const auto& [key, value] : vars.pairs())
    if (!data.has(key)) data.set(key, rt::Value(value));
  setApiResponseData(rt::Value(std::move(data)));
}

std::string ServerAccessRequest::apiFailedHandler(std::int32_t /*httpStatusCode*/) {
  return ApiResult::NETWORK_ERROR;
}

std::string ServerAccessRequest::responseForLog(const std::string& responseText) const {
  return responseText;
}

}  // namespace game
