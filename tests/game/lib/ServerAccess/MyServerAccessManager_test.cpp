// The game's REST client against toffil-server: the request text (common query, "rnd",
// header order, "Bearer null", fresh idempotency keys), result codes, replies without members
// or with malformed ones, a second jewel change or draw while one runs, the save transfer, and
// secrets kept out of logs, plain-http peers and the jewel change's save export.
#include "game/lib/ServerAccess/MyServerAccessManager.h"

#include <gtest/gtest.h>

#include <regex>

#include "game/lib/ServerAccess/AppUpdateStatus.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "game/lib/ServerAccess/MyApiResult.h"
#include "runtime/value/Json.h"
#include "tests/support/GameServerFixture.h"

namespace {

using game::ApiRequestInfo;
using game::MyApiResult;
using game::MyServerAccessManager;

constexpr const char* kLogin = "/api/v1/user/login";
constexpr const char* kDia = "/api/v1/user/dia";
constexpr const char* kGacha = "/api/v1/user/gacha";
constexpr const char* kList = "/api/v1/message/list";
constexpr const char* kPassword = "/api/v1/save/password";
constexpr const char* kDownload = "/api/v1/save/download";
constexpr const char* kLaunch = "/api_v1/app_launch.php";

// One entry is one callback. A success leaves status 0 and no body or url, so a failure's own
// values, such as the -1 of a refused call, can't be mistaken for defaults.
struct Outcome {
  std::string kind;
  std::string result;
  std::int32_t status = 0;
  std::optional<std::string> body;
  std::optional<std::string> url;
};

// Keeps the three headers the client sets itself and drops what the transport adds, so a
// comparison with an exact list stays stable.
std::vector<std::string> headerNames(const server::LoggedRequest& r) {
  std::vector<std::string> names;
  for (const auto& h : r.headers)
    if (h.name == "Authorization" || h.name == "Api-Key" || h.name == "Idempotency-Key")
      names.push_back(h.name);
  return names;
}

// A missing header reads as the text "(none)", which differs from a header sent empty. The first
// match wins if a name is repeated.
std::string headerValue(const server::LoggedRequest& r, const std::string& name) {
  for (const auto& h : r.headers)
    if (h.name == name) return h.value;
  return "(none)";
}

std::vector<std::string> queryNames(const server::LoggedRequest& r) {
  std::vector<std::string> names;
  for (const auto& [k, v] : toffil_test::queryPairs(r.rawQuery)) names.push_back(k);
  return names;
}

// Takes the value from the split pairs, so an escaped text is compared as typed; the escaping
// itself has to be checked on rawQuery.
std::string queryValue(const server::LoggedRequest& r, const std::string& name) {
  for (const auto& [k, v] : toffil_test::queryPairs(r.rawQuery))
    if (k == name) return v;
  return "(none)";
}

class MyServerAccessManagerTest : public toffil_test::GameServerFixture {
 protected:
  // The manager is built last, once the address and key are in place. A test that changes the
  // address afterwards drops this manager and builds a new one.
  void SetUp() override {
    GameServerFixture::SetUp();
    startClientRun();
    main->apiServer = srv->baseUrl();
    main->apiKey = toffil_test::kApiKey;
    sam = std::make_unique<MyServerAccessManager>();
  }
  // The manager goes first, while the server, the driver and the outcome list its callbacks write
  // to still exist. The list is declared after the manager, so plain member destruction would
  // remove it too early.
  void TearDown() override {
    sam.reset();
    GameServerFixture::TearDown();
  }

  MyServerAccessManager::SuccessCallback onSuccess() {
    return [this](const std::string& r) {
      outcomes.push_back({"success", r, 0, std::nullopt, std::nullopt});
    };
  }
  MyServerAccessManager::FailureCallback onFailure() {
    return [this](const std::string& r, const ApiRequestInfo& info) {
      outcomes.push_back({"failure", r, info.responseCode, info.responseData, info.url});
    };
  }
  // Logging in takes two requests, the launch and then the login, hence two pumps. The list is
  // cleared on both sides, so a test sees just its own outcomes afterwards. A failed ASSERT here
  // leaves this helper, not the calling test.
  void login() {
    outcomes.clear();
    sam->login(onSuccess(), onFailure());
    pump();
    pump();
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_EQ(outcomes[0].kind, "success") << outcomes[0].result;
    outcomes.clear();
  }

  std::unique_ptr<MyServerAccessManager> sam;
  std::vector<Outcome> outcomes;
};

TEST_F(MyServerAccessManagerTest, RequestTextCarriesTheCommonQueryAndHeadersInOrder) {
  // Before any login: "Bearer null", and the text null for an unknown user.
  sam->downloadApiRequest("ab&c=1234", "ABCDEFGHIJKL", false, onSuccess(), onFailure());
  pump();
  // at(0) throws when nothing was logged, so a request that was not sent fails the test instead of
  // reading past the end.
  auto pw = logged(kDownload).at(0);
  EXPECT_EQ(pw.method, "GET");
  EXPECT_EQ(queryNames(pw), (std::vector<std::string>{"app_id", "app_ver", "os", "zq_user_id",
                                                      "password", "backup_id", "rnd"}));
  EXPECT_EQ(queryValue(pw, "app_id"), "225");
  EXPECT_EQ(queryValue(pw, "os"), "other");
  EXPECT_EQ(queryValue(pw, "zq_user_id"), "null");
  EXPECT_EQ(queryValue(pw, "password"), "ab&c=1234");  // percent-encoded on the wire
  // The raw text shows the escaping: & becomes %26 and = becomes %3D. Unescaped, the password
  // would break apart into "ab" and a separate parameter c with the value 1234.
  EXPECT_NE(pw.rawQuery.find("password=ab%26c%3D1234&backup_id="), std::string::npos)
      << pw.rawQuery;
  // One to three digits, so a value from 0 to 999.
  EXPECT_TRUE(std::regex_match(queryValue(pw, "rnd"), std::regex(R"(\d{1,3})")));
  // The peer's log sorts header names, so the order is read from the request as built.
  EXPECT_EQ(headerNames(pw),
            (std::vector<std::string>{"Api-Key", "Authorization", "Idempotency-Key"}));
  std::vector<std::string> order;
  for (const auto& h : sam->restHeaders(true)) order.push_back(h.name);
  EXPECT_EQ(order, (std::vector<std::string>{"Authorization", "Api-Key", "Idempotency-Key"}));
  // With false the list shrinks to one header. The login logged below shows the same case on the
  // wire: it carries the Api-Key and neither a token nor an idempotency key.
  EXPECT_EQ(sam->restHeaders(false).size(), 1u);
  EXPECT_EQ(headerValue(pw, "Authorization"), "Bearer null");
  EXPECT_EQ(headerValue(pw, "Api-Key"), toffil_test::kApiKey);

  outcomes.clear();
  login();
  const auto in = logged(kLogin).at(0);
  EXPECT_EQ(in.method, "GET");
  EXPECT_EQ(headerNames(in), (std::vector<std::string>{"Api-Key"}));
  EXPECT_EQ(queryNames(in),
            (std::vector<std::string>{"app_id", "app_ver", "os", "zq_user_id", "rnd"}));
  EXPECT_EQ(queryValue(in, "zq_user_id"), *sam->userId());

  // Each change is pumped to its end before the next starts; a second one begun while the first
  // runs would be answered busy and not reach the server.
  sam->diaApiRequest(game::DiaMaster::DIA_REWARD, false, onSuccess(), onFailure());
  pump();
  sam->diaApiRequest(game::DiaMaster::DIA_REWARD, false, onSuccess(), onFailure());
  pump();
  const auto dias = logged(kDia);
  ASSERT_EQ(dias.size(), 2u);
  EXPECT_EQ(queryNames(dias[0]), (std::vector<std::string>{"app_id", "app_ver", "os", "zq_user_id",
                                                           "dia_num", "dia_id", "news_id", "rnd"}));
  EXPECT_EQ(queryValue(dias[0], "dia_num"), "50");
  EXPECT_EQ(queryValue(dias[0], "dia_id"), "100");
  EXPECT_EQ(queryValue(dias[0], "news_id"), "0");
  EXPECT_NE(headerValue(dias[0], "Authorization"), "Bearer null");
  // The fixed 4 opening the third group and the 8, 9, a or b opening the fourth are the version
  // and variant marks of a random UUID.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(headerValue(dias[0], "Idempotency-Key"), uuid));
  EXPECT_NE(headerValue(dias[0], "Idempotency-Key"), headerValue(dias[1], "Idempotency-Key"));
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[1].kind, "success");
  // The account starts with 3000 and both rewards of 50 are paid, giving 3100. The two requests
  // are alike apart from their keys and "rnd", so this also shows that a fresh key makes the
  // second one count.
  EXPECT_EQ(sam->userInfo().diaFree, 3000 + 50 + 50);

  sam->gachaApiRequest(game::DiaMaster::GACHA_10_2, 7, true,
                       rt::Value(rt::Array{rt::Value::null()}), false, onSuccess(), onFailure());
  pump();
  const auto draw = logged(kGacha).at(0);
  // The jewel amount comes from the code alone, while the id 7 and the array are handed in by the
  // caller; the array becomes the request body unchanged, null included.
  EXPECT_EQ(queryValue(draw, "dia_num"), "1500");
  EXPECT_EQ(queryValue(draw, "gacha_count_type"), "multi");
  EXPECT_EQ(queryValue(draw, "gacha_id"), "7");
  EXPECT_EQ(draw.body, "[null]");
}

TEST_F(MyServerAccessManagerTest, CodeNamesTheResultAndFailuresKeepTheReply) {
  login();
  struct Case {
    server::Fault fault;
    const char* result;
  };
  // The code must be a JSON number: 200 succeeds while the text "200" falls to the general error,
  // as does the unlisted 5000. Text that doesn't parse, an empty body and an array at the top
  // level are invalid replies, and an HTTP 500 counts as a network error.
  const Case cases[] = {
      {server::Fault::jsonCode(rt::Value(200)), MyApiResult::SUCCESS},
      {server::Fault::jsonCode(rt::Value("200")), MyApiResult::OTHER_ERROR},
      {server::Fault::jsonCode(rt::Value(201)), MyApiResult::LOCK_ERROR},
      {server::Fault::jsonCode(rt::Value(1400)), MyApiResult::USER_NOT_FOUND},
      {server::Fault::jsonCode(rt::Value(5000)), MyApiResult::OTHER_ERROR},
      {server::Fault::replaceBody("<html>busy</html>"), MyApiResult::INVALID_RESPONSE},
      {server::Fault::replaceBody(""), MyApiResult::INVALID_RESPONSE},
      {server::Fault::replaceBody("[200]"), MyApiResult::INVALID_RESPONSE},
      {server::Fault::maintenance(), MyApiResult::MAINTENANCE},
      {server::Fault::httpStatus(500), MyApiResult::NETWORK_ERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    outcomes.clear();
    // The count of 1 uses the fault up after one reply. A hidden retry would therefore meet a
    // healthy server and turn the expected failure into a success.
    srv->switches().set(kList, c.fault, 1);
    sam->newsApiRequest(true, onSuccess(), onFailure());
    pump();
    ASSERT_EQ(outcomes.size(), 1u);  // one attempt, no retry
    EXPECT_EQ(outcomes[0].result, c.result);
    EXPECT_FALSE(sam->isErrorPopShown());  // the caller chooses the dialog
  }
  srv->switches().set(kList, server::Fault::jsonCode(rt::Value(1400)), 1);
  outcomes.clear();
  sam->newsApiRequest(true, onSuccess(), onFailure());
  pump();
  // The failure record keeps the reply text, so a caller can still read the number 1400 that the
  // result name has replaced.
  ASSERT_TRUE(outcomes.at(0).body.has_value());
  EXPECT_EQ(rt::json::parse(*outcomes[0].body).object().get("code")->asNumber(), 1400);
  EXPECT_EQ(MyApiResult::convertShortCode("user_not_found"), "UNF");
  EXPECT_EQ(MyApiResult::convertShortCode("lock_error"), "LCK");
  EXPECT_EQ(MyApiResult::convertShortCode("network_error"), "NET");
  // A name without a short code gets a placeholder instead of an error.
  EXPECT_EQ(MyApiResult::convertShortCode("nope"), "???");
}

TEST_F(MyServerAccessManagerTest, RepliesWithoutMembersResetWhatTheyWouldHaveFilled) {
  login();
  // These starting values differ from the reset ones in the balance and the series list, so the
  // zeros and the empty list below can come just from the replies.
  EXPECT_EQ(sam->appUpdateStatus(), std::string(game::AppUpdateStatus::NONE));
  EXPECT_EQ(sam->userInfo().diaFree, 3000);
  EXPECT_FALSE(sam->gachaInfoList().empty());

  // A jewel reply that lacks user_info still succeeds, but both balances fall to 0 instead of
  // keeping their last values. The save download behaves differently and keeps them.
  srv->switches().set(kDia, server::Fault::withoutMember("data.user_info"), 1);
  sam->diaApiRequest(game::DiaMaster::DIA_REWARD, false, onSuccess(), onFailure());
  pump();
  EXPECT_EQ(sam->userInfo().diaFree, 0);
  EXPECT_EQ(sam->userInfo().dia, 0);

  // The server now offers "later", but the next reply loses its whole data member. The status NONE
  // below is thus the client's default and not something the server sent.
  srv->switches().editContent([](server::Content& c) { c.update = "later"; });
  srv->switches().set(kLogin, server::Fault::withoutMember("data"), 1);
  login();
  EXPECT_EQ(sam->appUpdateStatus(), std::string(game::AppUpdateStatus::NONE));
  EXPECT_EQ(sam->userInfo().diaFree, 0);
  EXPECT_TRUE(sam->gachaInfoList().empty());

  // Loose numbers are accepted: 12.7 is cut to 12, and the text "3" is read as 3. A text that is
  // no number makes the whole reply invalid, as the next test shows.
  srv->switches().set(kDia,
                      server::Fault::replaceBody(
                          R"({"code":200,"data":{"user_info":{"dia":12.7,"dia_free":"3"}}})"),
                      1);
  sam->diaApiRequest(game::DiaMaster::DIA_REWARD, false, onSuccess(), onFailure());
  pump();
  EXPECT_EQ(sam->userInfo().dia, 12);
  EXPECT_EQ(sam->userInfo().diaFree, 3);
}

TEST_F(MyServerAccessManagerTest, MalformedReplyEndsInvalidAndKeepsTheRecords) {
  // The good login leaves the status at OPTIONAL, which differs both from the reset value NONE and
  // from the "required" in the bad replies. Either a reset or a partial write would show.
  srv->switches().editContent([](server::Content& c) { c.update = "optional"; });
  login();
  const auto before = sam->userInfo();
  const auto series = sam->gachaInfoList().size();
  // Valid members sit beside the broken one: the first four replies carry a new token and the
  // first three a new update status. If the client stored members as it met them, these would slip
  // in before the error. 1e12 is a proper number but doesn't fit 32 bits; the last two break the
  // token and data themselves.
  const char* bodies[] = {
      R"({"code":200,"accessToken":"other","data":{"update":"required","user_info":{"dia":"lots"}}})",
      R"({"code":200,"accessToken":"other","data":{"update":"required","user_info":"x"}})",
      R"({"code":200,"accessToken":"other","data":{"update":"required","gacha_info":[1]}})",
      R"({"code":200,"accessToken":"other","data":{"user_info":{"dia":1e12}}})",
      R"({"code":200,"accessToken":7})",
      R"({"code":200,"data":"none"})",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    outcomes.clear();
    srv->switches().set(kLogin, server::Fault::replaceBody(body), 1);
    sam->login(onSuccess(), onFailure());
    pump();
    pump();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, MyApiResult::INVALID_RESPONSE);
    EXPECT_EQ(sam->appUpdateStatus(), std::string(game::AppUpdateStatus::OPTIONAL));
    // The balance and the series count are compared with the last good login, so a refused reply
    // may neither overwrite the records nor empty them.
    EXPECT_EQ(sam->userInfo().diaFree, before.diaFree);
    EXPECT_EQ(sam->gachaInfoList().size(), series);
  }
  EXPECT_TRUE(traced("loginApiProcess() @ エラー発生。"));
  // The token of the last good login still works.
  outcomes.clear();
  sam->newsApiRequest(false, onSuccess(), onFailure());
  pump();
  EXPECT_EQ(outcomes.at(0).result, MyApiResult::SUCCESS);
}

TEST_F(MyServerAccessManagerTest, SecondJewelChangeOrDrawIsAnsweredBusyInTheNextTick) {
  login();
  // Held replies keep the first three calls running, which is the state the second round of calls
  // has to meet.
  srv->switches().set(kDia, server::Fault::held(), 1);
  srv->switches().set(kGacha, server::Fault::held(), 1);
  srv->switches().set(kList, server::Fault::held(), 1);
  sam->diaApiRequest(game::DiaMaster::DIA_REWARD, false, onSuccess(), onFailure());
  sam->gachaApiRequest(game::DiaMaster::GACHA_1, 1, false, rt::Value::null(), false, onSuccess(),
                       onFailure());
  sam->newsApiRequest(false, onSuccess(), onFailure());
  driver->advanceMs(1);
  sam->diaApiRequest(game::DiaMaster::DIA_REWARD, false, onSuccess(), onFailure());
  sam->gachaApiRequest(game::DiaMaster::GACHA_1, 1, false, rt::Value::null(), false, onSuccess(),
                       onFailure());
  sam->newsApiRequest(false, onSuccess(), onFailure());
  EXPECT_TRUE(outcomes.empty());  // never inside the call
  driver->advanceMs(1);
  // Two outcomes for three repeated calls: the jewel change and the draw report busy, while the
  // repeated news fetch is dropped without a callback.
  ASSERT_EQ(outcomes.size(), 2u);
  for (const auto& o : outcomes) {
    EXPECT_EQ(o.kind, "failure");
    EXPECT_EQ(o.result, MyApiResult::BUSY);
    // No HTTP exchange took place for a refused call, so its status is -1 and not a server code.
    EXPECT_EQ(o.status, -1);
  }
  srv->switches().releaseHeld();
  rt::net::pumpUntilIdle(3000);
  pump();
  // The three first calls answer; the refused news fetch never does.
  EXPECT_EQ(outcomes.size(), 5u);
  // One logged change proves that the busy call was stopped in the client and not by the server.
  EXPECT_EQ(count(kDia), 1u);
}

// The order matters: setting the password yields the backup id, the upload stores the save, and
// the other client needs both the password and that id to fetch it.
TEST_F(MyServerAccessManagerTest, TransferMovesTheSaveAndTheAccountIdInMemory) {
  login();
  // Copied out, because the manager that holds the id is destroyed before the comparison.
  const std::string oldId = *sam->userId();
  sam->passwordApiRequest("pass1234", true, onSuccess(), onFailure());
  pump();
  ASSERT_TRUE(sam->backupId().has_value());
  const std::string backupId = *sam->backupId();
  // The member name isFinishedReview doubles as a marker: the log is searched for it at the end to
  // show that the save's text was not written there.
  const std::string save = R"({"coin":5,"isFinishedReview":1})";
  sam->uploadApiRequest(save, true, onSuccess(), onFailure());
  pump();

  // Another device: a new client with a new store and another account.
  sam.reset();
  // The new store is put in place between dropping the old manager and building the next, so the
  // second client starts without the first one's stored data and logs in as another account.
  main->so = std::make_shared<game::BaseSharedObject>();
  sam = std::make_unique<MyServerAccessManager>();
  login();
  ASSERT_NE(*sam->userId(), oldId);
  // With user_info removed from the download reply, the balance check below can tell a kept value
  // from a reset one.
  srv->switches().set(kDownload, server::Fault::withoutMember("data.user_info"), 1);
  sam->downloadApiRequest("pass1234", backupId, true, onSuccess(), onFailure());
  pump();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, "success");
  EXPECT_EQ(sam->saveData(), save);
  EXPECT_EQ(sam->userId(), oldId);           // in memory
  EXPECT_EQ(sam->userInfo().diaFree, 3000);  // kept without user_info
  // Read from the request as sent, since the manager's own id has already changed to the old
  // account's by now.
  const std::string newId = queryValue(logged(kDownload).at(0), "zq_user_id");
  sam->lockApiRequest(backupId, true, onSuccess(), onFailure());
  pump();
  EXPECT_EQ(outcomes.back().kind, "success");
  // The lock still carries the query the download built, with this device's id then.
  EXPECT_EQ(queryValue(logged("/api/v1/save/lock").at(0), "zq_user_id"), newId);
  EXPECT_NE(newId, oldId);

  // Nothing secret reached a log line: not the password, the token or the key, nor the save.
  const std::string log = allTrace();
  EXPECT_EQ(log.find("pass1234"), std::string::npos);
  EXPECT_EQ(log.find(toffil_test::kApiKey), std::string::npos);
  EXPECT_EQ(log.find("isFinishedReview"), std::string::npos);
  // The masked token has to be present. Without this check the searches above would also pass on
  // an empty log.
  EXPECT_NE(log.find("\"accessToken\":\"***\""), std::string::npos);
  // Nor the record a failure hands to its caller.
  sam->downloadApiRequest("wrong999", backupId, true, onSuccess(), onFailure());
  pump();
  ASSERT_EQ(outcomes.back().kind, "failure");
  ASSERT_TRUE(outcomes.back().url.has_value());
  EXPECT_EQ(outcomes.back().url->find("wrong999"), std::string::npos);
  EXPECT_NE(outcomes.back().url->find("password=***"), std::string::npos) << *outcomes.back().url;
}

// Setting the password and uploading act on the account's backup: without a token the client
// logs in first (the launch, then the login) and sends them with the new token, for the
// launched user; a login that fails ends them with its result, and nothing is sent.
TEST_F(MyServerAccessManagerTest, PasswordAndUploadWithoutATokenLogInFirst) {
  // Set without a count, this fault lasts until it is cleared, so the launch fails on each of its
  // attempts.
  srv->switches().set(kLaunch, server::Fault::maintenance());
  sam->passwordApiRequest("pass1234", true, onSuccess(), onFailure());
  // The launch is tried three times, 10000 ms apart. Each round delivers one answer and then moves
  // the clock to the next attempt.
  for (int i = 0; i < 3; ++i) {
    pump();
    driver->advanceMs(10000);
  }
  pump();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, "failure");
  EXPECT_EQ(outcomes[0].result, MyApiResult::MAINTENANCE);
  EXPECT_EQ(count(kPassword), 0u);
  EXPECT_TRUE(traced("appLaunchApiRequestFailed()"));
  srv->switches().clear(kLaunch);

  outcomes.clear();
  // Here the launch succeeds and the login fails, once. It isn't retried, so two pumps are enough.
  srv->switches().set(kLogin, server::Fault::httpStatus(500, ""), 1);
  sam->uploadApiRequest(R"({"coin":5})", true, onSuccess(), onFailure());
  pump();
  pump();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, MyApiResult::NETWORK_ERROR);
  // The 500 belongs to the login, yet it reaches the upload's callback: the waiting call ends with
  // the status of the step that failed.
  EXPECT_EQ(outcomes[0].status, 500);
  EXPECT_EQ(count("/api/v1/save/upload"), 0u);

  outcomes.clear();
  sam->passwordApiRequest("pass1234", true, onSuccess(), onFailure());
  // Three pumps for three requests in a row: the launch, the login and the password itself.
  pump();
  pump();
  pump();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, "success") << outcomes[0].result;
  ASSERT_EQ(count(kPassword), 1u);
  const auto pw = logged(kPassword).at(0);
  const std::string userId = *sam->userId();
  // The query has to be built after the login. Built when the call was made, it would still carry
  // the text null as the user.
  EXPECT_EQ(queryValue(pw, "zq_user_id"), userId);
  EXPECT_NE(headerValue(pw, "Authorization"), "Bearer null");
  EXPECT_TRUE(sam->backupId().has_value());
  // With the token held, the upload goes at once, for the same user.
  const std::size_t logins = count(kLogin);
  sam->uploadApiRequest(R"({"coin":5})", true, onSuccess(), onFailure());
  pump();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[1].kind, "success") << outcomes[1].result;
  // Compared with an earlier count instead of a fixed number, since the failed login above was
  // logged as well.
  EXPECT_EQ(count(kLogin), logins);
  EXPECT_EQ(queryValue(logged("/api/v1/save/upload").at(0), "zq_user_id"), userId);
}

TEST_F(MyServerAccessManagerTest, TransferPasswordNeverTravelsOverPlainHttpOffThisMachine) {
  // https passes for a named host, and plain http passes for this machine, with or without a port.
  EXPECT_TRUE(MyServerAccessManager::isSecureForSecrets("https://api.example.jp/x"));
  EXPECT_TRUE(MyServerAccessManager::isSecureForSecrets("http://127.0.0.1:8123/x"));
  EXPECT_TRUE(MyServerAccessManager::isSecureForSecrets("http://localhost/x"));
  // This host merely begins with the loopback address. A check by prefix would accept it and send
  // the password to another machine.
  EXPECT_FALSE(MyServerAccessManager::isSecureForSecrets("http://127.0.0.1.example.jp/x"));
  EXPECT_FALSE(MyServerAccessManager::isSecureForSecrets("http://192.0.2.10/x"));

  sam.reset();
  main->apiServer = "http://192.0.2.10";  // refused before any connection
  sam = std::make_unique<MyServerAccessManager>();
  sam->passwordApiRequest("pass1234", false, onSuccess(), onFailure());
  sam->downloadApiRequest("pass1234", "ABC", false, onSuccess(), onFailure());
  // The refusal is decided without a connection but still arrives through a later tick, so a
  // caller is not called back from inside its own call.
  EXPECT_TRUE(outcomes.empty());
  pump();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].result, MyApiResult::NETWORK_ERROR);
  // A refused call must also give up its running mark; left set, it would make the client believe
  // a password request is still under way.
  EXPECT_FALSE(sam->isRunning("save_password"));
}

TEST_F(MyServerAccessManagerTest, JewelChangeCarriesTheSaveWithoutSecrets) {
  login();
  // An ordinary value and two secret ones: the first must reach the server, and the other two are
  // removed by name, even where the password's value is just a number.
  main->so->data.set("coin", rt::Value(99));
  main->so->data.set("System.FCMToken", rt::Value("device-push-token"));
  main->so->data.set("password", rt::Value(1));
  sam->diaApiRequest(game::DiaMaster::CHALLENGE_TRAINING, false, onSuccess(), onFailure());
  pump();
  const auto body = rt::json::parse(logged(kDia).at(0).body);
  ASSERT_TRUE(body.isObject());
  EXPECT_EQ(body.object().get("coin")->toNumber(), 99);
  EXPECT_FALSE(body.object().has("System.FCMToken"));
  EXPECT_FALSE(body.object().has("password"));
  // The secrets are left out of the exported text, not deleted from the store, so the game keeps
  // its push token after a jewel change.
  EXPECT_EQ(main->so->data.get("System.FCMToken")->asString(), "device-push-token");  // kept
}

TEST_F(MyServerAccessManagerTest, LoginChainEndsWithTheLaunchFailureAfterItsRetries) {
  srv->switches().set(kLaunch, server::Fault::maintenance());
  sam->login(onSuccess(), onFailure());
  pump();
  driver->advanceMs(10000);
  pump();
  // Two attempts have failed by now, at 0 and 10000 ms, and the caller has heard nothing. The
  // third, at 20000 ms, ends the chain.
  EXPECT_TRUE(outcomes.empty());
  driver->advanceMs(10000);
  pump();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, MyApiResult::MAINTENANCE);
  EXPECT_EQ(count(kLaunch), 3u);
  // The login depends on the launch, so its request is not sent once the launch has given up.
  EXPECT_EQ(count(kLogin), 0u);
  EXPECT_TRUE(traced("appLaunchApiRequestFailed()"));
}

TEST_F(MyServerAccessManagerTest, InquiryDescribesTheDevice) {
  login();
  // The category travels in the query and the message in the JSON body, which keeps the Japanese
  // text out of the url.
  sam->inquiryApiRequest(3, "動きません", true, onSuccess(), onFailure());
  pump();
  ASSERT_EQ(outcomes.at(0).kind, "success");
  const auto sent = logged("/api/v1/message/inquiry").at(0);
  EXPECT_EQ(queryValue(sent, "category"), "3");
  const auto body = rt::json::parse(sent.body);
  EXPECT_EQ(body.object().keys(), (std::vector<std::string>{"message", "device_info"}));
  EXPECT_EQ(body.object().get("message")->asString(), "動きません");
  // The version may be empty and the device is the literal text null, but the system must be
  // named. Memory is two numbers with optional thousands commas, such as 1,024/2,048.
  EXPECT_TRUE(std::regex_match(body.object().get("device_info")->asString(),
                               std::regex(R"(AppVer:[^;]*; Device:null; OS:[^;]+; )"
                                          R"(Memory:[0-9][0-9,]*/[0-9][0-9,]*)")))
      << body.object().get("device_info")->asString();
}

}  // namespace
