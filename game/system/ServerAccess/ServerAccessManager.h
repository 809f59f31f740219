#pragma once
// The request layer of the game's server client: named HTTP calls, at most one per API name at
// a time, with a shared connecting overlay, an optional error overlay (Retry / Title),
// automatic retries and one success or failure callback per call. It also speaks the maker's
// game-server API (app launch, server time, debug reports) and keeps what that API hands out:
// the maker's user id and the server clock, the clock of record for the whole game.
//
// The game's REST client (MyServerAccessManager) extends it; its one instance is
// `Main::serverAccess`.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/corvalt/utility/FrameSubscription.h"
#include "game/system/ServerAccess/ServerAccessRequest.h"
#include "game/system/SystemBaseClass.h"
#include "runtime/app/Date.h"
#include "runtime/events/Event.h"
#include "runtime/net/URLRequest.h"
#include "runtime/value/Value.h"

namespace rt {
class DisplayObjectContainer;
}  // namespace rt

namespace corvalt {
class ConnectingPop;
class ErrorPop;
}  // namespace corvalt

namespace game {

class ApiHelper;

class ServerAccessManager : public SystemBaseClass {
 public:
  using SuccessCallback = ServerAccessRequest::SuccessCallback;
  using FailureCallback = ServerAccessRequest::FailureCallback;

  explicit ServerAccessManager(bool enableDebugLog = false,
                               std::shared_ptr<corvalt::IFLogger> logger = nullptr,
                               std::string name = "ServerAccessManager");
  ~ServerAccessManager() override;

  // Runs a prepared request (URL with its query, method, headers, body) under the API name.
  // A second call under a running name is refused (see refusalAnswer).
  void request(const std::string& api, const rt::URLRequest& request,
               SuccessCallback successCallback = nullptr, FailureCallback failureCallback = nullptr,
               bool useConnecting = true, bool useErrorPop = true, std::int32_t autoRetryLimit = 0,
               std::int32_t timeoutSec = 10, double retryDelaySec = 10);
  // The request from method and URL, with the JSON text of postData as its body (none when
  // postData is none).
  void simpleRequest(const std::string& api, const std::string& method, const std::string& url,
                     const std::optional<rt::Value>& postData = std::nullopt,
                     SuccessCallback successCallback = nullptr,
                     FailureCallback failureCallback = nullptr, bool useConnecting = true,
                     bool useErrorPop = true, std::int32_t autoRetryLimit = 0,
                     std::int32_t timeoutSec = 10, double retryDelaySec = 10);

  // The maker's API.
  void appLaunchApiRequest(SuccessCallback successCallback = nullptr,
                           FailureCallback failureCallback = nullptr, bool useConnecting = true,
                           bool useErrorPop = true);
  void getTimeApiRequest();
  // Posted only once the server has enabled debug reports at app launch (virtual: test doubles
  // record the reports instead).
  virtual void sendDebugData(const std::string& event, const rt::Value& postData);

  // The server clock: a fresh date on every read, none until a time has arrived.
  std::optional<rt::Date> serverTime() const;
  // The maker's user id: in memory, else the stored "System.ZQUserId" when not empty.
  std::optional<std::string> userId();
  bool enableSendDebugData() const { return _enableSendDebug; }

  void showConnectingPop(bool keep = false);
  void closeConnectingPop(bool keep = true);

  // A reachability check of the settings' address; the callback gets true or false.
  void networkCheck(std::function<void(bool)> callback, bool useConnecting = true,
                    std::int32_t retry = 2, std::int32_t timeoutSec = 10);

  rt::ListenerId addEventListener(const std::string& type, rt::EventDispatcher::Listener fn);
  bool removeEventListener(const std::string& type, rt::ListenerId id);
  bool dispatchEvent(const std::shared_ptr<rt::Event>& event);
  bool hasEventListener(const std::string& type) const;
  bool willTrigger(const std::string& type) const;

  // Switches to the title scene ("btn:title" of the error overlay). The app shell points it at
  // its scene controller; until then a Title answer only ends the call.
  std::function<void()> gotoTitleScene;
  // The reachability address of networkCheck (a setting).
  std::string networkCheckUrl;

  // Called by the requests.
  void apiSuccessCallback(ServerAccessRequest& request);
  void apiFailureCallback(ServerAccessRequest& request);

  // Whether a call of this name is running.
  bool isRunning(const std::string& api) const { return _requestsDic.count(api) > 0; }
  bool isConnectingShown() const;
  bool isErrorPopShown() const;
  corvalt::ErrorPop* errorPop() const { return _errorPop.get(); }

  // The clock fields, for tests and the debug panel: the last server time (Unix seconds) and
  // the run-time reading (ms) when it was taken in; none until a time has arrived.
  std::optional<std::int64_t> receivedServerTime() const { return _receivedServerTime; }
  std::optional<std::int64_t> serverTimeReceivedTime() const { return _serverTimeReceivedTime; }
  // Takes an instant in as the record of a time reply arriving now, to the millisecond, so that
  // serverTime() reads it back at once and runs on from it; none forgets the clock. No notice is
  // sent. Tests and the debug panel set the clock through it.
  void anchorServerTime(const std::optional<rt::Date>& at);

  void dispose() override;

  // The platform code of the maker's API: 1 iOS, 2 Android, 3 otherwise.
  static std::int32_t platformCode();
  // A text that is a whole positive number of seconds, within the range of dates; else none.
  static std::optional<std::int64_t> parseUnixSeconds(const std::string& text);

 protected:
  virtual std::shared_ptr<ServerAccessRequest> makeServerAccessRequest();
  virtual bool apiResultHandler(ServerAccessRequest& request);
  virtual void requestSuccessHandler(ServerAccessRequest& request);
  virtual void requestFailureHandler(ServerAccessRequest& request);
  // A refused call of these names is answered in the next tick through its failure callback
  // with this result, so a spend or a grant never vanishes unanswered; none: silently dropped.
  virtual std::optional<std::string> refusalAnswer(const std::string& api) const;

  // The maker's query start: "?app_id=..&app_ver=..&os=..", every value percent-encoded.
  std::string makerQuery() const;
  std::string makerUrl(const std::string& path) const;
  // Takes a server time in; false when the text is not a whole positive number.
  bool takeServerTime(const std::string& text);
  void dispatchServerTimeUpdated();

  std::string _domain;
  std::int32_t _appId = 225;
  std::string _vNo;
  std::int32_t _os = 3;
  std::optional<std::string> _userId;
  std::optional<std::int64_t> _receivedServerTime;
  std::optional<std::int64_t> _serverTimeReceivedTime;
  bool _enableSendDebug = false;

 private:
  void destroyRequest(const std::string& api);
  void showErrorPop(const std::string& label, const std::string& api);
  void closeErrorPop();
  void errorPopClosedCallback(const std::optional<std::string>& button, const std::string& api);
  void forceRetryWaitingRequests();
  void loadUserId();
  void appLaunchApiProcess(const rt::Value& reply);
  void getTimeApiProcess(const rt::Value& reply);
  void play_loop();
  rt::DisplayObjectContainer* overlayParent() const;
  std::string formattedServerTime() const;

  std::map<std::string, std::shared_ptr<ServerAccessRequest>> _requestsDic;
  std::shared_ptr<corvalt::ConnectingPop> _connectingPop;
  std::shared_ptr<corvalt::ErrorPop> _errorPop;
  bool _keepConnecting = false;
  bool _nwChecking = false;
  std::function<void(bool)> _nwCheckCallback;
  std::int32_t _nwCheckRetryLimit = -1;
  std::unique_ptr<ApiHelper> _nwCheckApi;
  rt::EventDispatcher _dispatcher;
  corvalt::FrameSubscription _frame;
  // Alive while the manager is; late tasks check it.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
