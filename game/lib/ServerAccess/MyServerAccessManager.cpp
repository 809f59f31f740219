/*
 * Sends the game's REST calls and keeps what their replies bring: token, jewel counts, capsule
 * series, news, backup id and save text. Each call passes through `restRequest`, which joins base
 * address, path, common query and headers and hands the result to the base class. Logging in is a
 * chain: application launch, common query, then the login call, whose token the later calls carry.
 * Setting the password and uploading run that chain themselves when no token is held. Replies come
 * back through `requestSuccessHandler`, which picks the processing step by API name.
 */
#include "game/lib/ServerAccess/MyServerAccessManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "game/Main.h"
#include "game/corvalt/utility/Device.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ServerAccess/AppUpdateStatus.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "game/lib/ServerAccess/MyApi.h"
#include "game/lib/ServerAccess/MyApiResult.h"
#include "game/lib/ServerAccess/MyServerAccessRequest.h"
#include "game/system/SaveData/DataBackup.h"
#include "game/system/ServerAccess/ApiHelper.h"
#include "runtime/app/Capabilities.h"
#include "runtime/app/MemoryStats.h"
#include "runtime/net/URLVariables.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Crypto.h"
#include "runtime/value/Json.h"
#include "runtime/value/Language.h"

namespace game {

namespace {

// A member that is present and not empty (not undefined, null or an empty text).
const rt::Value* member(const rt::Value& object, const char* key) {
  // Something that is not an object counts as having no members, so callers need no test of their
  // own. The number 0 and false do count as present.
  if (!object.isObject()) return nullptr;
  const rt::Value* v = object.object().get(key);
  if (v == nullptr || v->isNullish() || (v->isString() && v->asString().empty())) return nullptr;
  return v;
}

[[noreturn]] void malformed(const std::string& what) {
  // Does not return, which lets the readers below call it as their last branch without a value to
  // give back.
  throw std::runtime_error("受信データの形式が不正: " + what);
}

// A whole number of the reply: a JSON number (a fraction is cut off) or a text holding one,
// within 32 bits.
std::int32_t intOf(const rt::Value* v, const char* what) {
  // An absent number is 0; only one that is present and unreadable is an error.
  if (v == nullptr) return 0;
  double n = 0;
  if (v->isNumeric())
    n = v->asNumber();
  else if (v->isString())
    n = rt::toNumber(v->asString());
  else
    malformed(what);
  // Infinity and not-a-number have to go first, because the range test below lets not-a-number
  // through: each comparison with it is false.
  if (!std::isfinite(n)) malformed(what);
  // Cut before the range test, so 12.9 becomes 12 and 2147483647.5 still fits, while 2147483648 is
  // refused. Converting a double outside the range of the target type is undefined in C++.
  n = std::trunc(n);
  if (n < -2147483648.0 || n > 2147483647.0) malformed(what);
  return static_cast<std::int32_t>(n);
}

std::string textOf(const rt::Value* v, const char* what) {
  if (v == nullptr) return {};
  if (v->isString()) return v->asString();
  // The server may send a text field, such as an id, as a bare number.
  if (v->isNumeric()) return rt::numberToString(v->asNumber());
  malformed(what);
}

const rt::Value* objectMember(const rt::Value& object, const char* key) {
  // Absent, null and empty text all give null here; a value of another type raises the error.
  const rt::Value* v = member(object, key);
  if (v != nullptr && !v->isObject()) malformed(key);
  return v;
}

const rt::Value* listMember(const rt::Value& object, const char* key) {
  // Same rule as `objectMember`: null when absent, an error when the type is wrong.
  const rt::Value* v = member(object, key);
  if (v != nullptr && !v->isList()) malformed(key);
  return v;
}

UserInfo userInfoOf(const rt::Value& info) {
  UserInfo u;
  u.dia = intOf(member(info, "dia"), "user_info.dia");
  u.diaFree = intOf(member(info, "dia_free"), "user_info.dia_free");
  return u;
}

std::vector<GachaInfo> gachaListOf(const rt::Value& list) {
  std::vector<GachaInfo> out;
  // One unreadable entry fails the whole list, so no caller gets a shortened one.
  for (const rt::Value& e : list.list()) {
    if (!e.isObject()) malformed("gacha_info");
    GachaInfo g;
    g.id = intOf(member(e, "gacha_id"), "gacha_id");
    g.name = textOf(member(e, "name"), "name");
    g.type = intOf(member(e, "type"), "type");
    g.startTime = textOf(member(e, "start_at"), "start_at");
    g.endTime = textOf(member(e, "end_at"), "end_at");
    g.priority = intOf(member(e, "priority"), "priority");
    g.oneCount = intOf(member(e, "one_count"), "one_count");
    g.multiCount = intOf(member(e, "multi_count"), "multi_count");
    out.push_back(std::move(g));
  }
  return out;
}

std::vector<MessageInfo> messageListOf(const rt::Value& list) {
  std::vector<MessageInfo> out;
  for (const rt::Value& e : list.list()) {
    if (!e.isObject()) malformed("message_info");
    MessageInfo m;
    // The record's names differ from the reply's here: `news_id` is read from "id", and `opne_at`
    // from "open_at".
    m.news_id = intOf(member(e, "id"), "id");
    m.news_type = textOf(member(e, "news_type"), "news_type");
    m.news_title = textOf(member(e, "news_title"), "news_title");
    m.news_message = textOf(member(e, "news_message"), "news_message");
    m.add_dia = intOf(member(e, "add_dia"), "add_dia");
    m.opne_at = textOf(member(e, "open_at"), "open_at");
    out.push_back(std::move(m));
  }
  return out;
}

// Runs one processing step: an error is logged under the step's name and ends the call.
template <class Step>
void processStep(const char* name, Step&& step,
                 const std::function<void(const std::string&)>& log) {
  try {
    step();
  } catch (const std::exception& e) {
    log(std::string(name) + "() @ エラー発生。" + e.what());
    // Rethrows the same exception object, so whoever called the handler still learns that the step
    // failed.
    throw;
  }
}

std::string lower(std::string s) {
  // The parameter is unsigned because `std::tolower` is undefined for negative values, which bytes
  // above 127 can be where char is signed.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string restOs() {
  if (corvalt::Device::isIos()) return corvalt::Device::OS_IOS;
  if (corvalt::Device::isAndroid()) return corvalt::Device::OS_ANDROID;
  return corvalt::Device::OS_OTHER;
}

}  // namespace

MyServerAccessManager::MyServerAccessManager(bool enableDebugLog,
                                             std::shared_ptr<corvalt::IFLogger> logger)
    : ServerAccessManager(enableDebugLog, std::move(logger), "MyServerAccessManager") {
  // Without an application object the address and key stay as the base left them.
  if (main != nullptr) {
    // An address that names its own scheme is kept as it is, which allows plain http for a local
    // server; a bare host name gets https.
    BASE_URL = main->apiServer.find("://") != std::string::npos ? main->apiServer
                                                                : "https://" + main->apiServer;
    API_KEY = main->apiKey;
  }
}

std::shared_ptr<ServerAccessRequest> MyServerAccessManager::makeServerAccessRequest() {
  return std::make_shared<MyServerAccessRequest>(this, isEnabledDebugLog, logger);
}

std::optional<std::string> MyServerAccessManager::refusalAnswer(const std::string& api) const {
  // Of the calls that can be refused, only the jewel change and the draw have a result name to be
  // answered with.
  if (api == MyApi::DIA || api == MyApi::GACHA) return std::string(MyApiResult::BUSY);
  return std::nullopt;
}

// --- Requests --------------------------------------------------------------------------------

void MyServerAccessManager::buildCommonQuery() {
  // The user id is copied into the text at this moment. A later change of id is not seen until the
  // query is built again, which is why several calls below rebuild it first. Without an id the
  // word "null" is sent.
  const auto id = userId();
  _commonQueryParams = "?app_id=" + rt::urlEncode(std::to_string(_appId)) +
                       "&app_ver=" + rt::urlEncode(_vNo) + "&os=" + restOs() +
                       "&zq_user_id=" + rt::urlEncode(id.value_or("null"));
}

const std::string& MyServerAccessManager::commonQuery() {
  // Built at the launch of the login chain; a call before any launch builds it now rather
  // than send a query that begins with the text null.
  if (!_commonQueryParams) buildCommonQuery();
  return *_commonQueryParams;
}

std::vector<rt::URLRequestHeader> MyServerAccessManager::restHeaders(bool withAuthorization) const {
  // The short form is for the login call, which is what fetches the token.
  if (!withAuthorization) return {{"Api-Key", API_KEY}};
  // A new Idempotency-Key is drawn at each call. It becomes part of the request object, so sending
  // that same object again repeats the key, and a server that honours it can tell a repeat from a
  // second order.
  return {{"Authorization", "Bearer " + _accessToken.value_or("null")},
          {"Api-Key", API_KEY},
          {"Idempotency-Key", rt::uuid4()}};
}

bool MyServerAccessManager::isSecureForSecrets(const std::string& url) {
  // Scheme and host ignore case, so the comparison is made on a lower-case copy.
  const std::string u = lower(url);
  if (u.rfind("https://", 0) == 0) return true;
  for (const char* host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    const std::string h = host;
    if (u.rfind(h, 0) == 0 && (u.size() == h.size() || u[h.size()] == ':' || u[h.size()] == '/'))
      return true;
  }
  return false;
}

void MyServerAccessManager::restRequest(const std::string& api, const std::string& method,
                                        const std::string& path, const std::string& query,
                                        std::optional<std::string> body, bool useConnecting,
                                        SuccessCallback successCallback,
                                        FailureCallback failureCallback, bool carriesSecret) {
  // The common query already begins with "?", so the extra query must be empty or begin with "&",
  // and its values must already be encoded.
  rt::URLRequest req(BASE_URL + path + commonQuery() + query);
  req.method = method;
  // Every API but the login gets the token header.
  req.requestHeaders = restHeaders(api != MyApi::LOGIN);
  if (body) req.data = std::move(*body);
  if (carriesSecret && !isSecureForSecrets(req.url)) {
    // The transfer password travels in the query: never over plain http off this machine.
    logError("restRequest() @ 暗号化されていない通信のため送信しません。Api: " + api);
    if (failureCallback) {
      // Nothing was sent, so there is no HTTP status to give and -1 stands in its place. The
      // address is masked because the full one contains the password.
      ApiRequestInfo info(std::nullopt, req.method, ApiHelper::maskUrl(req.url, false), -1,
                          std::nullopt);
      // Posted rather than called, so the callback runs after this method has returned, as it
      // would for a real reply. Callback and info are held by the lambda because the locals are
      // gone by then.
      rt::RunLoop::current().post([callback = std::move(failureCallback), info] {
        callback(MyApiResult::NETWORK_ERROR, info);
      });
    }
    return;
  }
  request(api, req, std::move(successCallback), std::move(failureCallback), useConnecting, false, 0,
          10, 10);
}

void MyServerAccessManager::login(SuccessCallback successCallback,
                                  FailureCallback failureCallback) {
  // Kept in the object instead of in the chain's lambdas, so `loginApiRequest`, which takes no
  // callbacks, can answer the same caller. A new login replaces a pair that is still waiting.
  loginSuccessCallback = std::move(successCallback);
  loginFailureCallback = std::move(failureCallback);
  // The kept-callback wrappers go in here; `withToken` gives the same chain its own callbacks
  // instead.
  loginChain(keptLoginSuccess(), keptLoginFailure());
}

void MyServerAccessManager::loginChain(SuccessCallback successCallback,
                                       FailureCallback failureCallback) {
  appLaunchApiRequest(
      [this, successCallback, failureCallback](const std::string&) {
        // Rebuilt between the two steps, so the login carries the user id as it stands after the
        // launch.
        buildCommonQuery();
        loginStep(successCallback, failureCallback);
      },
      [this, failureCallback](const std::string& result, const ApiRequestInfo& info) {
        // The login step is not tried after a failed launch; the caller gets the launch's own
        // result.
        logError("appLaunchApiRequestFailed()");
        if (failureCallback) failureCallback(result, info);
      },
      true, false);
}

// Runs the login call alone, without the launch before it, and answers through the kept pair.
void MyServerAccessManager::loginApiRequest() { loginStep(keptLoginSuccess(), keptLoginFailure()); }

MyServerAccessManager::SuccessCallback MyServerAccessManager::keptLoginSuccess() {
  return [this](const std::string&) {
    // The two callbacks belong to one login, so answering one drops the other as well.
    loginFailureCallback = nullptr;
    // Emptied before it is called: a callback that starts another login stores a new pair, which
    // must not be wiped afterwards. It also means that a second answer finds nothing to call.
    if (const auto cb = std::exchange(loginSuccessCallback, nullptr)) cb(MyApiResult::SUCCESS);
  };
}

MyServerAccessManager::FailureCallback MyServerAccessManager::keptLoginFailure() {
  return [this](const std::string& result, const ApiRequestInfo& info) {
    // Mirror of the success case, with the same order of clearing first and calling after.
    loginSuccessCallback = nullptr;
    if (const auto cb = std::exchange(loginFailureCallback, nullptr)) cb(result, info);
  };
}

void MyServerAccessManager::loginStep(SuccessCallback successCallback,
                                      FailureCallback failureCallback) {
  restRequest(MyApi::LOGIN, rt::URLRequestMethod::GET, "/api/v1/user/login", "", std::nullopt, true,
              std::move(successCallback),
              [this, failureCallback](const std::string& result, const ApiRequestInfo& info) {
                // Only logs and passes the result on; a success goes straight to the caller's
                // callback.
                logError("loginApiRequestFailed()");
                if (failureCallback) failureCallback(result, info);
              });
}

void MyServerAccessManager::withToken(std::function<void()> send,
                                      const FailureCallback& failureCallback, bool carriesSecret) {
  // A call that would be refused for its address anyway is not worth a login first.
  if (_accessToken || (carriesSecret && !isSecureForSecrets(BASE_URL))) {
    // With an address that may not carry secrets, `restRequest` itself reports the failure, so the
    // caller hears of it in one way only.
    send();
    return;
  }
  // Uses the chain directly, which leaves the callbacks kept by `login` untouched. The call is
  // sent only after a successful login; otherwise the caller's failure callback gets the login's
  // error.
  loginChain([send](const std::string&) { send(); }, failureCallback);
}

void MyServerAccessManager::gachaApiRequest(const std::string& diaMaster, std::int32_t gachaId,
                                            bool isJuren, const rt::Value& gachaDetail,
                                            bool useConnecting, SuccessCallback successCallback,
                                            FailureCallback failureCallback) {
  // Amount and id come from one table row: "gacha_10" sends dia_num=1000 and dia_id=2. The count
  // type comes from `isJuren` alone, so the caller has to pass a flag that fits the code. An
  // unlisted code sends 0 for both numbers.
  const std::string query = "&dia_num=" + std::to_string(DiaMaster::diaNum(diaMaster)) +
                            "&dia_id=" + std::to_string(DiaMaster::diaId(diaMaster)) +
                            "&gacha_count_type=" + (isJuren ? "multi" : "once") +
                            "&gacha_id=" + std::to_string(gachaId);
  restRequest(MyApi::GACHA, rt::URLRequestMethod::POST, "/api/v1/user/gacha", query,
              rt::json::stringify(gachaDetail), useConnecting, std::move(successCallback),
              std::move(failureCallback));
}

void MyServerAccessManager::diaApiRequest(const std::string& diaMaster, bool useConnecting,
                                          SuccessCallback successCallback,
                                          FailureCallback failureCallback, std::int32_t newsID) {
  // For the code "news" this gives dia_num=0 and dia_id=999, so there `newsID` is what names the
  // item.
  const std::string query = "&dia_num=" + std::to_string(DiaMaster::diaNum(diaMaster)) +
                            "&dia_id=" + std::to_string(DiaMaster::diaId(diaMaster)) +
                            "&news_id=" + std::to_string(newsID);
  // The body is the filtered save export; when none can be made, the call goes out without a body.
  restRequest(MyApi::DIA, rt::URLRequestMethod::POST, "/api/v1/user/dia", query, exportForServer(),
              useConnecting, std::move(successCallback), std::move(failureCallback));
}

void MyServerAccessManager::passwordApiRequest(const std::string& password, bool useConnecting,
                                               SuccessCallback successCallback,
                                               FailureCallback failureCallback) {
  // The arguments are captured by value, since a login may have to finish first and this method
  // has long returned by then.
  withToken(
      [this, password, useConnecting, successCallback, failureCallback] {
        // Repeated even after a fresh login, because with a token already held the chain is
        // skipped and the query may date from an earlier user id.
        buildCommonQuery();
        restRequest(MyApi::SAVE_PASSWORD, rt::URLRequestMethod::POST, "/api/v1/save/password",
                    "&password=" + rt::urlEncode(password), std::nullopt, useConnecting,
                    successCallback, failureCallback, true);
      },
      failureCallback, true);
}

void MyServerAccessManager::uploadApiRequest(const std::string& saveData, bool useConnecting,
                                             SuccessCallback successCallback,
                                             FailureCallback failureCallback) {
  // The save text is taken when the method is called; changes made to the save while a login runs
  // are not part of the upload.
  withToken(
      [this, saveData, useConnecting, successCallback, failureCallback] {
        buildCommonQuery();
        restRequest(MyApi::SAVE_UPLOAD, rt::URLRequestMethod::POST, "/api/v1/save/upload", "",
                    saveData, useConnecting, successCallback, failureCallback);
      },
      failureCallback);
}

void MyServerAccessManager::downloadApiRequest(const std::string& password,
                                               const std::string& backup_id, bool useConnecting,
                                               SuccessCallback successCallback,
                                               FailureCallback failureCallback) {
  // Does not ask for a login first: the password and the backup id name the save. Only the query
  // is renewed.
  buildCommonQuery();
  restRequest(MyApi::SAVE_DOWNLOAD, rt::URLRequestMethod::GET, "/api/v1/save/download",
              "&password=" + rt::urlEncode(password) + "&backup_id=" + rt::urlEncode(backup_id),
              std::nullopt, useConnecting, std::move(successCallback), std::move(failureCallback),
              true);
}

void MyServerAccessManager::lockApiRequest(const std::string& backup_id, bool useConnecting,
                                           SuccessCallback successCallback,
                                           FailureCallback failureCallback) {
  // The backup id is the one that `passwordApiRequest` or the player's input supplied, encoded
  // because it travels in the address.
  restRequest(MyApi::SAVE_LOCK, rt::URLRequestMethod::POST, "/api/v1/save/lock",
              "&backup_id=" + rt::urlEncode(backup_id), std::nullopt, useConnecting,
              std::move(successCallback), std::move(failureCallback));
}

void MyServerAccessManager::inquiryApiRequest(std::int32_t category, const std::string& message,
                                              bool useConnecting, SuccessCallback successCallback,
                                              FailureCallback failureCallback) {
  const auto hardware = corvalt::Device::hardware();
  // One line of text for the reader of the inquiry. A device that gives no hardware name appears
  // as "null", and memory as free "/" total.
  const std::string deviceInfo =
      "AppVer:" + _vNo + "; Device:" + hardware.value_or("null") +
      "; OS:" + rt::Capabilities::os() +
      "; Memory:" + corvalt::Str::numberFormat(static_cast<double>(rt::MemoryStats::freeMemory())) +
      "/" + corvalt::Str::numberFormat(static_cast<double>(rt::MemoryStats::totalMemory()));
  // The player's free text goes into the JSON body, where the writer escapes it; only the numeric
  // category goes into the query.
  rt::Object body;
  body.set("message", rt::Value(message));
  body.set("device_info", rt::Value(deviceInfo));
  restRequest(MyApi::MESSAGE_INQUIRY, rt::URLRequestMethod::POST, "/api/v1/message/inquiry",
              "&category=" + std::to_string(category), rt::json::stringify(rt::Value(body)),
              useConnecting, std::move(successCallback), std::move(failureCallback));
}

void MyServerAccessManager::newsApiRequest(bool useConnecting, SuccessCallback successCallback,
                                           FailureCallback failureCallback) {
  restRequest(MyApi::MESSAGE_LIST, rt::URLRequestMethod::GET, "/api/v1/message/list", "",
              std::nullopt, useConnecting, std::move(successCallback), std::move(failureCallback));
}

// --- The save export a jewel change carries -------------------------------------------------

bool MyServerAccessManager::isSecretSaveKey(const std::string& key) {
  // A match anywhere in the key is enough, whatever its case: "accessToken" is caught by "token"
  // and "BackupId" by "backupid". A new save key that contains one of these words for another
  // reason is left out too.
  const std::string k = lower(key);
  for (const char* part :
       {"token", "password", "passwd", "secret", "backup_id", "backupid", "api_key", "apikey"})
    if (k.find(part) != std::string::npos) return true;
  return false;
}

std::optional<std::string> MyServerAccessManager::exportForServer() {
  const auto text = DataBackup::exportToJson();
  // Each way of failing here gives no export rather than an error, so a jewel change is not
  // stopped by a save that cannot be read.
  if (!text) return std::nullopt;
  try {
    rt::Value save = rt::json::parse(*text);
    if (!save.isObject()) return std::nullopt;
    for (const auto& key : save.object().keys())
      if (isSecretSaveKey(key)) save.object().erase(key);
    // Written anew from the parsed object, so the text sent no longer holds the erased keys.
    return rt::json::stringify(save);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// --- Replies ---------------------------------------------------------------------------------

void MyServerAccessManager::requestSuccessHandler(ServerAccessRequest& request) {
  const std::string& api = request.api();
  const rt::Value& reply = request.apiResponse();
  // The steps run before this method returns, so the lambdas may refer to its locals.
  const auto log = [this](const std::string& text) { logError(text); };
  if (api == MyApi::LOGIN) {
    processStep(
        "loginApiProcess", [&] { loginApiProcess(reply); }, log);
  } else if (api == MyApi::GACHA) {
    processStep(
        "gachaApiProcess", [&] { gachaApiProcess(reply); }, log);
  } else if (api == MyApi::DIA) {
    processStep(
        "diaApiProcess", [&] { diaApiProcess(reply); }, log);
  } else if (api == MyApi::SAVE_PASSWORD) {
    processStep(
        "passwordApiProcess", [&] { passwordApiProcess(reply); }, log);
  } else if (api == MyApi::SAVE_DOWNLOAD) {
    processStep(
        "downloadApiProcess", [&] { downloadApiProcess(reply); }, log);
  } else if (api == MyApi::MESSAGE_LIST) {
    processStep(
        "newsApiProcess", [&] { newsApiProcess(reply); }, log);
  } else if (api == MyApi::SAVE_UPLOAD || api == MyApi::SAVE_LOCK ||
             api == MyApi::MESSAGE_INQUIRY) {
    // The success itself is the whole result.
  } else {
    // Names that are not this class's own, such as the launch call's, belong to the base.
    ServerAccessManager::requestSuccessHandler(request);
  }
}

void MyServerAccessManager::requestFailureHandler(ServerAccessRequest& request) {
  // A failed REST call changes none of the kept records, so the values of the last good reply stay
  // in use.
  if (MyServerAccessRequest::isRestApi(request.api())) return;
  ServerAccessManager::requestFailureHandler(request);
}

// Each step reads the whole reply into new records first and replaces the kept ones only when
// all of it was readable.

void MyServerAccessManager::loginApiProcess(const rt::Value& reply) {
  const rt::Value* token = member(reply, "accessToken");
  // Tested here instead of through `textOf`, so a numeric token is an error and not turned into
  // text.
  if (token != nullptr && !token->isString()) malformed("accessToken");
  const rt::Value* data = objectMember(reply, "data");
  // An unknown or wrongly typed value leaves "none", so it neither fails the login nor stops play.
  std::string update = AppUpdateStatus::NONE;
  UserInfo info;
  std::vector<GachaInfo> series;
  if (data != nullptr) {
    if (const rt::Value* u = member(*data, "update"); u != nullptr && u->isString()) {
      const std::string& s = u->asString();
      if (s == AppUpdateStatus::NONE || s == AppUpdateStatus::REQUIRED ||
          s == AppUpdateStatus::OPTIONAL)
        update = s;
    }
    if (const rt::Value* ui = objectMember(*data, "user_info")) info = userInfoOf(*ui);
    if (const rt::Value* gi = listMember(*data, "gacha_info")) series = gachaListOf(*gi);
  }
  // The first change to the object; everything above can still throw. A reply without a token
  // clears the old one, so the next `withToken` call logs in again.
  _accessToken = token != nullptr ? std::optional<std::string>(token->asString()) : std::nullopt;
  _appUpdateStatus = update;
  _userInfo = info;
  _gachaInfoList = std::move(series);
}

// A draw moves both the jewels and the draw counts, so both records are renewed. The token and the
// update status are the login's and stay.
void MyServerAccessManager::gachaApiProcess(const rt::Value& reply) {
  const rt::Value* data = objectMember(reply, "data");
  UserInfo info;
  std::vector<GachaInfo> series;
  if (data != nullptr) {
    if (const rt::Value* ui = objectMember(*data, "user_info")) info = userInfoOf(*ui);
    if (const rt::Value* gi = listMember(*data, "gacha_info")) series = gachaListOf(*gi);
  }
  // Assigned only after the series list was read as well, so a bad list does not leave new jewel
  // counts beside old series.
  _userInfo = info;
  _gachaInfoList = std::move(series);
}

void MyServerAccessManager::diaApiProcess(const rt::Value& reply) {
  const rt::Value* data = objectMember(reply, "data");
  UserInfo info;
  if (data != nullptr)
    if (const rt::Value* ui = objectMember(*data, "user_info")) info = userInfoOf(*ui);
  // Only the jewel counts change here; the series list keeps its last state.
  _userInfo = info;
}

void MyServerAccessManager::passwordApiProcess(const rt::Value& reply) {
  const rt::Value* data = objectMember(reply, "data");
  // Without an id in the reply an earlier backup id stays valid.
  if (data == nullptr) return;
  if (const rt::Value* id = member(*data, "backup_id")) _backupId = textOf(id, "backup_id");
}

void MyServerAccessManager::downloadApiProcess(const rt::Value& reply) {
  const rt::Value* data = objectMember(reply, "data");
  if (data == nullptr) return;
  const rt::Value* save = member(*data, "saveData");
  if (save != nullptr && !save->isString()) malformed("saveData");
  // Optional, so that a reply without user information can be told from one that reports 0 jewels;
  // the kept counts then stay.
  std::optional<UserInfo> info;
  if (const rt::Value* ui = objectMember(*data, "user_info")) info = userInfoOf(*ui);
  const rt::Value* id = member(*data, "user_id");
  // Read before anything is stored: an unreadable id must not leave the new save text beside the
  // old user.
  const std::string userIdText = textOf(id, "user_id");
  if (save != nullptr) _saveData = save->asString();
  if (info) _userInfo = *info;
  if (id != nullptr) {
    // The token was issued to the account that logged in; for another account it is no
    // longer valid, so until the next login the calls carry none (as before any login), and
    // a second download after a failed lock still acts for the downloaded account.
    if (_userId != std::optional<std::string>(userIdText)) _accessToken.reset();
    // Stored after the comparison, which needs the former id.
    _userId = userIdText;
  }
}

void MyServerAccessManager::newsApiProcess(const rt::Value& reply) {
  const rt::Value* data = objectMember(reply, "data");
  std::vector<MessageInfo> list;
  if (data != nullptr)
    if (const rt::Value* mi = listMember(*data, "message_info")) list = messageListOf(*mi);
  // Replaces the whole list; a reply that names no items leaves it empty.
  _messageInfoList = std::move(list);
}

}  // namespace game
