// Faults set per path act for their count or until cleared, then the path answers as before.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "RestClient.h"
#include "TestServer.h"

namespace {

using server::Fault;
using servertest::TestServer;

const std::string kTime = "/api_v1/get_time.php";
const std::string kLaunch = "/api_v1/app_launch.php?app_id=225&app_ver=1.0.0&os=3";

TEST(Switches, MakerResultsActForTheirCountThenClear) {
  TestServer s;
  // Each case pairs the result put into the answer with the one the client should read. An empty
  // result takes the field out of the form altogether, which is why has("result") is checked apart
  // from the value.
  const struct {
    std::string result;
    std::string expected;
  } cases[] = {{"NG0", "NG0"}, {"NG5", "NG5"}, {"NG1", "NG1"}, {"", ""}};
  for (const auto& c : cases) {
    // The count of 2 is used up by the two launches in the loop. The third launch, after it, must
    // read OK1 again without any call to clear, and that also leaves the path fresh for the next
    // case.
    s.switches().set("/api_v1/app_launch.php", Fault::makerResult(c.result), 2);
    for (int i = 0; i < 2; ++i) {
      const auto reply = s.get(kLaunch).form();
      EXPECT_EQ(reply.has("result"), !c.expected.empty()) << c.result;
      EXPECT_EQ(reply.value("result"), c.expected) << c.result;
      EXPECT_TRUE(reply.has("time")) << "the rest of the answer stays";
    }
    EXPECT_EQ(s.get(kLaunch).form().value("result"), "OK1") << c.result;
  }
}

TEST(Switches, StatusesAndBodiesReplaceTheAnswerUntilCleared) {
  TestServer s;
  // No count is given here, so the fault stays through all three requests; a fault that wore off
  // after one or two would fail the loop.
  s.switches().set(kTime, Fault::maintenance());
  for (int i = 0; i < 3; ++i) {
    const auto r = s.get(kTime);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body, "");
  }
  // Setting a fault on a path that still has one replaces it, so no clear is needed between these
  // steps. The optional text becomes the body of the 500 answer.
  s.switches().set(kTime, Fault::httpStatus(500, std::string("oops")));
  EXPECT_EQ(s.get(kTime).body, "oops");
  s.switches().set(kTime, Fault::httpStatus(404));
  EXPECT_EQ(s.get(kTime).status, 404);
  s.switches().set(kTime, Fault::replaceBody("<html>not a form</html>"));
  // Replacing the body leaves the status at 200, so a client sees a successful answer that it
  // cannot read as a form.
  const auto replaced = s.get(kTime);
  EXPECT_EQ(replaced.status, 200);
  EXPECT_EQ(replaced.body, "<html>not a form</html>");
  s.switches().clear(kTime);
  EXPECT_EQ(s.get(kTime).form().value("result"), "OK1");
  // Other paths were never touched.
  EXPECT_EQ(s.get(kLaunch).status, 200);
}

TEST(Switches, AHeldAnswerWaitsUntilReleased) {
  TestServer s;
  s.switches().set(kTime, Fault::held(), 1);
  // The request needs a thread of its own, since get blocks until the answer comes and this thread
  // has to do the releasing. The future is declared after s, so it is destroyed first and its
  // thread has ended before the server stops.
  auto pending = std::async(std::launch::async, [&] { return s.get(kTime); });
  // Waits for the request to reach the server, in up to 2000 sleeps of a millisecond, about two
  // seconds or somewhat more. Releasing before the request is held would test nothing.
  for (int i = 0; i < 2000 && s.switches().heldCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(s.switches().heldCount(), 1);
  // The timeout is the expected outcome: 50 ms after the hold was seen, the client still has no
  // answer.
  EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  s.switches().releaseHeld();
  EXPECT_EQ(pending.get().form().value("result"), "OK1");
  EXPECT_EQ(s.get(kTime).status, 200) << "one use only";
}

TEST(Switches, AnAnswerReleasedAfterTheClientGaveUpLeavesTheServerServing) {
  TestServer s;
  // A big answer, so writing it takes many writes into the closed connection.
  Fault late = Fault::held();
  // The body is 4 MiB, and it is attached to a held fault, so one fault both delays the answer and
  // replaces its text.
  late.body = std::string(4 * 1024 * 1024, 'x');
  s.switches().set(kTime, late, 1);
  {
    httplib::Client impatient("127.0.0.1", s.server().port());
    // The two arguments are seconds and microseconds, so this client gives up after 0.3 s. The
    // plain helper would wait a minute for the held answer.
    impatient.set_read_timeout(0, 300000);
    EXPECT_FALSE(impatient.Get(kTime));
  }
  // The block above has ended, so the client is destroyed and its socket closed before the answer
  // is let go.
  s.switches().releaseHeld();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the answer meets a closed socket
  EXPECT_EQ(s.get(kTime).status, 200);
}

TEST(Switches, ADroppedConnectionGivesNoAnswer) {
  TestServer s;
  s.switches().set(kTime, Fault::dropped(), 1);
  // A status of -1 is the default of Reply, left as it is when the client gets no response at all.
  // The next request is answered because the fault had a count of 1.
  EXPECT_EQ(s.get(kTime).status, -1);
  EXPECT_EQ(s.get(kTime).status, 200);
  const auto log = s.server().requests(kTime);
  // The dropped request is logged as well as the answered one. The size has to be asserted before
  // log[0] is read, as indexing an empty log would be undefined.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].disconnected);
}

TEST(Switches, JsonCodesAndMissingMembersBendTheRestAnswers) {
  TestServer s;
  servertest::Player p(s);
  const std::string login = "/api/v1/user/login";
  // The last case has the right digits in the wrong type: the code is the JSON string "200", so
  // the expected text carries its own quotes.
  const struct {
    rt::Value code;
    std::string written;
  } codes[] = {{201, "201"}, {1400, "1400"}, {5000, "5000"}, {777, "777"}, {"200", "\"200\""}};
  for (const auto& c : codes) {
    s.switches().set(login, Fault::jsonCode(c.code), 1);
    const auto reply = p.login();
    EXPECT_EQ(reply.status, 200);
    // The raw text is searched, not the parsed value, because it shows how the code was written:
    // "code":200 and "code":"200" differ here.
    EXPECT_NE(reply.body.find("\"code\":" + c.written), std::string::npos) << reply.body;
    EXPECT_NE(reply.body.find("\"accessToken\""), std::string::npos);
    EXPECT_EQ(p.login().json()["code"].asNumber(), 200);
  }
  s.switches().set(login, Fault::withoutMember("data"), 1);
  auto noData = p.login().json();
  EXPECT_FALSE(noData.object().has("data"));
  EXPECT_TRUE(noData.object().has("accessToken"));
  // Twelve logins on, the first token is past the player's newest: the game uses its last.
  p.relogin();
  // A dot in the name reaches into a nested object: user_info goes, while data itself stays an
  // object.
  s.switches().set("/api/v1/user/dia", Fault::withoutMember("data.user_info"), 1);
  auto noInfo = p.dia(100).json();
  EXPECT_TRUE(noInfo["data"].isObject());
  EXPECT_FALSE(noInfo["data"].object().has("user_info"));
  EXPECT_EQ(p.balances().second, 3050) << "the grant itself went through";
  for (const char* body : {"", "<html>503</html>"}) {
    s.switches().set(login, Fault::replaceBody(body), 1);
    EXPECT_EQ(p.login().body, body);
  }
  // Maintenance answers 503 and changes nothing.
  s.switches().set("/api/v1/user/dia", Fault::maintenance(), 1);
  EXPECT_EQ(p.dia(100).status, 503);
  EXPECT_EQ(p.balances().second, 3050);
}

TEST(Switches, ContentFollowsTheOperatorsSettings) {
  TestServer s;
  // These first checks pin the settings a new server starts with, so the changes after the edit
  // below can be put down to the edit.
  EXPECT_EQ(s.get(kLaunch).form().value("send_debug"), "0");
  EXPECT_EQ(s.get("/api_v1/get_shinsei.php?app_id=225&rnd=1").body, "sinsei_v_no=");
  const auto ids = s.get("/api_v1/get_max.php?app_id=225&rnd=2").form();
  for (const char* key : {"max_re_and", "max_in_and", "max_ban_and", "max_rec_and", "max_re_ios",
                          "max_in_ios", "max_ban_ios", "max_rec_ios"})
    EXPECT_FALSE(ids.value(key).empty()) << key;
  EXPECT_EQ(s.get("/tenjin/get_tenjin_stat.php?app_id=225&os=other").body, "1");

  // The edit is made on a running server and shows in the next answers, with no restart.
  s.switches().editContent([](server::Content& c) {
    c.sendDebug = 1;
    c.reviewVersion = "1.0.0";
    // With no ad units set, get_max answers with an empty body, not with a form of empty values.
    c.adUnits.reset();
    c.attribution = "0";
    c.fullScreenAd = {"", "https://127.0.0.1/x"};
    // The link holds &, < and >, which must be escaped inside the href attribute: x&y=<z> has to
    // arrive as x&amp;y=&lt;z&gt;.
    c.appWall = {"404 Not Found", "market://details?id=x&y=<z>"};
  });
  EXPECT_EQ(s.get(kLaunch).form().value("send_debug"), "1");
  EXPECT_EQ(s.get("/api_v1/get_shinsei.php?app_id=225").body, "sinsei_v_no=1.0.0");
  EXPECT_EQ(s.get("/api_v1/get_max.php?app_id=225").body, "");
  EXPECT_EQ(s.get("/tenjin/get_tenjin_stat.php?app_id=225&os=other").body, "0");
  EXPECT_NE(s.get("/app_cm/300x250_disp_ver2.php?app_id=225&d_h=1120").body.find("<title></title>"),
            std::string::npos);
  const auto wall = s.get("/prof/index_ver3.php?app_id=225&width=620").body;
  EXPECT_NE(wall.find("<title>404 Not Found</title>"), std::string::npos);
  EXPECT_NE(wall.find("href=\"market://details?id=x&amp;y=&lt;z&gt;\""), std::string::npos) << wall;
  s.switches().editContent([](server::Content& c) { c.attribution = ""; });
  EXPECT_EQ(s.get("/tenjin/get_tenjin_stat.php").body, "");
}

TEST(Switches, UnknownPathsAreNotFound) {
  TestServer s;
  EXPECT_EQ(s.get("/nothing/here.php").status, 404);
}

}  // namespace
