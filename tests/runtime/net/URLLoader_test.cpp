/*
 * Drives URLLoader against loopback servers and checks which events it sends, in which order, and
 * what data it holds afterwards. A test attaches an EventLog, calls load(), and then settle()
 * pumps the network until it is idle and runs the one loop tick that delivers the events. Tests
 * that need the moment in between call pumpUntilIdle() and tick() themselves. The HttpServer
 * handlers run on other threads and share a mutex-guarded counter and flag with the fixture, so
 * that a request can be held open on purpose. The last tests check the URL policy directly,
 * without a loader.
 */
#include "runtime/net/URLLoader.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "TestServers.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Errors.h"

namespace {

using nettest::HttpServer;
using nettest::RawPeer;

// Every event a loader sends, in order, as "type" or "type:status".
struct EventLog {
  std::vector<std::string> seen;
  // Stays at -1 until a status event arrives.
  int status = -1;
  std::vector<rt::URLRequestHeader> headers;
  std::string errorText;
  // The body as the status handler found it.
  std::string bodyAtStatus;

  // The handlers keep a pointer to this log and a reference to the loader, so both must outlive
  // any event still to come. Tests that make a new log per case therefore remove the listeners at
  // the end of each round.
  void attach(rt::URLLoader& loader) {
    loader.on<rt::HTTPStatusEvent>(rt::HTTPStatusEvent::HTTP_STATUS,
                                   [this, &loader](rt::HTTPStatusEvent& e) {
                                     seen.push_back("httpStatus:" + std::to_string(e.status));
                                     status = e.status;
                                     headers = e.responseHeaders;
                                     // Read inside the status handler, to show that the body is
                                     // already in place before the completion event.
                                     bodyAtStatus = loader.dataText();
                                   });
    loader.addEventListener(rt::Event::COMPLETE,
                            [this](rt::Event&) { seen.push_back("complete"); });
    loader.on<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR, [this](rt::IOErrorEvent& e) {
      seen.push_back("ioError");
      errorText = e.text;
    });
    loader.on<rt::SecurityErrorEvent>(rt::SecurityErrorEvent::SECURITY_ERROR,
                                      [this](rt::SecurityErrorEvent& e) {
                                        seen.push_back("securityError");
                                        errorText = e.text;
                                      });
  }
};

using Seen = std::vector<std::string>;

class URLLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    // The error replies carry bodies of their own, so the tests can check that a failed load still
    // hands the body over.
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("{\"code\":1400,\"message\":\"not here\"}", "application/json");
    });
    s.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("maintenance", "text/plain");
    });
    s.Get("/moved",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // A permitted loopback address that redirects to a plain http address on another host.
    s.Get("/offsite", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://192.0.2.1/stolen");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      // The length 4 is given because the data starts with a NUL byte; without it the string would
      // be empty.
      res.set_content(std::string("\0\1\2\xff", 4), "application/octet-stream");
    });
    // The server has already decoded the parameters, and they are sent back unescaped. The reply
    // therefore shows what the query meant, not how it was spelled.
    s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("id=" + req.get_param_value("id") + "&jp=" + req.get_param_value("jp"),
                      "text/plain");
    });
    s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // Replies in form encoding, as the maker's older scripts do.
      res.set_content("res_stat=OK&name=" + rt::urlEncode(req.get_param_value("name")) +
                          "&ctype=" + rt::urlEncode(req.get_header_value("Content-Type")) +
                          "&count=" + std::to_string(req.params.size()),
                      "text/plain");
    });
    s.Post("/raw", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    // Reports its arrival, then holds the reply until TearDown sets released. The wait gives up
    // the mutex while it sleeps, so the test can read the counter. The ten-second bound is longer
    // than the five seconds settle() allows, so a request that should have been cancelled but is
    // still running makes settle() fail.
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex);
      ++slowArrived;
      arrived.notify_all();
      release.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
      res.set_content("late", "text/plain");
    });
    server.start();
  }

  void TearDown() override {
    {
      std::lock_guard lock(mutex);
      // Handlers must be let go before server.stop(), which waits for those still running. In the
      // other order a held request would delay the end of the test until its timeout.
      released = true;
    }
    release.notify_all();
    server.stop();
    // The limits are process-wide, so a cap set by one test would otherwise apply to the next.
    rt::net::setTransferLimits({});
  }

  // Lets every transfer finish on the network, then runs the tick that reports it.
  void settle() {
    // A failed ASSERT leaves only this helper, not the calling test; the test goes on and its own
    // checks then fail on the missing events.
    ASSERT_TRUE(rt::net::pumpUntilIdle(5000));
    loop.tick();
  }

  void waitForSlowRequest() {
    std::unique_lock lock(mutex);
    while (slowArrived == 0) {
      // The lock is dropped while pumping because the server's handler needs the same mutex to
      // raise slowArrived. Waiting on the condition alone would not do, since the transfer moves
      // on when this thread pumps it. Network and condition therefore take turns in slices of 5
      // ms.
      lock.unlock();
      rt::net::pumpUntilIdle(5);  // lets curl connect and send
      lock.lock();
      arrived.wait_for(lock, std::chrono::milliseconds(5));
    }
  }

  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  // Members are destroyed in reverse order, so the mutex and conditions below go before the
  // server. That works because TearDown has already stopped the server and no handler can still be
  // using them.
  HttpServer server;
  std::mutex mutex;
  std::condition_variable arrived, release;
  // slowArrived and released are read and written under mutex, by the test on one side and the
  // handlers on the other.
  int slowArrived = 0;
  bool released = false;
};

TEST_F(URLLoaderTest, ReportsStatusBeforeCompletionInALaterTick) {
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  loader.load(rt::URLRequest(server.url("/hello")));
  EXPECT_TRUE(loader.loading());
  EXPECT_TRUE(log.seen.empty()) << "nothing is reported inside load()";
  settle();
  EXPECT_EQ(log.seen, (Seen{"httpStatus:200", "complete"}));
  EXPECT_EQ(log.bodyAtStatus, "hello world");
  EXPECT_EQ(loader.dataText(), "hello world");
  // "hello world" is 5 + 1 + 5 = 11 bytes; the total matches because the server announces the
  // length.
  EXPECT_EQ(loader.bytesLoaded(), 11);
  EXPECT_EQ(loader.bytesTotal(), 11);
  EXPECT_FALSE(loader.loading());
}

TEST_F(URLLoaderTest, StatusDecidesBetweenCompletionAndFailureAndTheBodyStays) {
  struct Case {
    const char* path;
    Seen events;
    std::string body;
  };
  const Case cases[] = {
      {"/hello", {"httpStatus:200", "complete"}, "hello world"},
      {"/moved", {"httpStatus:200", "complete"}, "hello world"},  // redirects are followed
      {"/missing", {"httpStatus:404", "ioError"}, "{\"code\":1400,\"message\":\"not here\"}"},
      {"/busy", {"httpStatus:503", "ioError"}, "maintenance"},
  };
  // Reuse shows that neither the status nor the body of one load leaks into the next, since
  // successes and failures alternate with different bodies.
  rt::URLLoader loader;  // one loader, reused for every case
  for (const auto& c : cases) {
    EventLog log;
    log.attach(loader);
    loader.load(rt::URLRequest(server.url(c.path)));
    settle();
    EXPECT_EQ(log.seen, c.events) << c.path;
    EXPECT_EQ(loader.dataText(), c.body) << c.path;
    // log ends with this round while the loader lives on, and its handlers would be left pointing
    // at a dead object.
    loader.removeAllEventListeners();
  }
}

TEST_F(URLLoaderTest, RefusedConnectionIsAnIOErrorWithoutStatus) {
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  loader.load(rt::URLRequest("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x"));
  settle();
  // No response arrived, so there is no status to report, and the loader's data stays in its empty
  // state instead of becoming an empty text.
  EXPECT_EQ(log.seen, (Seen{"ioError"}));
  EXPECT_NE(log.errorText.find("Error #2032"), std::string::npos) << log.errorText;
  EXPECT_TRUE(std::holds_alternative<std::monostate>(loader.data()));
}

TEST_F(URLLoaderTest, ErrorTextsNeverCarryTheQuery) {
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  loader.load(rt::URLRequest(server.url("/missing?password=hunter2&token=abc")));
  settle();
  ASSERT_EQ(log.seen.back(), "ioError");
  // The query may hold credentials and must stay out of the text. The path is still expected in
  // it, so the message remains useful for finding the failed call.
  EXPECT_EQ(log.errorText.find("hunter2"), std::string::npos) << log.errorText;
  EXPECT_NE(log.errorText.find("/missing"), std::string::npos) << log.errorText;
}

TEST_F(URLLoaderTest, CloseCancelsAndSuppressesEveryEvent) {
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  loader.load(rt::URLRequest(server.url("/slow")));
  // Makes sure the request has really reached the server, so that close() cancels a running
  // transfer and not one that was still waiting to start.
  waitForSlowRequest();
  loader.close();
  EXPECT_EQ(rt::net::pendingTransfers(), 0u);
  EXPECT_FALSE(loader.loading());
  // Several ticks, because an event that was wrongly queued might come out later than the next
  // one.
  for (int i = 0; i < 3; ++i) loop.tick();
  EXPECT_TRUE(log.seen.empty());

  // A reply already off the network but not yet reported is dropped as well.
  loader.load(rt::URLRequest(server.url("/hello")));
  // Pumping without a tick stops exactly between the finished transfer and its report, which is
  // the gap this half of the test is about.
  ASSERT_TRUE(rt::net::pumpUntilIdle(5000));
  loader.close();
  loop.tick();
  EXPECT_TRUE(log.seen.empty());
}

TEST_F(URLLoaderTest, LoadingAgainCancelsTheRunningRequest) {
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  loader.load(rt::URLRequest(server.url("/slow")));
  waitForSlowRequest();
  loader.load(rt::URLRequest(server.url("/hello")));
  settle();
  // One status and one completion, both from the second request. The held request must not count
  // as pending either, or settle() would run into its limit.
  EXPECT_EQ(log.seen, (Seen{"httpStatus:200", "complete"}));
  EXPECT_EQ(loader.dataText(), "hello world");
}

TEST_F(URLLoaderTest, AHandlerMayDestroyOrCloseTheLoader) {
  // Destroyed in the status handler: no further event, nothing touches the dead loader.
  auto loader = std::make_unique<rt::URLLoader>();
  int completes = 0;
  // The loader is destroyed from inside its own event dispatch, so the code that sends the events
  // must not touch it once the handler returns.
  loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, [&](rt::Event&) { loader.reset(); });
  loader->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++completes; });
  loader->load(rt::URLRequest(server.url("/hello")));
  settle();
  EXPECT_EQ(loader, nullptr);
  EXPECT_EQ(completes, 0);

  // Closed in the status handler: the completion is suppressed.
  rt::URLLoader other;
  EventLog log;
  // Registered ahead of the log's listener, so the log's status entry below is made after close().
  // Closing does not cut short the event being delivered; it drops the ones that would follow.
  other.addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, [&](rt::Event&) { other.close(); });
  log.attach(other);
  other.load(rt::URLRequest(server.url("/hello")));
  settle();
  EXPECT_EQ(log.seen, (Seen{"httpStatus:200"}));
}

TEST_F(URLLoaderTest, FormVariablesBothWays) {
  rt::URLRequest request(server.url("/form"));
  request.method = rt::URLRequestMethod::POST;
  rt::URLVariables vars;
  // The value contains the characters form encoding treats specially. Sent raw, "name=a+b
  // &c=あ&second=2" would split at each '&' into three parameters; encoded properly, the server
  // counts two.
  vars.set("name", "a+b &c=あ");
  vars.set("second", "2");
  request.data = vars;
  rt::URLLoader loader;
  loader.dataFormat = rt::URLLoaderDataFormat::VARIABLES;
  EventLog log;
  log.attach(loader);
  loader.load(request);
  settle();
  ASSERT_EQ(log.seen, (Seen{"httpStatus:200", "complete"}));
  const rt::URLVariables* got = loader.dataVariables();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->getOr("res_stat"), "OK");
  EXPECT_EQ(got->getOr("name"), "a+b &c=あ");
  // The request sets no Content-Type, so the loader must add this one by itself for variables.
  EXPECT_EQ(got->getOr("ctype"), "application/x-www-form-urlencoded");
  EXPECT_EQ(got->getOr("count"), "2");

  // GET carries the variables in the query.
  rt::URLRequest get(server.url("/echo"));
  rt::URLVariables q;
  q.set("id", "x y");
  q.set("jp", "日本");
  get.data = q;
  loader.dataFormat = rt::URLLoaderDataFormat::TEXT;
  // The same log is still attached, so the entries of the POST have to go before the next
  // comparison.
  log.seen.clear();
  loader.load(get);
  settle();
  ASSERT_EQ(log.seen, (Seen{"httpStatus:200", "complete"}));
  EXPECT_EQ(rt::URLVariables(loader.dataText()).getOr("id"), "x y");
  EXPECT_EQ(loader.dataText(), "id=x y&jp=日本");
}

TEST_F(URLLoaderTest, VariablesFormatRefusesAReplyThatIsNotPairs) {
  rt::URLLoader loader;
  loader.dataFormat = rt::URLLoaderDataFormat::VARIABLES;
  EventLog log;
  log.attach(loader);
  loader.load(rt::URLRequest(server.url("/hello")));
  settle();
  // The transfer itself succeeded, hence the 200. The failure comes afterwards, when the text
  // turns out not to be name=value pairs, and the raw text stays readable.
  EXPECT_EQ(log.seen, (Seen{"httpStatus:200", "ioError"}));
  EXPECT_NE(log.errorText.find("#2101"), std::string::npos);
  EXPECT_EQ(loader.dataText(), "hello world");
}

TEST_F(URLLoaderTest, RawBodiesAndBinaryReplies) {
  rt::URLRequest request(server.url("/raw"));
  // Lower case on purpose: the method name is accepted in either case.
  request.method = "post";
  request.data = std::string("{\"a\":1}");
  request.requestHeaders.push_back({"Content-Type", "application/json"});
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  loader.load(request);
  settle();
  ASSERT_EQ(log.seen, (Seen{"httpStatus:200", "complete"}));
  // The caller's Content-Type arrives, and the body is passed through without form encoding.
  EXPECT_EQ(loader.dataText(), "application/json|{\"a\":1}");

  loader.dataFormat = rt::URLLoaderDataFormat::BINARY;
  loader.load(rt::URLRequest(server.url("/bytes")));
  settle();
  ASSERT_NE(loader.dataBytes(), nullptr);
  // A NUL first and a 0xff last would expose any treatment of the reply as C text or UTF-8.
  EXPECT_EQ(*loader.dataBytes(), (std::vector<std::uint8_t>{0, 1, 2, 0xff}));
}

TEST_F(URLLoaderTest, HeadersTravelInOrderBothWays) {
  // The raw peer is needed because the library server does not keep headers in the order they
  // came. The names in the reply are not alphabetical, so sorting on the receiving side would show
  // too.
  RawPeer peer(
      "HTTP/1.1 200 OK\r\nZ-Last: 1\r\nA-First: 2\r\nM-Middle: 3\r\nContent-Length: 2\r\n"
      "Connection: close\r\n\r\nok");
  rt::URLRequest request(peer.url("/h"));
  request.method = rt::URLRequestMethod::POST;
  request.data = std::string("body");
  request.requestHeaders = {{"Authorization", "Bearer null"},
                            {"Api-Key", "k"},
                            {"Idempotency-Key", "u-1"},
                            {"X-Empty", ""}};
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  loader.load(request);
  settle();
  ASSERT_EQ(log.seen, (Seen{"httpStatus:200", "complete"}));

  const std::string raw = peer.request();
  const auto a = raw.find("\r\nAuthorization: Bearer null\r\n");
  const auto b = raw.find("\r\nApi-Key: k\r\n");
  const auto c = raw.find("\r\nIdempotency-Key: u-1\r\n");
  const auto d = raw.find("\r\nX-Empty:");
  // Only a and d need a check against npos. It is the largest value of its type, so a missing b or
  // c would fail one of the comparisons, but a missing d would pass c < d.
  ASSERT_NE(a, std::string::npos) << raw;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
  EXPECT_NE(d, std::string::npos) << raw;
  EXPECT_NE(raw.find("\r\n\r\nbody"), std::string::npos);

  // An ASSERT, so that the indexing below does not run past a shorter list.
  ASSERT_GE(log.headers.size(), 3u);
  EXPECT_EQ(log.headers[0], (rt::URLRequestHeader{"Z-Last", "1"}));
  EXPECT_EQ(log.headers[1], (rt::URLRequestHeader{"A-First", "2"}));
  EXPECT_EQ(log.headers[2], (rt::URLRequestHeader{"M-Middle", "3"}));
}

TEST_F(URLLoaderTest, HeadersThatWouldBreakTheRequestAreRefused) {
  rt::URLLoader loader;
  // In turn: a line break in the value that would start a second header, a colon in the name, an
  // empty name, and a NUL in the value. The last is given its length so that the NUL is part of
  // the string.
  for (const rt::URLRequestHeader& h :
       {rt::URLRequestHeader{"X-A", "v\r\nInjected: 1"}, rt::URLRequestHeader{"X:B", "v"},
        rt::URLRequestHeader{"", "v"}, rt::URLRequestHeader{"X-C", std::string("a\0b", 3)}}) {
    rt::URLRequest r(server.url("/hello"));
    r.requestHeaders.push_back(h);
    // Thrown straight from load() and not sent as an event: a bad request is a mistake of the
    // caller, unlike a failure of the network.
    EXPECT_THROW(loader.load(r), rt::ArgumentError) << h.name;
  }
  rt::URLRequest put(server.url("/hello"));
  put.method = "PUT";
  EXPECT_THROW(loader.load(put), rt::ArgumentError);
  // After five refusals on one loader, none may have left a transfer behind.
  EXPECT_EQ(rt::net::pendingTransfers(), 0u);
}

TEST_F(URLLoaderTest, PlainHttpOffLoopbackIsRefusedWithoutConnecting) {
  rt::URLLoader loader;
  // The last address only begins like a loopback number; it is an ordinary host name, so the check
  // has to look at the whole host.
  for (const char* url : {"http://192.0.2.1/install.php", "http://example.com/", "ftp://127.0.0.1/",
                          "file:///etc/passwd", "http://127.0.0.1.example.com/"}) {
    EventLog log;
    log.attach(loader);
    loader.load(rt::URLRequest(url));
    EXPECT_EQ(rt::net::pendingTransfers(), 0u) << url;
    // The refusal is known at once, yet it is reported in the next tick like any other result, so
    // callers need not expect events inside load().
    EXPECT_TRUE(log.seen.empty()) << url;
    loop.tick();
    EXPECT_EQ(log.seen, (Seen{"securityError"})) << url;
    loader.removeAllEventListeners();
  }
}

TEST_F(URLLoaderTest, ARedirectCannotLeadPlainHttpOffTheMachine) {
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  loader.load(rt::URLRequest(server.url("/offsite")));
  settle();
  // The first address passes the check, so the refusal must come from checking the redirect's
  // target. No status is reported for the redirect itself.
  EXPECT_EQ(log.seen, (Seen{"securityError"}));
}

TEST_F(URLLoaderTest, TlsFailureIsASecurityError) {
  // A plain HTTP peer cannot complete a TLS handshake.
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  // https is allowed for any host, so this gets past the URL check and fails in the transfer
  // itself.
  loader.load(rt::URLRequest("https://127.0.0.1:" + std::to_string(server.port()) + "/hello"));
  settle();
  EXPECT_EQ(log.seen, (Seen{"securityError"}));
}

TEST_F(URLLoaderTest, ABodyOverTheSafetyCapFails) {
  rt::net::TransferLimits limits;
  limits.maxBodyBytes = 1000;
  rt::net::setTransferLimits(limits);
  rt::URLLoader loader;
  EventLog log;
  log.attach(loader);
  loader.load(rt::URLRequest(server.url("/big")));
  settle();
  // The 4096 bytes of "/big" exceed the cap of 1000. The status had already arrived by then, so it
  // is still reported before the failure.
  EXPECT_EQ(log.seen, (Seen{"httpStatus:200", "ioError"}));
}

// Looks through the list of files Linux has mapped into this process; a shared library appears
// there once it has been loaded.
bool libcurlMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("/libcurl") != std::string::npos) return true;
  return false;
}

// libcurl and the libraries it brings are opened by the first URL check or transfer, not with
// the program, so a launch does not map and relocate them before main(). In a fresh process.
TEST(UrlPolicyDeathTest, LibcurlOpensWithItsFirstUse) {
  // In this style the child process starts the test program afresh. A plain fork would inherit
  // whatever earlier tests had already loaded, and the check at the start would fail.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if three things hold: the library was absent at the start, the
  // address was allowed, and the library is present afterwards.
  EXPECT_EXIT(
      {
        const bool atStart = libcurlMapped();
        const bool allowed =
            rt::net::checkUrl("https://example.com/") == rt::net::UrlVerdict::Allowed;
        std::exit(!atStart && allowed && libcurlMapped() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(UrlPolicy, HttpsAnywherePlainHttpOnlyToLoopback) {
  using V = rt::net::UrlVerdict;
  struct Case {
    const char* url;
    V verdict;
  };
  // The whole 127 range counts as loopback, while 128 does not, and letter case matters in neither
  // scheme nor host. A scheme other than http or https gives NotWeb when the rest parses as a URL;
  // text that does not parse, or that has no host, gives Malformed.
  const Case cases[] = {
      {"https://api.example.com/api/v1/user/login", V::Allowed},
      {"http://127.0.0.1:8123/api", V::Allowed},
      {"http://127.45.6.7/", V::Allowed},
      {"http://localhost:99/x", V::Allowed},
      {"http://LOCALHOST/x", V::Allowed},
      {"http://[::1]:8080/x", V::Allowed},
      {"http://example.com/", V::PlainHttpOffLoopback},
      {"http://128.0.0.1/", V::PlainHttpOffLoopback},
      {"http://10.0.0.1/", V::PlainHttpOffLoopback},
      {"http://[::2]/", V::PlainHttpOffLoopback},
      {"http://localhost.example.com/", V::PlainHttpOffLoopback},
      {"HTTP://example.com/", V::PlainHttpOffLoopback},
      {"ftp://127.0.0.1/", V::NotWeb},
      {"file:///etc/passwd", V::NotWeb},
      {"gopher://127.0.0.1/", V::NotWeb},
      {"javascript:alert(1)", V::Malformed},
      {"not a url", V::Malformed},
      {"", V::Malformed},
      // No host: curl alone would take the path's first segment for it.
      {"https:///api_v1/get_max.php?app_id=1", V::Malformed},
      {"http:///127.0.0.1/x", V::Malformed},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::net::checkUrl(c.url), c.verdict) << c.url;
}

}  // namespace
