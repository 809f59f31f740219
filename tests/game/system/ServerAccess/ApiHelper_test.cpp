// The services' HTTP request object against a loopback peer: the anti-cache parameter, retry
// counts and delays, time-outs, aborts, resends, the last-request record and its masking, and
// handlers that abort, resend, dispose or destroy the object.
#include "game/system/ServerAccess/ApiHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <regex>
#include <thread>

#include "TestServers.h"
#include "runtime/app/Date.h"
#include "runtime/app/Trace.h"
#include "runtime/display/Sprite.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

using game::ApiHelper;

rt::HeadlessDriver::Options driverOptions() {
  rt::HeadlessDriver::Options o;
  // One frame lasts 50 ms, while advanceMs can move the clock in finer steps.
  o.fps = 20;
  // A peer that keeps silent longer than this is left pending and the virtual clock moves on.
  o.httpWaitMs = 300;
  return o;
}

class ApiHelperTest : public ::testing::Test {
 protected:
  // The routes are registered before the server starts. Their handlers run on the peer's threads,
  // so what they share with the test goes through the mutex or an atomic; slowMs is set before the
  // request that reads it.
  void SetUp() override {
    rt::setTraceToStdout(false);
    driver.boot<rt::Sprite>();
    auto& s = server.server();
    s.Get("/ok", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("pong", "text/plain");
    });
    s.Get("/fail", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.status = 500;
      res.set_content("{\"error\":\"down\"}", "application/json");
    });
    // Fails until `failuresLeft` is used up, then answers.
    s.Get("/flaky", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      // fetch_sub returns the count before the subtraction, so a start value of 3 gives three 503
      // replies and then the body. Further requests push the count below zero and are answered as
      // well.
      if (failuresLeft.fetch_sub(1) > 0) {
        res.status = 503;
        return;
      }
      res.set_content("back", "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      // Real time, not the driver's virtual clock. It is longer than httpWaitMs, so the driver
      // leaves the request pending and moves on.
      std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
      res.set_content("late", "text/plain");
    });
    s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content(req.body, "text/plain");
    });
    server.start();
  }
  void TearDown() override {
    // Lets transfers still under way, such as a delayed reply, come to an end before their peer is
    // stopped; the limit of 3000 ms is longer than the default delay of /slow.
    rt::net::pumpUntilIdle(3000);
    server.stop();
  }

  void record(const httplib::Request& req) {
    std::lock_guard<std::mutex> lock(mutex);
    std::string target = req.path;
    if (!req.params.empty()) {
      // The raw query as sent, rebuilt in the order the peer parsed it.
      std::string q;
      for (const auto& [k, v] : req.params) q += (q.empty() ? "" : "&") + k + "=" + v;
      target += "?" + q;
    }
    targets.push_back(target);
  }
  // Returns a copy made under the lock, so a test can go through it while the peer records further
  // requests.
  std::vector<std::string> seen() {
    std::lock_guard<std::mutex> lock(mutex);
    return targets;
  }
  std::size_t requests() { return seen().size(); }

  // Attaches recording handlers.
  void watch(ApiHelper& api) {
    api.successHandler = [this](const std::string& body) { successes.push_back(body); };
    api.errorHandler = [this](const std::string& d, std::int32_t status, std::int32_t count) {
      // Taken from the same clock the driver advances, so the retry test can measure the delay
      // from the failure itself.
      lastFailAt = rt::Date::now().getTime();
      errors.push_back({d, status, count});
    };
  }

  struct Failure {
    std::string description;
    std::int32_t status;
    std::int32_t count;
  };

  rt::HeadlessDriver driver{driverOptions()};
  nettest::HttpServer server;
  std::mutex mutex;
  std::vector<std::string> targets;
  std::atomic<int> failuresLeft{0};
  int slowMs = 1500;
  std::vector<std::string> successes;
  std::vector<Failure> errors;
  double lastFailAt = 0;
};

// The parameter is joined with ? when the path has no query and with & when it has one. With the
// switch off the address goes out unchanged.
TEST_F(ApiHelperTest, AntiCacheParameterFollowsTheQueryAndTheSwitch) {
  struct Case {
    std::string path;
    bool addRnd;
    std::string pattern;
  };
  const Case cases[] = {
      {"/ok", true, R"(/ok\?rnd=(\d{1,3}))"},
      {"/ok?a=1", true, R"(/ok\?a=1&rnd=(\d{1,3}))"},
      {"/ok?a=1", false, R"(/ok\?a=1)"},
      {"/ok", false, R"(/ok)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + (c.addRnd ? " rnd" : " plain"));
    targets.clear();
    ApiHelper api;
    watch(api);
    api.setUrl(server.url(c.path), false, 10, 10, c.addRnd);
    api.sendRequest();
    // Two short steps are enough for the request to go out and the reply to reach the handler; the
    // object is destroyed at the end of each pass, so the success has to arrive within it.
    driver.advanceMs(1);
    driver.advanceMs(1);
    ASSERT_EQ(requests(), 1u);
    std::smatch m;
    const std::string got = seen()[0];
    EXPECT_TRUE(std::regex_match(got, m, std::regex(c.pattern))) << got;
    if (m.size() > 1) {
      EXPECT_LE(std::stoi(m[1]), 999);
    }
    // The record keeps the URL as it was sent.
    EXPECT_EQ(api.getLastRequestInfo().url.value_or("").substr(server.url("").size()), got);
  }
  EXPECT_EQ(successes.size(), 4u);
}

TEST_F(ApiHelperTest, FailuresRetryAfterTheDelayWithRisingCountsUntilASuccess) {
  failuresLeft = 3;
  ApiHelper api;
  watch(api);
  // After the address come the retry switch, the time-out and the retry delay, both in seconds:
  // here retries are on, with 10 s and 2 s.
  api.setUrl(server.url("/flaky"), true, 10, 2);
  api.sendRequest();
  driver.advanceMs(1);
  driver.advanceMs(1);
  ASSERT_EQ(errors.size(), 1u);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_TRUE(api.isWaitingRetry());
    // Nothing goes out before the delay has passed since the failure.
    driver.advanceMs(lastFailAt + 1990 - rt::Date::now().getTime());
    EXPECT_EQ(requests(), static_cast<std::size_t>(round));
    driver.advanceMs(20);
    EXPECT_EQ(requests(), static_cast<std::size_t>(round + 1));
  }
  ASSERT_EQ(errors.size(), 3u);
  // The count is the number of retries made before the failure, so the first attempt reports 0 and
  // the third 2. The fourth request succeeds and resets the count.
  EXPECT_EQ(errors[0].count, 0);
  EXPECT_EQ(errors[1].count, 1);
  EXPECT_EQ(errors[2].count, 2);
  EXPECT_EQ(errors[0].status, 503);
  // rfind with position 0 matches at the start alone, so this is a prefix test that leaves the
  // rest of the description open.
  EXPECT_EQ(errors[0].description.rfind("IOError: ", 0), 0u);
  EXPECT_EQ(successes, std::vector<std::string>{"back"});
  EXPECT_EQ(api.retryCount(), 0);
  EXPECT_FALSE(api.isWaitingRetry());
  EXPECT_TRUE(api.isFinished());
}

TEST_F(ApiHelperTest, RetryOffFailsOnceAndTheRecordIsReadableOnlyInsideTheHandler) {
  ApiHelper api;
  std::optional<game::ApiRequestInfo> inside;
  int calls = 0;
  api.errorHandler = [&](const std::string&, std::int32_t, std::int32_t count) {
    ++calls;
    EXPECT_EQ(count, 0);
    // Copies the record while the handler runs, because it is already empty by the time
    // sendRequest's caller can look at it after the steps below.
    inside = api.getLastRequestInfo();
  };
  api.setUrl(server.url("/fail"), false);
  api.sendRequest();
  driver.advanceMs(1);
  driver.advanceMs(1);
  // Half a minute passes without a second request or handler call, which shows that no retry was
  // left waiting.
  driver.advanceMs(30000);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(requests(), 1u);
  ASSERT_TRUE(inside);
  EXPECT_TRUE(inside->date.has_value());
  EXPECT_EQ(inside->method, "GET");
  EXPECT_EQ(inside->responseCode, 500);
  EXPECT_EQ(inside->responseData, "{\"error\":\"down\"}");
  const auto after = api.getLastRequestInfo();
  EXPECT_FALSE(after.date.has_value());
  EXPECT_TRUE(api.isFinished());
  EXPECT_FALSE(api.isLoading());
  EXPECT_FALSE(api.isWaitingRetry());
}

TEST_F(ApiHelperTest, ASlowReplyTimesOutAndIsRetried) {
  // The reply takes 1.2 s of real time, but the driver waits just 300 ms for it. The virtual clock
  // can therefore reach the 3 s time-out while the reply is still outstanding.
  slowMs = 1200;
  ApiHelper api;
  watch(api);
  api.setUrl(server.url("/slow"), true, 3, 1);
  api.sendRequest();
  driver.advanceMs(2990);
  EXPECT_TRUE(errors.empty());
  driver.advanceMs(20);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].description, "Timeout.");
  // No HTTP status arrived, and -1 stands for that.
  EXPECT_EQ(errors[0].status, -1);
  // The late reply of the closed attempt reports nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  // Shorter than the 1 s retry delay, so the late reply gets its chance to be delivered while no
  // new attempt has been sent.
  driver.advanceMs(500);
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(api.isWaitingRetry());
  // Cancels the waiting retry, so that teardown does not meet another slow request.
  api.abortRequest();
}

TEST_F(ApiHelperTest, AbortWhileLoadingCallsNoHandler) {
  ApiHelper api;
  watch(api);
  api.setUrl(server.url("/fail"));
  api.sendRequest();
  EXPECT_TRUE(api.isLoading());
  api.abortRequest();
  driver.advanceMs(1);
  driver.advanceMs(30000);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(successes.empty());
  EXPECT_FALSE(api.isWaitingRetry());
  // Aborting clears the record too, so a later error report cannot pick up the cancelled request.
  EXPECT_FALSE(api.getLastRequestInfo().date.has_value());
}

TEST_F(ApiHelperTest, SendingTwiceReportsOnlyTheSecond) {
  ApiHelper api;
  watch(api);
  api.setMethod("POST");
  api.setUrl(server.url("/echo"), false, 10, 10, false);
  // Both sends happen before the clock moves. The peer returns the body it was given, so the text
  // of the success tells which attempt was reported.
  api.setData(std::string("first"));
  api.sendRequest();
  api.setData(std::string("second"));
  api.sendRequest();
  driver.advanceMs(1);
  driver.advanceMs(1);
  driver.advanceMs(1);
  EXPECT_EQ(successes, std::vector<std::string>{"second"});
  EXPECT_TRUE(errors.empty());
}

// Goes through the states in which a forced retry is refused, each with its own message: no retry
// timer running, a request in progress, and retries switched off. In between, a waiting retry is
// really forced.
TEST_F(ApiHelperTest, ForceRetryActsOnlyOnAWaitingRetry) {
  rt::TraceCapture trace;
  ApiHelper api("API", true);
  watch(api);
  api.forceRetryRequest();
  EXPECT_TRUE(trace.contains("forceRetry() @ Skip. Retry timer not running."));
  EXPECT_EQ(requests(), 0u);

  failuresLeft = 1;
  // The delay of 60 s is far longer than the few milliseconds that follow, so the second request
  // can come only from forceRetryRequest.
  api.setUrl(server.url("/flaky"), true, 10, 60);
  api.sendRequest();
  api.forceRetryRequest();
  EXPECT_TRUE(trace.contains("forceRetry() @ Skip. Request already processing."));
  driver.advanceMs(1);
  driver.advanceMs(1);
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_TRUE(api.isWaitingRetry());
  api.forceRetryRequest();
  driver.advanceMs(1);
  driver.advanceMs(1);
  EXPECT_EQ(requests(), 2u);
  EXPECT_EQ(successes, std::vector<std::string>{"back"});
  EXPECT_TRUE(trace.contains("retryHandler() @ Retrying... (1)"));

  ApiHelper noRetry("API", true);
  noRetry.setUrl(server.url("/ok"), false);
  noRetry.forceRetryRequest();
  EXPECT_TRUE(trace.contains("forceRetry() @ Skip. Request is not requires a retry."));
}

// The missing address is reported in the trace alone. The error handler stays silent, so a caller
// that waits for a handler gets no answer.
TEST_F(ApiHelperTest, WithoutAUrlNothingIsSent) {
  rt::TraceCapture trace;
  ApiHelper api;
  watch(api);
  api.sendRequest();
  driver.advanceMs(100);
  EXPECT_TRUE(trace.contains("sendRequest() @ URL が指定されていません。"));
  EXPECT_EQ(requests(), 0u);
  EXPECT_TRUE(errors.empty());
}

// Every way a handler can take the object over, on both handlers. Under the sanitizers these
// also catch any use of the object after a handler destroyed it.
TEST_F(ApiHelperTest, HandlersMayAbortResendDisposeOrDestroyTheirObject) {
  enum class Act { Abort, Resend, Retry, Dispose, Destroy };
  // Within 1.5 s and a retry delay of 1 s: the requests the peer saw and the handler calls.
  // Abort, dispose and destroy leave no retry behind. A resend's attempt reports like any other
  // (a failing one is retried after the delay); a handler's retryRequest stands and is not
  // cancelled by the failure that called it.
  struct Case {
    const char* name;
    bool onSuccess;
    Act act;
    std::size_t requests;
    int calls;
  };
  // In error/resend the first request fails and the handler sends a second; that fails too and is
  // retried after 1 s, which makes three requests and three calls within 1.5 s. In error/retry the
  // second request goes out after about 1 s and fails, and the retry after that would fall outside
  // the time observed.
  const Case cases[] = {
      {"success/abort", true, Act::Abort, 1, 1},     {"success/resend", true, Act::Resend, 2, 2},
      {"success/dispose", true, Act::Dispose, 1, 1}, {"success/destroy", true, Act::Destroy, 1, 1},
      {"error/abort", false, Act::Abort, 1, 1},      {"error/resend", false, Act::Resend, 3, 3},
      {"error/retry", false, Act::Retry, 2, 2},      {"error/dispose", false, Act::Dispose, 1, 1},
      {"error/destroy", false, Act::Destroy, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    targets.clear();
    auto api = std::make_unique<ApiHelper>();
    // The handler reaches the object through this pointer; the owner is needed just for the
    // Destroy case, which resets it.
    ApiHelper* raw = api.get();
    int calls = 0;
    const auto act = [&] {
      ++calls;
      // Acts on the first call alone. A resend repeated from each handler call would go on without
      // end.
      if (calls > 1) return;
      switch (c.act) {
        case Act::Abort:
          raw->abortRequest();
          break;
        case Act::Resend:
          raw->sendRequest();
          break;
        case Act::Retry:
          raw->retryRequest();
          break;
        case Act::Dispose:
          raw->dispose();
          break;
        case Act::Destroy:
          // Destroys the object, and with it the handler being run. The shared lambda and the
          // counter live outside the object, so the counting survives.
          api.reset();
          break;
      }
    };
    if (c.onSuccess)
      api->successHandler = [&](const std::string&) { act(); };
    else
      api->errorHandler = [&](const std::string&, std::int32_t, std::int32_t) { act(); };
    api->setUrl(server.url(c.onSuccess ? "/ok" : "/fail"), true, 10, 1);
    api->sendRequest();
    driver.advanceMs(1500);
    EXPECT_EQ(requests(), c.requests);
    EXPECT_EQ(calls, c.calls);
    // Empty after the Destroy case, where there is no object left to inspect.
    if (api) {
      if (c.act == Act::Dispose) {
        const auto info = api->getLastRequestInfo();
        EXPECT_FALSE(info.url.has_value());
        EXPECT_FALSE(info.method.has_value());
        EXPECT_EQ(info.responseCode, -1);
        api->dispose();  // a second dispose does nothing
      }
      // Some cases end with a retry still waiting, error/resend for one. It is cancelled before
      // the next case counts its requests.
      api->abortRequest();
    }
  }
}

TEST(ApiHelperMask, SecretQueryValuesAreMaskedAlwaysAndTheHostWhenAsked) {
  struct Case {
    const char* url;
    bool maskHost;
    const char* expected;
  };
  // Parameter names are matched without regard to case, as API_KEY and Session_Id show, and a
  // masked value is replaced whole, encoded characters included. Names such as uuid, app_id and
  // rnd keep their values. Masking the host takes the port with it but keeps scheme, path and
  // fragment. Empty pieces and a name without a value pass through unchanged, so "?&flag" stays as
  // it is.
  const Case cases[] = {
      {"https://api.example.test/login?uuid=1&token=abc&rnd=5", false,
       "https://api.example.test/login?uuid=1&token=***&rnd=5"},
      {"https://api.example.test/x?password=p%26q&app_id=225", true,
       "https://***/x?password=***&app_id=225"},
      {"http://127.0.0.1:8123/ikou_ver2/save_can.php?savekey=K&rand_id=C&xram=3", false,
       "http://127.0.0.1:8123/ikou_ver2/save_can.php?savekey=***&rand_id=***&xram=3"},
      {"http://127.0.0.1:8123/a?API_KEY=s#frag", true, "http://***/a?API_KEY=***#frag"},
      {"https://h.test/plain", true, "https://***/plain"},
      {"https://h.test/q?&flag&Session_Id=9", false, "https://h.test/q?&flag&Session_Id=***"},
      {"https://h.test/q?", false, "https://h.test/q?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(ApiHelper::maskUrl(c.url, c.maskHost), c.expected);
  }
}

TEST_F(ApiHelperTest, TheRecordMasksWhatWasSent) {
  ApiHelper api;
  watch(api);
  api.setUrl(server.url("/ok?zq_user_id=u1&token=t0p"), false);
  api.sendRequest();
  // The record can be read as soon as the request is sent, before a reply has come.
  const auto plain = api.getLastRequestInfo(false);
  const auto hidden = api.getLastRequestInfo(true);
  ASSERT_TRUE(plain.url && hidden.url);
  // The argument decides about the host alone: the token is masked even with false, while the user
  // id stays readable.
  EXPECT_NE(plain.url->find("zq_user_id=u1&token=***&rnd="), std::string::npos) << *plain.url;
  EXPECT_EQ(plain.url->find("t0p"), std::string::npos);
  EXPECT_EQ(hidden.url->rfind("http://***/ok?", 0), 0u) << *hidden.url;
  driver.advanceMs(1);
  driver.advanceMs(1);
  EXPECT_EQ(successes.size(), 1u);
}

}  // namespace
