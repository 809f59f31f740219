/*
 * Routes each request to its handler and turns the Answer into an HTTP response, bending it where
 * a switch asks for a fault. respond() is the way in: it takes the fault, finds the route, runs
 * the handler, applies the fault to the still structured answer and only then serialises it. The
 * constructor fills the route table, which respond() only reads. Errors of the server itself are
 * shaped by the path, as JSON on the REST API and as plain text elsewhere.
 */
#include "server/Endpoints.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "runtime/value/Json.h"
#include "server/Server.h"
#include "server/Storage.h"

namespace server {

Answer Answer::formOf(Pairs pairs) {
  Answer a;
  a.kind = Kind::Form;
  a.form = std::move(pairs);
  return a;
}

// The status here is the HTTP one; a "code" inside the JSON is separate and must be set by the
// caller.
Answer Answer::jsonOf(rt::Value value, int status) {
  Answer a;
  a.kind = Kind::Json;
  a.status = status;
  a.json = std::move(value);
  a.contentType = "application/json";
  return a;
}

Answer Answer::textOf(int status, std::string text, std::string contentType) {
  Answer a;
  a.status = status;
  a.text = std::move(text);
  a.contentType = std::move(contentType);
  return a;
}

Answer Answer::html(std::string page) {
  return textOf(200, std::move(page), "text/html; charset=utf-8");
}

// Config, clock, switches, storage and catalogue are held by reference and must outlive this
// object. Without a configured thread count the pool gets a quarter of the hardware threads; max()
// keeps it at one or more, as hardware_concurrency() may return 0 and three cores divide to 0.
Endpoints::Endpoints(const Config& config, Clock& clock, Switches& switches, Storage& storage,
                     const Catalog& catalog)
    : config_(config),
      clock_(clock),
      switches_(switches),
      storage_(storage),
      catalog_(catalog),
      transferAttempts_(config.transferWindowSec),
      hashPool_(config.hashThreads > 0 ? config.hashThreads
                                       : std::max(1u, std::thread::hardware_concurrency() / 4)) {
  // Paths match exactly, and each has a single method: another method on a known path gets 405, an
  // unknown path 404.
  routes_ = {
      {"/api_v1/app_launch.php", {"GET", &Endpoints::appLaunch}},
      {"/api_v1/get_time.php", {"GET", &Endpoints::getTime}},
      {"/api_v1/send_debug_data.php", {"POST", &Endpoints::sendDebugData}},
      {"/install/toffil_install.php", {"GET", &Endpoints::install}},
      {"/ikou_ver2/get_savekey.php", {"POST", &Endpoints::legacyKey}},
      {"/ikou_ver2/save_json.php", {"POST", &Endpoints::legacyUpload}},
      {"/ikou_ver2/save_can.php", {"POST", &Endpoints::legacyWithdraw}},
      {"/api_v1/get_shinsei.php", {"GET", &Endpoints::reviewStatus}},
      {"/api_v1/get_max.php", {"GET", &Endpoints::adUnits}},
      {"/api_v1/send_event_ver2.php", {"GET", &Endpoints::sendEvent}},
      {"/tenjin/get_tenjin_stat.php", {"GET", &Endpoints::attribution}},
      {"/api/v1/firebase_token", {"POST", &Endpoints::firebaseToken}},
      {"/APN/regist.php", {"GET", &Endpoints::apnRegister}},
      {"/app_cm/300x250_disp_ver2.php", {"GET", &Endpoints::fullScreenAd}},
      {"/prof/index_ver3.php", {"GET", &Endpoints::appWall}},
      {"/api_v1/review.php", {"GET", &Endpoints::browserPage}},
      {"/zq-friend", {"GET", &Endpoints::browserPage}},
      {"/api_v1/toiawase.php", {"GET", &Endpoints::browserPage}},
      {"/app_p/privacy.html", {"GET", &Endpoints::browserPage}},
      {"/api/v1/user/login", {"GET", &Endpoints::login}},
      {"/api/v1/user/dia", {"POST", &Endpoints::dia}},
      {"/api/v1/user/gacha", {"POST", &Endpoints::gacha}},
      {"/api/v1/save/password", {"POST", &Endpoints::savePassword}},
      {"/api/v1/save/upload", {"POST", &Endpoints::saveUpload}},
      {"/api/v1/save/download", {"GET", &Endpoints::saveDownload}},
      {"/api/v1/save/lock", {"POST", &Endpoints::saveLock}},
      {"/api/v1/message/inquiry", {"POST", &Endpoints::inquiry}},
      {"/api/v1/message/list", {"GET", &Endpoints::messageList}},
  };
}

void Endpoints::addBudgetedRecord(Transaction& tx, const std::string& kind,
                                  const std::string& userId, const std::string& detail,
                                  std::int64_t now) {
  // Adding and trimming share the caller's transaction, so the kind is never committed between the
  // two steps.
  tx.addRecord(kind, userId, detail, now);
  tx.trimRecords(kind, config_.recordBudgetBytes);
}

namespace {

// Removes a member by dotted path ("data.user_info"); nothing when a step is missing.
void removeMember(rt::Value& root, const std::string& dotted) {
  // For "data.user_info" the first round steps into "data" and sets start to 5; the second finds
  // no further dot and erases "user_info" there.
  rt::Value* at = &root;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = dotted.find('.', start);
    const std::string key = dotted.substr(start, dot == std::string::npos ? dot : dot - start);
    if (!at->isObject()) return;
    if (dot == std::string::npos) {
      at->object().erase(key);
      return;
    }
    at = at->object().get(key);
    // A missing parent ends the walk and nothing is created on the way.
    if (!at) return;
    start = dot + 1;
  }
}

}  // namespace

// Works on the answer before it is text, so the rest of it stays as the handler made it. Text
// answers, and JSON that is not an object, pass unchanged.
void Endpoints::applyFault(const Fault& fault, Answer& answer) {
  if (answer.kind == Answer::Kind::Json && answer.json.isObject()) {
    if (fault.code) {
      if (auto* code = answer.json.object().get("code"))
        *code = *fault.code;
      else
        answer.json.object().set("code", *fault.code);
    }
    // Runs after the code is set, so a path "code" in this list removes even a code the fault has
    // just put in.
    for (const auto& path : fault.without) removeMember(answer.json, path);
  }
  if (answer.kind == Answer::Kind::Form && fault.result) {
    auto& pairs = answer.form;
    auto it = pairs.begin();
    while (it != pairs.end() && it->first != "result") ++it;
    // An empty result takes the pair out of the form; any other value replaces the first "result",
    // or goes in front when there is none.
    if (fault.result->empty()) {
      if (it != pairs.end()) pairs.erase(it);
    } else if (it != pairs.end()) {
      it->second = *fault.result;
    } else {
      pairs.insert(pairs.begin(), {"result", *fault.result});
    }
  }
}

HttpResponse Endpoints::serialise(const Answer& answer) {
  HttpResponse r;
  r.status = answer.status;
  r.contentType = answer.contentType;
  switch (answer.kind) {
    case Answer::Kind::Form:
      r.body = rt::encodeForm(answer.form);
      break;
    case Answer::Kind::Json:
      r.body = rt::json::stringify(answer.json);
      break;
    case Answer::Kind::Text:
      r.body = answer.text;
      break;
  }
  return r;
}

namespace {

// An error of the server itself: on the REST API in its JSON, with the status as its "code"
// and a message for the player; elsewhere as plain text.
Answer serverError(const std::string& path, int status, const char* text, const char* message) {
  // The REST API's clients read JSON, so there a 404 body carries "code" 404 as well as the HTTP
  // status.
  if (!onRestApi(path)) return Answer::textOf(status, text);
  rt::Object o;
  o.set("code", status);
  o.set("message", message);
  return Answer::jsonOf(rt::Value(std::move(o)), status);
}

}  // namespace

HttpResponse Endpoints::respond(const HttpRequest& request) {
  // The clock is read once, so everything the handler does with call.now uses the same instant,
  // even if the clock is moved meanwhile.
  const Call call{request, Params::fromText(request.rawQuery), clock_.now()};
  // Taken before the route is looked at, so a fault with a status also answers for a path that has
  // no route.
  const std::optional<Fault> fault = switches_.take(request.path);
  HttpResponse response;
  const auto route = routes_.find(request.path);
  if (fault && fault->status != 0) {
    // A status in place of the answer: the request does nothing, as behind a gateway.
    response.status = fault->status;
    response.body = fault->body.value_or(std::string());
  } else if (route == routes_.end()) {
    // This branch and the next skip applyFault() and the fault's body; of a fault without a
    // status, only hold and disconnect still act on them.
    response = serialise(serverError(request.path, 404, "not found", "APIが見つかりません。"));
  } else if (request.method != route->second.method) {
    response = serialise(serverError(request.path, 405, "method not allowed",
                                     "APIの呼び出し方が正しくありません。"));
  } else {
    Answer answer;
    try {
      answer = route->second.handler(*this, call);
    } catch (const std::exception&) {
      // A store that cannot write (a full disk) changed nothing: the call may be sent again.
      answer = serverError(
          request.path, 500, "internal error",
          "サーバーでエラーが発生しました。しばらく時間をおいてからもう一度お試しください。");
    }
    // The handler has finished by now, so what it stored stays stored however the answer is bent.
    // A 500 made above is bent in the same way.
    if (fault) applyFault(*fault, answer);
    response = serialise(answer);
    // Replaces the body alone; the status and content type remain those of the answer.
    if (fault && fault->body) response.body = *fault->body;
  }
  // Waits with the response ready, after any work is done, so a held call delays its answer and
  // not its effects.
  if (fault && fault->hold) switches_.waitWhileHeld();
  // Set last, because the branches above assign response as a whole and would overwrite it.
  if (fault && fault->disconnect) response.disconnect = true;
  return response;
}

}  // namespace server
