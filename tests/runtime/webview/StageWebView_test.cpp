/*
 * Loads pages into a web view from a real HTTP server on loopback and checks which events come, in
 * what order, and which address and title the view ends with. The server answers on its own thread
 * while the test thread ticks a run loop on a virtual clock. Listeners added by makeView write one
 * line per event into a log that the tests compare and clear between loads. Two tests need no page
 * from the server: one reads titles out of plain HTML text, the other follows views on and off the
 * renderer's list.
 */
#include "runtime/webview/StageWebView.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Errors.h"

namespace {

TEST(HtmlTitle, ReadsTheFirstTitleElement) {
  struct Case {
    std::string html;
    std::string title;
  };
  // Tag names match in either case and may carry attributes. Runs of white space become one space
  // and the ends are trimmed. &#x41; and &#66; read as A and B, while an unknown entity or one
  // without its semicolon stays as written. An unclosed title runs to the end of the text.
  const std::vector<Case> cases = {
      {"<html><head><title>Cafe</title></head></html>", "Cafe"},
      {"<HEAD><TITLE lang=\"ja\">\n  ページが\n 見つかりません </TITLE>",
       "ページが 見つかりません"},
      {"<title>Tom &amp; Jerry &lt;3 &#x41;&#66; &unknown; &amp</title>",
       "Tom & Jerry <3 AB &unknown; &amp"},
      {"<titlebar>no</titlebar><title>yes</title>", "yes"},
      {"<title></title>", ""},
      {"<p>no title here</p>", ""},
      {"<title>unterminated", "unterminated"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::htmlTitle(c.html), c.title) << c.html;
}

int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so sin_port is 0 and bind picks a free port, which getsockname then reads back.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);  // nothing listens there now
  // The socket holds the port in network byte order; an address text needs it in host order.
  return ntohs(a.sin_port);
}

class WebViewTest : public ::testing::Test {
 protected:
  // Declared before the loop, whose initializer uses it: members are built in the order they are
  // declared.
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock, 30};
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::vector<std::string> events;

  void SetUp() override {
    server.Get("/ad", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><head><title>House ad</title></head><body>ad</body></html>",
                      "text/html; charset=utf-8");
    });
    server.Get("/other", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<title>Other page</title>", "text/html");
    });
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/other"); });
    // The error page has a title of its own, so a view that took it as its page would fail the
    // title check.
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<title>404 Not Found</title>", "text/html");
    });
    // One request per connection, so stopping never waits for an idle keep-alive.
    server.set_keep_alive_max_count(1);
    // Bound here rather than on the thread, so the port is known before a test builds an address
    // from it.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Makes the blocking listen call return; without it the join below would wait forever.
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  std::shared_ptr<rt::StageWebView> makeView() {
    auto v = std::make_shared<rt::StageWebView>();
    v->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, [this](rt::Event& e) {
      events.push_back("changing " + static_cast<rt::LocationChangeEvent&>(e).location);
    });
    v->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGE, [this](rt::Event& e) {
      events.push_back("change " + static_cast<rt::LocationChangeEvent&>(e).location);
    });
    v->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { events.push_back("complete"); });
    v->on<rt::ErrorEvent>(rt::ErrorEvent::ERROR, [this](rt::ErrorEvent& e) {
      // Notes only whether a message came, so tests can ask for one without fixing its words.
      events.push_back("error " + std::to_string(e.errorID) + (e.text.empty() ? "" : " text"));
    });
    return v;
  }
  // Ticks until the view settles; the network answers in real time.
  void settle(rt::StageWebView& v) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ticks at least once, since loadURL itself raises no event. The deadline is in real time, so
    // a load that hangs fails after ten seconds instead of blocking the run.
    do {
      loop.tick();
      if (!v.loading()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    // FAIL returns from settle only; the calling test goes on to its own checks.
    FAIL() << "the view never settled";
  }
};

TEST_F(WebViewTest, LoadsThePageAndReportsItsTitle) {
  auto v = makeView();
  v->loadURL(url("/ad?xram=7"));
  EXPECT_TRUE(events.empty());  // nothing inside the call
  EXPECT_TRUE(v->loading());
  settle(*v);
  EXPECT_EQ(events, (std::vector<std::string>{"changing " + url("/ad?xram=7"),
                                              "change " + url("/ad?xram=7"), "complete"}));
  EXPECT_EQ(v->title(), "House ad");
  EXPECT_EQ(v->location(), url("/ad?xram=7"));
}

TEST_F(WebViewTest, RedirectEndsAtTheAddressThatAnswered) {
  auto v = makeView();
  v->loadURL(url("/moved"));
  settle(*v);
  EXPECT_EQ(v->location(), url("/other"));
  EXPECT_EQ(v->title(), "Other page");
}

TEST_F(WebViewTest, FailedLoadsReportErrorAndKeepThePageShown) {
  auto v = makeView();
  v->loadURL(url("/ad"));
  settle(*v);
  // Two kinds of failure: a server that answers with 404, and a port where nobody answers.
  for (const std::string& bad :
       {url("/missing"), "http://127.0.0.1:" + std::to_string(closedPort()) + "/ad"}) {
    events.clear();
    v->loadURL(bad);
    settle(*v);
    // Exactly two events, so neither "change" nor "complete" follows a failed load.
    ASSERT_EQ(events.size(), 2u) << bad;
    EXPECT_EQ(events[0], "changing " + bad);
    EXPECT_EQ(events[1].rfind("error ", 0), 0u) << events[1];
    EXPECT_NE(events[1].find(" text"), std::string::npos);
    EXPECT_EQ(v->location(), url("/ad"));
    EXPECT_EQ(v->title(), "House ad");
  }
}

TEST_F(WebViewTest, CancelledLocationChangingLeavesTheViewWhereItIs) {
  auto v = makeView();
  v->loadURL(url("/ad"));
  settle(*v);
  // The game cancels taps that leave its page and opens them in the browser instead.
  v->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, [&](rt::Event& e) {
    if (static_cast<rt::LocationChangeEvent&>(e).location == url("/other")) e.preventDefault();
  });
  events.clear();
  v->navigate(url("/other"));
  settle(*v);
  // The log still shows the question being asked, but no change, completion or error comes after
  // the cancel.
  EXPECT_EQ(events, (std::vector<std::string>{"changing " + url("/other")}));
  EXPECT_EQ(v->location(), url("/ad"));
  EXPECT_EQ(v->title(), "House ad");
}

TEST_F(WebViewTest, StopAndDisposeSilenceTheLoad) {
  auto v = makeView();
  v->loadURL(url("/ad"));
  // Stopped before the first tick, so even the LOCATION_CHANGING that loadURL leaves for later
  // must not come.
  v->stop();
  EXPECT_FALSE(v->loading());
  for (int i = 0; i < 20; ++i) loop.tick();
  EXPECT_TRUE(events.empty());

  v->loadURL(url("/ad"));
  loop.tick();  // LOCATION_CHANGING, the fetch starts
  v->dispose();
  // At least 50 ms of real time, enough for the local server to answer, so a late reply would show
  // up in the log.
  for (int i = 0; i < 50; ++i) {
    loop.tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"changing " + url("/ad")}));
  v->loadURL(url("/ad"));  // ignored once disposed
  EXPECT_FALSE(v->loading());
  EXPECT_THROW(makeView()->loadURL(""), rt::ArgumentError);
}

TEST_F(WebViewTest, AttachedViewsAreListedForTheRenderer) {
  auto a = makeView();
  auto b = makeView();
  auto stageObj = rt::make<rt::Stage>();
  auto* stage = stageObj.get();
  // Both views exist by now, yet a view is listed only once it has a stage.
  EXPECT_TRUE(rt::StageWebView::panels().empty());
  a->setViewPort(rt::Rectangle(135, 862.5, 810, 675));
  a->setStage(stage);
  b->setStage(stage);
  b->setViewPort(rt::Rectangle(0, -2000, 600, 500));
  auto panels = rt::StageWebView::panels();
  // The viewport may be set before or after the stage, and the list keeps the order of attaching:
  // 810 wide is a, y of -2000 is b. A view wholly above the screen is listed too.
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0].viewPort.width, 810);
  EXPECT_EQ(panels[1].viewPort.y, -2000);
  b->setStage(nullptr);
  a->dispose();
  EXPECT_TRUE(rt::StageWebView::panels().empty());
  b->setStage(stage);
  // Drops the last reference to b, so the list must neither keep a view alive nor hold on to one
  // that is gone.
  b.reset();
  EXPECT_TRUE(rt::StageWebView::panels().empty());
}

}  // namespace
