// The legacy form client against toffil-server's older transfer scripts: the result object of
// every outcome, one request at a time, a full time-out per request, and callbacks that chain a
// request or destroy the client.
#include "game/system/MyHTTP.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "GameServerFixture.h"
#include "server/Decode.h"

namespace {

using game::MyHTTP;

// The same script in two forms: the client appends this one to its base, while the server's log
// and fault switches use the path with the leading slash.
constexpr const char* kKeyScript = "ikou_ver2/get_savekey.php";
constexpr const char* kKeyPath = "/ikou_ver2/get_savekey.php";

rt::URLVariables keyFields(const std::string& userId = "abcdefghijklmnop") {
  rt::URLVariables f;
  f.set("app_id", "225");
  f.set("zq_user_id", userId);
  return f;
}

// Gives a missing key a visible marker, so a failed comparison tells it apart from a key with an
// empty value.
std::string text(const rt::Object& o, const char* key) {
  const rt::Value* v = o.get(key);
  return v == nullptr ? "<absent>" : v->toString();
}

class MyHTTPTest : public nettest::GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    // The base SetUp only starts the server. The client also needs a running driver, whose virtual
    // clock its time-outs follow.
    startRun();
    client = std::make_unique<MyHTTP>(server->baseUrl());
  }
  void TearDown() override {
    // Replies a test left held are let go first, then the client is destroyed while its run still
    // exists, and only then do the run and the server end.
    server->switches().releaseHeld();
    client.reset();
    GameServerFixture::TearDown();
  }
  // Sends the key request; results land in `results`.
  bool sendKey(const rt::URLVariables& fields = keyFields()) {
    // Returns whether the client accepted the request. The callback captures the fixture and adds
    // one entry per finished request, so the size of results counts outcomes.
    return client->_request(kKeyScript, fields,
                            [this](const rt::Object& r) { results.push_back(r); });
  }
  // Waits in real time until the server has logged n requests of the path.
  void awaitLogged(const char* path, std::size_t n) {
    // Gives up after about two seconds without failing, so a caller that depends on the request
    // has to check for it.
    for (int i = 0; i < 200 && server->requests(path).size() < n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  std::unique_ptr<MyHTTP> client;
  std::vector<rt::Object> results;
};

TEST_F(MyHTTPTest, ACompletedReplyGivesItsVariablesBesideTheStatus) {
  ASSERT_TRUE(sendKey());
  advanceMs(10);
  ASSERT_EQ(results.size(), 1u);
  const rt::Object& r = results[0];
  // Status values seen in these tests are 1 for a completed reply, 8 for a time-out and 9 for an
  // error.
  EXPECT_EQ(r.get("as_stat")->toNumber(), 1);
  EXPECT_EQ(text(r, "http_stat"), "complete");
  EXPECT_EQ(text(r, "res_stat"), "ok");
  EXPECT_EQ(text(r, "savekey").size(), 8u);
  EXPECT_EQ(text(r, "rand_id").size(), 4u);
  // The URL: the host's base, the script, then the anti-cache query.
  EXPECT_EQ(client->url.rfind(server->baseUrl() + "/" + kKeyScript + "?xram=", 0), 0u);
  EXPECT_NE(client->url.find("&xtime="), std::string::npos);
  const auto logged = server->requests(kKeyPath);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].method, "POST");
  // The anti-cache number travels in the query even though the request is a POST; the form fields
  // go in the body.
  const int xram = std::stoi(server::Params::fromText(logged[0].rawQuery).value("xram"));
  EXPECT_GE(xram, 1);
  EXPECT_LE(xram, 10000);
}

TEST_F(MyHTTPTest, EveryReplyShapeEndsInOneResult) {
  struct Case {
    const char* name;
    server::Fault fault;
    int asStat;
    const char* httpStat;
    std::vector<std::pair<const char*, const char*>> vars;
    // Size of the whole result object, including as_stat and http_stat, so a reply without
    // variables has 2.
    std::size_t keys;
  };
  // In "two pairs", %2B decodes to a plus and the bare plus to a space, giving "x+y z", and the
  // line end is dropped. Two variables and two status keys make 4. In "status replaced" the
  // reply's as_stat overwrites the client's own, so the size is 3 and not 4. The error status
  // carries a valid form body, which must not show up in the result.
  const Case cases[] = {
      {"empty", server::Fault::replaceBody(""), 1, "complete", {}, 2},
      {"blank lines", server::Fault::replaceBody(" \r\n \r\n"), 1, "complete", {}, 2},
      {"two pairs",
       server::Fault::replaceBody("a=1&b=x%2By+z\r\n"),
       1,
       "complete",
       {{"a", "1"}, {"b", "x+y z"}},
       4},
      {"status replaced",
       server::Fault::replaceBody("as_stat=5&res_stat=ok"),
       1,
       "complete",
       {{"as_stat", "5"}, {"res_stat", "ok"}},
       3},
      {"not a form",
       server::Fault::replaceBody("<html><body>oops</body></html>"),
       9,
       "error",
       {},
       2},
      {"error status",
       server::Fault::httpStatus(500, std::string("res_stat=ok")),
       9,
       "error",
       {},
       2},
      {"cut off", server::Fault::dropped(), 9, "error", {}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    results.clear();
    // The fault applies to one request, so each case has to use up its own before the next is set.
    server->switches().set(kKeyPath, c.fault, 1);
    ASSERT_TRUE(sendKey());
    advanceMs(10);
    ASSERT_EQ(results.size(), 1u);
    const rt::Object& r = results[0];
    // When the reply brings its own as_stat, the client's value is gone, so that row is checked
    // through vars instead.
    if (c.vars.empty() || std::string(c.vars[0].first) != "as_stat") {
      EXPECT_EQ(r.get("as_stat")->toNumber(), c.asStat);
    }
    EXPECT_EQ(text(r, "http_stat"), c.httpStat);
    for (const auto& [k, v] : c.vars) EXPECT_EQ(text(r, k), v) << k;
    EXPECT_EQ(r.size(), c.keys);
    EXPECT_FALSE(client->isInFlight());
  }
}

TEST_F(MyHTTPTest, NoPeerGivesStatusNine) {
  // The port is read before the server stops, so the client then dials an address where nobody
  // listens any more.
  const int port = server->port();
  server->stop();
  MyHTTP gone("http://127.0.0.1:" + std::to_string(port));
  std::optional<rt::Object> result;
  ASSERT_TRUE(gone._request(kKeyScript, keyFields(), [&](const rt::Object& r) { result = r; }));
  advanceMs(10);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->get("as_stat")->toNumber(), 9);
  EXPECT_EQ(text(*result, "http_stat"), "error");
}

TEST_F(MyHTTPTest, AReplyAfterFiveSecondsIsIgnoredAndASecondRequestIsRefused) {
  // Set before startRun, which copies it into the driver's options. The short real wait lets the
  // virtual clock pass a held reply instead of stalling on it for two seconds.
  httpWaitMs = 50;
  startRun();
  client = std::make_unique<MyHTTP>(server->baseUrl());
  server->switches().set(kKeyPath, server::Fault::held(), 1);
  ASSERT_TRUE(sendKey());
  int secondCalls = 0;
  // A refused request returns false and drops its callback; secondCalls is still 0 at the end.
  EXPECT_FALSE(
      client->_request(kKeyScript, keyFields(), [&](const rt::Object&) { ++secondCalls; }));
  // Stops 10 ms short of the five-second limit; the next 20 ms carry the clock to 5010 ms and
  // across it.
  advanceMs(4990);
  EXPECT_TRUE(results.empty());
  advanceMs(20);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].get("as_stat")->toNumber(), 8);
  EXPECT_EQ(text(results[0], "http_stat"), "timeout");
  EXPECT_EQ(results[0].size(), 2u);
  server->switches().releaseHeld();
  // The released reply arrives in real time, so it is awaited before the clock moves. Otherwise
  // the check for a second result could pass merely because the reply was still on its way.
  awaitLogged(kKeyPath, 1);
  advanceMs(100);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(secondCalls, 0);
}

TEST_F(MyHTTPTest, EachRequestGetsItsOwnFullTimeOut) {
  httpWaitMs = 50;
  startRun();
  client = std::make_unique<MyHTTP>(server->baseUrl());
  ASSERT_TRUE(sendKey());
  advanceMs(10);
  ASSERT_EQ(results.size(), 1u);
  // The second goes out 3 s after the first started and is never answered.
  advanceMs(2990);
  server->switches().set(kKeyPath, server::Fault::held(), 1);
  ASSERT_TRUE(sendKey());
  // The second request started at 3000 ms, so the clock is now at 7990 ms: well past the first
  // request's limit of 5000, but short of the second's own at 8000. The next 20 ms cross that one.
  advanceMs(4990);
  EXPECT_EQ(results.size(), 1u) << "the first request's time-out must not end the second";
  advanceMs(20);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].get("as_stat")->toNumber(), 8);
}

TEST_F(MyHTTPTest, FieldsAreFormEncodedSoPlusAndSlashArriveIntact) {
  // An unescaped plus in a form body would be decoded as a space, and an unescaped equals sign
  // could be mistaken for a separator.
  const std::string id = "ab+/cd==ef+gh/ij";
  ASSERT_TRUE(sendKey(keyFields(id)));
  advanceMs(10);
  const auto logged = server->requests(kKeyPath);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(server::Params::fromText(logged[0].body).value("zq_user_id"), id);
}

TEST_F(MyHTTPTest, ACallbackMayChainTheNextRequestOrDestroyTheClient) {
  std::vector<std::string> seen;
  ASSERT_TRUE(client->_request(kKeyScript, keyFields(), [&](const rt::Object& first) {
    seen.push_back(text(first, "res_stat"));
    // The client is idle again inside its callback.
    EXPECT_TRUE(client->_request(kKeyScript, keyFields(), [&](const rt::Object& second) {
      seen.push_back(text(second, "res_stat"));
      // This destroys the client while its own callback is running, so the client must not touch
      // its members once the callback returns.
      client.reset();
    }));
  }));
  // One step for each request: the second is sent only from inside the first one's callback.
  advanceMs(10);
  advanceMs(10);
  EXPECT_EQ(seen, (std::vector<std::string>{"ok", "ok"}));
  EXPECT_EQ(client, nullptr);
  advanceMs(6000);  // no time-out of a destroyed client fires
}

// A scheme given in the setting is kept as it is. Without one, loopback hosts get http and the
// others https, ports are preserved, and the base ends in a slash because script names are
// appended without one.
TEST(MyHTTPBase, HostsAreReachedOverHttpsExceptASettingsOwnSchemeOrABareLoopbackHost) {
  struct Case {
    const char* domain;
    const char* base;
  };
  const Case cases[] = {
      {"game.example.test", "https://game.example.test/"},
      {"game.example.test:8443", "https://game.example.test:8443/"},
      {"127.0.0.1:8123", "http://127.0.0.1:8123/"},
      {"localhost", "http://localhost/"},
      {"[::1]:9000", "http://[::1]:9000/"},
      {"http://127.0.0.1:8123", "http://127.0.0.1:8123/"},
      {"https://game.example.test", "https://game.example.test/"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyHTTP::baseUrlOf(c.domain), c.base) << c.domain;
}

}  // namespace
