// The maker's service endpoints: review status, ad-unit ids, analytics events, the attribution
// switch, push registration, and the pages shown in web views and the browser.
#include "runtime/text/HtmlText.h"
#include "runtime/value/Json.h"
#include "server/Endpoints.h"
#include "server/Storage.h"

namespace server {

namespace {

// Only the title is escaped here; body goes in as it stands, so a caller passes finished HTML and
// escapes its own text first, as housePage and browserPage do.
std::string page(std::string_view title, std::string_view body) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
         rt::text::escapeHtml(title) + "</title></head>\n<body>" + std::string(body) +
         "</body></html>\n";
}

// The configured title is left raw for page to escape; escaping it here as well would turn an
// ampersand into a visible entity. The link is escaped because it sits inside a quoted attribute.
std::string housePage(const HousePage& p, std::string_view text) {
  return page(p.title, "<a href=\"" + rt::text::escapeHtml(p.link) + "\">" +
                           rt::text::escapeHtml(text) + "</a>");
}

// The query as a JSON object, for the records.
std::string queryJson(const Params& q) {
  rt::Object o;
  for (const auto& [name, value] : q.pairs())
    if (name != "rnd") o.set(name, value);
  return rt::json::stringify(rt::Value(std::move(o)));
}

}  // namespace

Answer Endpoints::reviewStatus(const Call&) {
  // Read as raw text by the client, which compares what follows the name with its version.
  return Answer::textOf(200, "sinsei_v_no=" + switches_.content().reviewVersion);
}

Answer Endpoints::adUnits(const Call&) {
  // With no units configured the answer is still a 200, with an empty body instead of a form.
  const auto units = switches_.content().adUnits;
  if (!units) return Answer::textOf(200, "");
  // Each configured unit goes out twice, under its _ios and its _and name, so both platforms get
  // the same four ids.
  return Answer::formOf({{"max_re_ios", units->rewarded},
                         {"max_in_ios", units->interstitial},
                         {"max_ban_ios", units->banner},
                         {"max_rec_ios", units->mrec},
                         {"max_re_and", units->rewarded},
                         {"max_in_and", units->interstitial},
                         {"max_ban_and", units->banner},
                         {"max_rec_and", units->mrec}});
}

Answer Endpoints::sendEvent(const Call& call) {
  // The prefix only decides whether the event is taken: without one, NG0 goes back before storage
  // is touched. What is recorded is the whole query, apart from rnd.
  if (call.query.value("prefix").empty()) return Answer::formOf({{"result", "NG0"}});
  storage_.transact([&](Transaction& tx) {
    addBudgetedRecord(tx, "event", "", queryJson(call.query), call.now);
  });
  // Reached only once transact has returned; if it throws, no OK1 is sent.
  return Answer::formOf({{"result", "OK1"}});
}

Answer Endpoints::attribution(const Call&) {
  return Answer::textOf(200, switches_.content().attribution);
}

Answer Endpoints::firebaseToken(const Call& call) {
  // This endpoint reports its outcome as a code in a JSON body, 409 for a missing or empty token
  // and 200 after the transaction, where sendEvent and apnRegister answer with a form.
  if (call.query.value("token").empty())
    return Answer::jsonOf(rt::Value(rt::Object{{"code", 409}}));
  storage_.transact([&](Transaction& tx) {
    addBudgetedRecord(tx, "push_token", "", queryJson(call.query), call.now);
  });
  return Answer::jsonOf(rt::Value(rt::Object{{"code", 200}}));
}

Answer Endpoints::apnRegister(const Call& call) {
  // Same flow as sendEvent, with registration_id as the required field and a record kind of its
  // own.
  if (call.query.value("registration_id").empty()) return Answer::formOf({{"result", "NG0"}});
  storage_.transact([&](Transaction& tx) {
    addBudgetedRecord(tx, "apn_token", "", queryJson(call.query), call.now);
  });
  return Answer::formOf({{"result", "OK1"}});
}

Answer Endpoints::fullScreenAd(const Call&) {
  return Answer::html(housePage(switches_.content().fullScreenAd, "トフィルーで遊ぼう！"));
}

Answer Endpoints::appWall(const Call&) {
  return Answer::html(housePage(switches_.content().appWall, "おすすめアプリ"));
}

Answer Endpoints::browserPage(const Call& call) {
  const std::string& path = call.request.path;
  // Three paths have a title of their own and every other path falls through to the last one, so a
  // new route to this handler shows that title until it gets a branch here.
  const char* title = path == "/api_v1/review.php"     ? "ストアのレビュー"
                      : path == "/zq-friend"           ? "公式アカウント"
                      : path == "/api_v1/toiawase.php" ? "お問い合わせ"
                                                       : "プライバシーポリシー";
  return Answer::html(page(title, "<p>" + rt::text::escapeHtml(title) + "</p>"));
}

}  // namespace server
