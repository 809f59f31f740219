// Faults set per path act for their count or until cleared, then the path answers as before.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "TestServer.h"

namespace {

using server::Fault;
using servertest::TestServer;

const std::string kTime = "/api_v1/get_time.php";
const std::string kLaunch = "/api_v1/app_launch.php?app_id=225&app_ver=1.0.0&os=3";

TEST(Switches, MakerResultsActForTheirCountThenClear) {
  TestServer s;
  const struct {
    std::string result;
    std::string expected;
  } cases[] = {{"NG0", "NG0"}, {"NG5", "NG5"}, {"NG1", "NG1"}, {"", ""}};
  for (const auto& c : cases) {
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
  s.switches().set(kTime, Fault::maintenance());
  for (int i = 0; i < 3; ++i) {
    const auto r = s.get(kTime);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body, "");
  }
  s.switches().set(kTime, Fault::httpStatus(500, std::string("oops")));
  EXPECT_EQ(s.get(kTime).body, "oops");
  s.switches().set(kTime, Fault::httpStatus(404));
  EXPECT_EQ(s.get(kTime).status, 404);
  s.switches().set(kTime, Fault::replaceBody("<html>not a form</html>"));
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
  auto pending = std::async(std::launch::async, [&] { return s.get(kTime); });
  for (int i = 0; i < 2000 && s.switches().heldCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(s.switches().heldCount(), 1);
  EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  s.switches().releaseHeld();
  EXPECT_EQ(pending.get().form().value("result"), "OK1");
  EXPECT_EQ(s.get(kTime).status, 200) << "one use only";
}

TEST(Switches, ADroppedConnectionGivesNoAnswer) {
  TestServer s;
  s.switches().set(kTime, Fault::dropped(), 1);
  EXPECT_EQ(s.get(kTime).status, -1);
  EXPECT_EQ(s.get(kTime).status, 200);
  const auto log = s.server().requests(kTime);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].disconnected);
}

TEST(Switches, UnknownPathsAreNotFound) {
  TestServer s;
  EXPECT_EQ(s.get("/nothing/here.php").status, 404);
}

}  // namespace
