/*
 * Keeps the running calls in a registry by API name and leads each one from start to final answer.
 * request() registers a ServerAccessRequest and starts it; the request reports back through
 * apiSuccessCallback or apiFailureCallback, which run the caller's callback and then drop the
 * entry or leave it for a retry. Both overlays are shared by the calls and driven by one frame
 * subscription. Replies of the maker's API feed the server clock, the user id and the debug
 * switch. Work posted for a later tick must not touch the manager without checking _alive.
 */
#include "game/system/ServerAccess/ServerAccessManager.h"

#include <any>
#include <limits>
#include <stdexcept>

#include "game/Main.h"
#include "game/corvalt/pop/ConnectingPop.h"
#include "game/corvalt/pop/ErrorPop.h"
#include "game/corvalt/utility/Device.h"
#include "game/corvalt/utility/Str.h"
#include "game/system/ServerAccess/Api.h"
#include "game/system/ServerAccess/ApiHelper.h"
#include "game/system/ServerAccess/ApiResult.h"
#include "game/system/ServerAccess/ServerAccessEvent.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/assets/Library.h"
#include "runtime/net/URLVariables.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Json.h"
#include "runtime/value/Language.h"

namespace game {

namespace {

// Creates an overlay from the library by symbol. The class is bound only when the symbol has no
// binding yet, so one made earlier stays in force.
template <class T>
std::shared_ptr<T> makeOverlay(const char* symbol) {
  auto& lib = rt::Library::instance();
  if (!lib.isBound(symbol)) lib.bind<T>(symbol);
  return lib.create<T>(symbol);
}

std::int64_t runTimeMs() { return static_cast<std::int64_t>(rt::RunLoop::current().now()); }

// The largest date a clock can show: 8.64e15 ms after the epoch.
constexpr std::int64_t kMaxUnixSeconds = 8640000000000LL;

}  // namespace

ServerAccessManager::ServerAccessManager(bool enableDebugLog,
                                         std::shared_ptr<corvalt::IFLogger> logger,
                                         std::string name)
    : SystemBaseClass(std::move(name), enableDebugLog, std::move(logger)) {
  // Without a main object the domain stays empty and the app id keeps its default from the header.
  if (main != nullptr) {
    _domain = main->domain;
    _appId = main->appID;
  }
  _vNo = rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber;
  _os = platformCode();
  _connectingPop = makeOverlay<corvalt::ConnectingPop>("ConnectingPop");
  _connectingPop->setFrames(3, 3);
  _connectingPop->setName("serverConnectingPop");
  _errorPop = makeOverlay<corvalt::ErrorPop>("ErrorPop");
  _errorPop->setName("serverErrorPop");
  // The subscription's callback holds a bare this, so dispose() resets it before anything else is
  // torn down.
  _frame.start([this] { play_loop(); });
  loadUserId();
}

ServerAccessManager::~ServerAccessManager() {
  *_alive = false;
  // Called from a destructor, this runs this class's dispose() and not a derived override; it
  // returns at once if the manager was disposed earlier.
  dispose();
}

std::int32_t ServerAccessManager::platformCode() {
  if (corvalt::Device::isIos()) return 1;
  if (corvalt::Device::isAndroid()) return 2;
  return 3;
}

std::optional<std::int64_t> ServerAccessManager::parseUnixSeconds(const std::string& text) {
  // Sixteen digits at most keep the sum below 10^16, so the multiplication in the loop can't
  // overflow 64 bits; the range check can therefore wait until the end.
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    // Signs, spaces and decimal points are refused too: "1700000000" passes, while "+5", " 5" and
    // "5.0" give none.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value <= 0 || value > kMaxUnixSeconds) return std::nullopt;
  return value;
}

// --- Calls -----------------------------------------------------------------------------------

void ServerAccessManager::request(const std::string& api, const rt::URLRequest& request,
                                  SuccessCallback successCallback, FailureCallback failureCallback,
                                  bool useConnecting, bool useErrorPop, std::int32_t autoRetryLimit,
                                  std::int32_t timeoutSec, double retryDelaySec) {
  if (isDisposed) return;
  // An entry stays until destroyRequest, so a name also counts as running while its call waits for
  // a retry or for the answer to the error overlay.
  if (_requestsDic.count(api) > 0) {
    logError("既に同じ API が実行中です。API: " + api);
    const std::optional<std::string> answer = refusalAnswer(api);
    if (answer && failureCallback) {
      ApiRequestInfo info(std::nullopt, request.method, ApiHelper::maskUrl(request.url, false), -1,
                          std::nullopt);
      // The refusal is answered from a later tick, so the caller's failure callback never runs
      // inside its own request() call. The manager may be gone by then, hence the captured flag.
      rt::RunLoop::current().post(
          [alive = _alive, callback = std::move(failureCallback), result = *answer, info] {
            if (*alive) callback(result, info);
          });
    }
    return;
  }
  if (useConnecting) showConnectingPop();
  auto call = makeServerAccessRequest();
  // Registered before it starts, because the report handlers look the call up by name and compare
  // the pointer; a report made from within doRequest must already find it.
  _requestsDic[api] = call;
  call->doRequest(api, request, std::move(successCallback), std::move(failureCallback),
                  useConnecting, useErrorPop, autoRetryLimit, timeoutSec, retryDelaySec);
}

void ServerAccessManager::simpleRequest(const std::string& api, const std::string& method,
                                        const std::string& url,
                                        const std::optional<rt::Value>& postData,
                                        SuccessCallback successCallback,
                                        FailureCallback failureCallback, bool useConnecting,
                                        bool useErrorPop, std::int32_t autoRetryLimit,
                                        std::int32_t timeoutSec, double retryDelaySec) {
  rt::URLRequest req(url);
  req.method = method;
  if (postData) req.data = rt::json::stringify(*postData);
  request(api, req, std::move(successCallback), std::move(failureCallback), useConnecting,
          useErrorPop, autoRetryLimit, timeoutSec, retryDelaySec);
}

// By default no name gets an answer, so a refused call is only logged; a derived class overrides
// this for names whose callers must hear of it.
std::optional<std::string> ServerAccessManager::refusalAnswer(const std::string&) const {
  return std::nullopt;
}

std::shared_ptr<ServerAccessRequest> ServerAccessManager::makeServerAccessRequest() {
  return std::make_shared<ServerAccessRequest>(this, isEnabledDebugLog, logger);
}

// Decides whether a delivered reply counts as a success. A reply with another result, or none,
// goes to the failure callback.
bool ServerAccessManager::apiResultHandler(ServerAccessRequest& request) {
  return request.apiResult() && *request.apiResult() == ApiResult::SUCCESS;
}

void ServerAccessManager::requestSuccessHandler(ServerAccessRequest& request) {
  const std::string& api = request.api();
  if (api == Api::APP_LAUNCH) {
    appLaunchApiProcess(request.apiResponse());
  } else if (api == Api::GET_TIME) {
    getTimeApiProcess(request.apiResponse());
  } else if (api == Api::SEND_DEBUG_DATA) {
    // Nothing in the reply is read.
  } else {
    // This class knows only the maker's API names; a derived class has to handle its own names
    // before it passes the rest on to this method.
    throw std::runtime_error("ServerAccessManager 側では実装していない。Api: " + api);
  }
}

void ServerAccessManager::requestFailureHandler(ServerAccessRequest&) {}

// Handles a call whose reply arrived, even when the result in it is a failure. The entry is
// removed only after the callbacks, so a call of the same name started from one of them is
// refused. No error overlay is shown on this path.
void ServerAccessManager::apiSuccessCallback(ServerAccessRequest& request) {
  const std::string api = request.api();
  // Kept alive through the callbacks, which may start other calls.
  const auto it = _requestsDic.find(api);
  const auto keep = it != _requestsDic.end() ? it->second : nullptr;
  closeConnectingPop();
  const std::string result = request.apiResult().value_or(ApiResult::INVALID_RESPONSE);
  if (apiResultHandler(request)) {
    requestSuccessHandler(request);
    if (const auto callback = request.successCallback()) callback(result);
  } else {
    requestFailureHandler(request);
    if (const auto callback = request.failureCallback())
      callback(result, request.getLastRequestInfo());
  }
  // Removes the entry only if this request was the registered one when the report began; a request
  // that isn't in the registry leaves another call of that name alone.
  if (keep.get() == &request) destroyRequest(api);
}

// Handles a call that ended without a usable reply. The caller's callback runs first, then the
// error overlay if the call asked for one. After a network error the entry stays registered, since
// the Retry button needs it; in the other cases it is removed here.
void ServerAccessManager::apiFailureCallback(ServerAccessRequest& request) {
  const std::string api = request.api();
  const auto it = _requestsDic.find(api);
  const auto keep = it != _requestsDic.end() ? it->second : nullptr;
  closeConnectingPop();
  const std::string result = request.apiResult().value_or(ApiResult::NETWORK_ERROR);
  if (const auto callback = request.failureCallback())
    callback(result, request.getLastRequestInfo());
  // The callback may have disposed the manager or the request, and the overlay must not be shown
  // after that. The request can still be read because keep holds it.
  if (isDisposed || request.isDisposed) return;
  const bool ours = keep.get() == &request;
  if (!request.useErrorPop()) {
    if (ours) destroyRequest(api);
    return;
  }
  if (result == ApiResult::NETWORK_ERROR) {
    // An empty name tells the overlay's answer that there is no registered call to resend or
    // destroy.
    showErrorPop(corvalt::ErrorPop::ERR_RETRY_OR_TITLE, ours ? api : "");
    return;
  }
  // This overlay is not given the call's name, so its answer has nothing to look up and the call
  // can be removed right away.
  showErrorPop(corvalt::ErrorPop::ERR_GO_TITLE, "");
  if (ours) destroyRequest(api);
}

// Frees the name at once but the object later. The entry leaves the registry before dispose(), so
// the name can be used again from here on; an unknown name is ignored.
void ServerAccessManager::destroyRequest(const std::string& api) {
  const auto it = _requestsDic.find(api);
  if (it == _requestsDic.end()) return;
  auto call = std::move(it->second);
  _requestsDic.erase(it);
  call->dispose();
  // Released after the current event: the request may be the one reporting.
  rt::RunLoop::current().post([call = std::move(call)]() mutable { call.reset(); });
}

// --- The maker's API -------------------------------------------------------------------------

std::string ServerAccessManager::makerUrl(const std::string& path) const {
  // A host setting may carry its own scheme (the loopback stand-in speaks plain http).
  if (_domain.find("://") != std::string::npos) return _domain + path;
  return "https://" + _domain + path;
}

// Starts with "?" and carries three parameters, so callers add theirs with "&".
std::string ServerAccessManager::makerQuery() const {
  return "?app_id=" + rt::urlEncode(std::to_string(_appId)) + "&app_ver=" + rt::urlEncode(_vNo) +
         "&os=" + rt::urlEncode(std::to_string(_os));
}

void ServerAccessManager::appLaunchApiRequest(SuccessCallback successCallback,
                                              FailureCallback failureCallback, bool useConnecting,
                                              bool useErrorPop) {
  std::string url = makerUrl("/api_v1/app_launch.php") + makerQuery();
  // On a first launch no id is known and the parameter is left out; the reply can then supply one,
  // which appLaunchApiProcess stores for later launches.
  if (_userId) url += "&zq_user_id=" + rt::urlEncode(*_userId);
  rt::URLRequest req(url);
  request(Api::APP_LAUNCH, req, std::move(successCallback), std::move(failureCallback),
          useConnecting, useErrorPop, 2, 10, 10);
}

void ServerAccessManager::getTimeApiRequest() {
  rt::URLRequest req(makerUrl("/api_v1/get_time.php"));
  request(Api::GET_TIME, req, nullptr, nullptr, false, false, 0, 10, 10);
}

// Reports go out one at a time: one made while another is still registered is dropped, and as no
// callbacks are given, the outcome is not passed to the caller.
void ServerAccessManager::sendDebugData(const std::string& event, const rt::Value& postData) {
  if (!_enableSendDebug) return;
  logWarning("sendDebugData() @ デバッグデータ送信 => Event: " + event);
  std::string url =
      makerUrl("/api_v1/send_debug_data.php") + makerQuery() + "&event=" + rt::urlEncode(event);
  if (_userId) url += "&zq_user_id=" + rt::urlEncode(*_userId);
  simpleRequest(Api::SEND_DEBUG_DATA, rt::URLRequestMethod::POST, url, postData, nullptr, nullptr,
                false, false, 10, 10, 10);
}

// Stores the time together with the run-time reading of its arrival; serverTime() needs both. Text
// that doesn't parse leaves the present clock untouched.
bool ServerAccessManager::takeServerTime(const std::string& text) {
  const auto seconds = parseUnixSeconds(text);
  if (!seconds) {
    logWarning("サーバー時刻が不正なため無視します。 time: " + text.substr(0, 32));
    return false;
  }
  _receivedServerTime = *seconds;
  _serverTimeReceivedTime = runTimeMs();
  return true;
}

void ServerAccessManager::anchorServerTime(const std::optional<rt::Date>& at) {
  if (!at || !at->isValid()) {
    _receivedServerTime.reset();
    _serverTimeReceivedTime.reset();
    return;
  }
  // Whole seconds as a reply carries them; the milliseconds move the reading back instead.
  const auto ms = static_cast<std::int64_t>(at->getTime());
  // Rounds down for negative instants too, so the remainder lies between 0 and 999. 1500 ms gives
  // 1 s and 500 ms; -1500 ms gives -((1500 + 999) / 1000) = -2 s and again 500 ms.
  const std::int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  _receivedServerTime = seconds;
  // Moving the reading back by the remainder makes it count as time already elapsed: for 1500 ms,
  // serverTime() returns 1 * 1000 + 500.
  _serverTimeReceivedTime = runTimeMs() - (ms - seconds * 1000);
}

// Each field of the reply is taken on its own, and a missing one leaves its old value. An
// exception is logged and goes no further, so the call still reaches its success callback.
void ServerAccessManager::appLaunchApiProcess(const rt::Value& reply) {
  try {
    // Only a non-empty string counts as a value; a number, null or "" is treated like a missing
    // key.
    const auto text = [&reply](const char* key) -> std::optional<std::string> {
      if (!reply.isObject()) return std::nullopt;
      const rt::Value* v = reply.object().get(key);
      if (v == nullptr || !v->isString() || v->asString().empty()) return std::nullopt;
      return v->asString();
    };
    if (const auto time = text("time")) takeServerTime(*time);
    if (const auto id = text("zq_user_id")) {
      _userId = *id;
      setForDB("System.ZQUserId", rt::Value(*id), true);
    }
    // Only a value of 1 has an effect: it turns debug reports on, and no other value turns them
    // off again.
    if (const auto flag = text("send_debug"))
      if (rt::toInt32(rt::toNumber(*flag)) == 1) _enableSendDebug = true;
    logInfo("アプリ起動 API データ取得成功\n--------------------\n ServerTime: " +
            formattedServerTime() + ", UserId: " + _userId.value_or("null") +
            ", SendDebug: " + (_enableSendDebug ? "true" : "false") + "\n--------------------");
    // Sent even when the reply held no valid time; the notice then carries the clock as it stood,
    // or "null" if there is none. getTimeApiProcess sends it only after a time was accepted.
    dispatchServerTimeUpdated();
  } catch (const std::exception& e) {
    logError(std::string("appLaunchApiProcess() @ 何らかの問題発生。") + e.what());
  }
}

void ServerAccessManager::getTimeApiProcess(const rt::Value& reply) {
  try {
    const rt::Value* time = reply.isObject() ? reply.object().get("time") : nullptr;
    if (time != nullptr && time->isString() && !time->asString().empty() &&
        takeServerTime(time->asString())) {
      logInfo("サーバー時刻取得成功: " + formattedServerTime());
      dispatchServerTimeUpdated();
    }
  } catch (const std::exception& e) {
    logError(std::string("getTimeApiProcess() @ 何らかの問題発生。") + e.what());
  }
}

std::string ServerAccessManager::formattedServerTime() const {
  const auto now = serverTime();
  return now ? corvalt::Str::dateFormat(*now) : "null";
}

void ServerAccessManager::dispatchServerTimeUpdated() {
  dispatchEvent(std::make_shared<ServerAccessEvent>(ServerAccessEvent::ServerTimeUpdated,
                                                    formattedServerTime()));
}

// Adds the run time elapsed since arrival to the received seconds. With 1700000000 taken in at
// reading 5000, a read at 7500 gives 1700000000000 + 2500 ms.
std::optional<rt::Date> ServerAccessManager::serverTime() const {
  if (!_receivedServerTime || !_serverTimeReceivedTime) return std::nullopt;
  const std::int64_t elapsed = runTimeMs() - *_serverTimeReceivedTime;
  return rt::Date(static_cast<double>(*_receivedServerTime * 1000 + elapsed));
}

void ServerAccessManager::loadUserId() {
  const rt::Value stored = getFromDB("System.ZQUserId", rt::Value(""));
  const std::string text = stored.isString() ? stored.asString() : stored.toString();
  if (!stored.isNullish() && !text.empty())
    _userId = text;
  else
    _userId.reset();
}

// Looks in the store again on each call until an id is found, then answers from memory.
std::optional<std::string> ServerAccessManager::userId() {
  if (_userId) return _userId;
  const rt::Value stored = getFromDB("System.ZQUserId", rt::Value(""));
  const std::string text = stored.isString() ? stored.asString() : stored.toString();
  if (!text.empty()) _userId = text;
  return _userId;
}

// --- Overlays --------------------------------------------------------------------------------

rt::DisplayObjectContainer* ServerAccessManager::overlayParent() const {
  return Main::getInstance();
}

bool ServerAccessManager::isConnectingShown() const {
  return _connectingPop && _connectingPop->parent() != nullptr;
}

bool ServerAccessManager::isErrorPopShown() const {
  return _errorPop && _errorPop->parent() != nullptr;
}

// With keep the overlay is pinned: it then stays through the ends of single calls until
// closeConnectingPop(false). Without a pin, the first call to end closes it.
void ServerAccessManager::showConnectingPop(bool keep) {
  if (isDisposed) return;
  rt::DisplayObjectContainer* parent = overlayParent();
  if (keep) _keepConnecting = true;
  if (_keepConnecting && isConnectingShown()) {
    // A pinned overlay already on screen is only raised above its siblings; it isn't shown afresh.
    if (parent != nullptr) parent->setChildIndex(_connectingPop, parent->numChildren() - 1);
    return;
  }
  _connectingPop->setCloseCallback([this] {
    // Taken off the stage only when the overlay reports itself closed, so until then
    // isConnectingShown() stays true.
    if (auto* p = _connectingPop->parent()) p->removeChild(_connectingPop);
  });
  _connectingPop->show();
  if (parent != nullptr) parent->addChild(_connectingPop);
}

// The default argument respects the pin: after showConnectingPop(true), a plain
// closeConnectingPop() does nothing, while passing false lifts the pin and closes.
void ServerAccessManager::closeConnectingPop(bool keep) {
  if (isDisposed) return;
  if (!keep) _keepConnecting = false;
  if (_keepConnecting) return;
  if (!isConnectingShown()) return;
  _connectingPop->close();
}

void ServerAccessManager::showErrorPop(const std::string& label, const std::string& api) {
  _errorPop->show(
      label,
      [this](const std::optional<std::string>& button, const std::any& data) {
        // The data must be put in as a std::string, as below; any other stored type would make
        // this any_cast throw.
        errorPopClosedCallback(button, std::any_cast<std::string>(data));
      },
      std::any(api));
  if (rt::DisplayObjectContainer* parent = overlayParent()) parent->addChild(_errorPop);
}

void ServerAccessManager::closeErrorPop() {
  if (_errorPop && _errorPop->isShown()) _errorPop->close();
}

// Title ends the call that was left registered after a network error and then changes scene. Retry
// resends that same call with the callbacks it already has. Any other answer just removes the
// overlay.
void ServerAccessManager::errorPopClosedCallback(const std::optional<std::string>& button,
                                                 const std::string& api) {
  if (auto* p = _errorPop->parent()) p->removeChild(_errorPop);
  if (button == corvalt::ErrorPop::BTN_TITLE) {
    if (!api.empty()) destroyRequest(api);
    if (gotoTitleScene)
      gotoTitleScene();
    else
      logWarning("errorPopClosedCallback() @ タイトルへの遷移先がありません。");
  } else if (button == corvalt::ErrorPop::BTN_RETRY) {
    // The call may have been removed while the overlay was open, so it is looked up by name again;
    // an empty name finds nothing.
    const auto it = _requestsDic.find(api);
    if (it == _requestsDic.end()) return;
    // apiFailureCallback closed the connecting overlay when the call failed, so a retry has to
    // bring it back.
    if (it->second->useConnecting()) showConnectingPop();
    it->second->retryRequest();
  }
}

void ServerAccessManager::play_loop() {
  if (_connectingPop) _connectingPop->playLoop();
  if (_errorPop) _errorPop->playLoop();
}

// --- Network check ---------------------------------------------------------------------------

void ServerAccessManager::networkCheck(std::function<void(bool)> callback, bool useConnecting,
                                       std::int32_t retry, std::int32_t timeoutSec) {
  if (isDisposed) return;
  // On Windows no request is made, and the callback runs before networkCheck returns.
  if (corvalt::Device::isWindows()) {
    if (callback) callback(true);
    return;
  }
  // One check at a time: the callback of a skipped one is dropped and never gets an answer.
  if (_nwChecking) {
    logInfo("networkCheck() @ 既にネットワークチェック実行中のためスキップ。");
    return;
  }
  _nwChecking = true;
  if (useConnecting) showConnectingPop();
  // The helper is built once and reused. Its handlers read the callback and the limit from
  // members, which is why each check can set its own below.
  if (!_nwCheckApi) {
    _nwCheckApi = std::make_unique<ApiHelper>("NWCheck", isEnabledDebugLog, logger);
    _nwCheckApi->setUrl(networkCheckUrl, retry > 0, timeoutSec, 2);
    _nwCheckApi->successHandler = [this](const std::string&) {
      // The callback is emptied before it runs, so it can answer only once. _nwChecking is still
      // set here, so a check started from inside it is skipped.
      if (const auto cb = std::exchange(_nwCheckCallback, nullptr)) cb(true);
      // The network is known to work now, so calls waiting out their retry delay are sent at once.
      forceRetryWaitingRequests();
      closeConnectingPop();
      _nwChecking = false;
    };
    _nwCheckApi->errorHandler = [this](const std::string&, std::int32_t, std::int32_t count) {
      // The count excludes the present failure. With a limit of 2, counts 0 and 1 wait for another
      // try and count 2 gives up, after three attempts; with a limit of 0 the first failure ends
      // the check.
      if (count < _nwCheckRetryLimit) return;
      // Stops the helper from retrying further, since the answer is about to be given.
      _nwCheckApi->abortRequest();
      if (const auto cb = std::exchange(_nwCheckCallback, nullptr)) cb(false);
      closeConnectingPop();
      _nwChecking = false;
    };
  }
  _nwCheckCallback = std::move(callback);
  _nwCheckRetryLimit = retry;
  _nwCheckApi->sendRequest();
}

void ServerAccessManager::forceRetryWaitingRequests() {
  // A copy: a resend may complete a call and change the registry.
  const auto calls = _requestsDic;
  for (const auto& [api, call] : calls)
    if (call->isWaitingRetry()) call->forceRetryRequest();
}

// --- Dispatcher ------------------------------------------------------------------------------

rt::ListenerId ServerAccessManager::addEventListener(const std::string& type,
                                                     rt::EventDispatcher::Listener fn) {
  return _dispatcher.addEventListener(type, std::move(fn));
}

bool ServerAccessManager::removeEventListener(const std::string& type, rt::ListenerId id) {
  return _dispatcher.removeEventListener(type, id);
}

bool ServerAccessManager::dispatchEvent(const std::shared_ptr<rt::Event>& event) {
  return _dispatcher.dispatchEvent(event);
}

bool ServerAccessManager::hasEventListener(const std::string& type) const {
  return _dispatcher.hasEventListener(type);
}

bool ServerAccessManager::willTrigger(const std::string& type) const {
  // The dispatcher is in no display tree: only its own listeners can trigger.
  return _dispatcher.hasEventListener(type);
}

// May be called more than once; only the first call acts. The frame subscription goes first so
// that play_loop can't reach a disposed overlay.
void ServerAccessManager::dispose() {
  if (isDisposed) return;
  _frame.reset();
  // Emptied before the calls are disposed, so a lookup by name during the loop finds nothing and
  // the map being walked can't change. The clear() is needed because a moved-from map has no
  // guaranteed content.
  auto calls = std::move(_requestsDic);
  _requestsDic.clear();
  for (auto& [api, call] : calls) call->dispose();
  if (_nwCheckApi) _nwCheckApi->dispose();
  // A check still running at this point is dropped without an answer.
  _nwCheckCallback = nullptr;
  if (_connectingPop) {
    if (auto* p = _connectingPop->parent()) p->removeChild(_connectingPop);
    _connectingPop->dispose();
  }
  if (_errorPop) {
    if (auto* p = _errorPop->parent()) p->removeChild(_errorPop);
    _errorPop->dispose();
  }
  gotoTitleScene = nullptr;
  SystemBaseClass::dispose();
}

}  // namespace game
