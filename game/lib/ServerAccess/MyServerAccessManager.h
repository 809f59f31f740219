#pragma once
// The game's own server client, `Main::serverAccess`: the login chain (the maker's app launch,
// then the REST login), jewel changes, capsule draws, the news list, inquiries and the save
// transfer between devices, over the game's JSON REST API. It keeps what the server answered
// (token, update status, balances, series, news, transfer id, downloaded save) in memory only.
//
// Every REST call: error overlay off, one attempt, 10 s; "Api-Key" always, and but for the
// login "Authorization" and a fresh "Idempotency-Key". A reply is checked whole before any
// record changes, so a malformed one ends "invalid_response" with the records as they were.
// Setting the transfer password and uploading act on the account's backup, so they need its
// token: without one (no login yet in this run, or the title's failed) they run the login
// chain first; the download and the lock take "Bearer null", their id and password proving
// the call.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/lib/ServerAccess/GachaInfo.h"
#include "game/lib/ServerAccess/MessageInfo.h"
#include "game/lib/ServerAccess/UserInfo.h"
#include "game/system/ServerAccess/ServerAccessManager.h"

namespace game {

class MyServerAccessManager : public ServerAccessManager {
 public:
  explicit MyServerAccessManager(bool enableDebugLog = true,
                                 std::shared_ptr<corvalt::IFLogger> logger = nullptr);

  const std::optional<std::string>& appUpdateStatus() const { return _appUpdateStatus; }
  const UserInfo& userInfo() const { return _userInfo; }
  const std::vector<GachaInfo>& gachaInfoList() const { return _gachaInfoList; }
  const std::vector<MessageInfo>& messageInfoList() const { return _messageInfoList; }
  const std::optional<std::string>& backupId() const { return _backupId; }
  const std::optional<std::string>& saveData() const { return _saveData; }

  void login(SuccessCallback successCallback, FailureCallback failureCallback);
  void loginApiRequest();
  void gachaApiRequest(const std::string& diaMaster, std::int32_t gachaId, bool isJuren,
                       const rt::Value& gachaDetail, bool useConnecting = false,
                       SuccessCallback successCallback = nullptr,
                       FailureCallback failureCallback = nullptr);
  void diaApiRequest(const std::string& diaMaster, bool useConnecting = false,
                     SuccessCallback successCallback = nullptr,
                     FailureCallback failureCallback = nullptr, std::int32_t newsID = 0);
  void passwordApiRequest(const std::string& password, bool useConnecting = false,
                          SuccessCallback successCallback = nullptr,
                          FailureCallback failureCallback = nullptr);
  void uploadApiRequest(const std::string& saveData, bool useConnecting = false,
                        SuccessCallback successCallback = nullptr,
                        FailureCallback failureCallback = nullptr);
  void downloadApiRequest(const std::string& password, const std::string& backup_id,
                          bool useConnecting = false, SuccessCallback successCallback = nullptr,
                          FailureCallback failureCallback = nullptr);
  void lockApiRequest(const std::string& backup_id, bool useConnecting = false,
                      SuccessCallback successCallback = nullptr,
                      FailureCallback failureCallback = nullptr);
  void inquiryApiRequest(std::int32_t category, const std::string& message,
                         bool useConnecting = false, SuccessCallback successCallback = nullptr,
                         FailureCallback failureCallback = nullptr);
  void newsApiRequest(bool useConnecting = false, SuccessCallback successCallback = nullptr,
                      FailureCallback failureCallback = nullptr);

  // The REST origin and its key (settings of Main, read at construction).
  const std::string& baseUrl() const { return BASE_URL; }

  // The save export a jewel change carries, without any key that holds a secret (tokens,
  // passwords, transfer ids). None when the export fails.
  static std::optional<std::string> exportForServer();
  // Whether a save key's value may be a secret.
  static bool isSecretSaveKey(const std::string& key);
  // The headers of a REST call in the order sent: "Api-Key" alone for the login; else
  // "Authorization", "Api-Key" and a fresh "Idempotency-Key".
  std::vector<rt::URLRequestHeader> restHeaders(bool withAuthorization) const;
  // Whether a URL may carry a secret: https, or plain http to this machine only.
  static bool isSecureForSecrets(const std::string& url);

 protected:
  std::shared_ptr<ServerAccessRequest> makeServerAccessRequest() override;
  void requestSuccessHandler(ServerAccessRequest& request) override;
  void requestFailureHandler(ServerAccessRequest& request) override;
  std::optional<std::string> refusalAnswer(const std::string& api) const override;

  // The balances of the last answer (test doubles set them as a reply would).
  UserInfo _userInfo;

 private:
  void buildCommonQuery();
  const std::string& commonQuery();
  // The app launch, then the REST login, ending in one of the two callbacks.
  void loginChain(SuccessCallback successCallback, FailureCallback failureCallback);
  void loginStep(SuccessCallback successCallback, FailureCallback failureCallback);
  // The callbacks of login(): each ends the chain with the caller's kept callback.
  SuccessCallback keptLoginSuccess();
  FailureCallback keptLoginFailure();
  // Runs send at once when a token is held, else after a login chain of its own (a failed
  // one ends the call with its result and request record).
  void withToken(std::function<void()> send, const FailureCallback& failureCallback,
                 bool carriesSecret = false);
  void restRequest(const std::string& api, const std::string& method, const std::string& path,
                   const std::string& query, std::optional<std::string> body, bool useConnecting,
                   SuccessCallback successCallback, FailureCallback failureCallback,
                   bool carriesSecret = false);

  void loginApiProcess(const rt::Value& reply);
  void gachaApiProcess(const rt::Value& reply);
  void diaApiProcess(const rt::Value& reply);
  void passwordApiProcess(const rt::Value& reply);
  void downloadApiProcess(const rt::Value& reply);
  void newsApiProcess(const rt::Value& reply);

  std::string BASE_URL;
  std::string API_KEY;
  std::optional<std::string> _accessToken;
  std::optional<std::string> _commonQueryParams;
  std::optional<std::string> _appUpdateStatus;
  std::vector<GachaInfo> _gachaInfoList;
  std::vector<MessageInfo> _messageInfoList;
  std::optional<std::string> _backupId;
  std::optional<std::string> _saveData;
  SuccessCallback loginSuccessCallback;
  FailureCallback loginFailureCallback;
};

}  // namespace game
