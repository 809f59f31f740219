// Analytics events, push registration and the plain pages.
#include <gtest/gtest.h>

#include "TestServer.h"
#include "server/Storage.h"

namespace {

using servertest::TestServer;

// The lambda writes the count into n by reference, so the value is ready only because transact
// runs the lambda before it returns.
std::int64_t records(TestServer& s, const char* kind) {
  std::int64_t n = 0;
  s.server().storage().transact([&](server::Transaction& tx) { n = tx.countRecords(kind); });
  return n;
}

TEST(Services, EventsAndPushTokensAreRecorded) {
  TestServer s;
  EXPECT_EQ(s.get("/api_v1/send_event_ver2.php?app_id=225&os=2&v_no=1.0.0&event_user_kubun=0"
                  "&prefix=tutorial_end&rnd=5")
                .body,
            "result=OK1");
  // This call lacks event_user_kubun, v_no and prefix and is refused; the count of 1 that follows
  // shows that a refused event leaves no record behind.
  EXPECT_EQ(s.get("/api_v1/send_event_ver2.php?app_id=225&os=2").body, "result=NG0");
  EXPECT_EQ(records(s, "event"), 1);

  const auto fcm =
      s.post("/api/v1/firebase_token?app_id=225&os=android&env=production&token=abc&rnd=1", "");
  EXPECT_EQ(fcm.status, 200);
  EXPECT_EQ(records(s, "push_token"), 1);
  EXPECT_EQ(
      s.get("/APN/regist.php?registration_id=dev1&app_id=1&client_id=2&apn_div=production").body,
      "result=OK1");
  EXPECT_EQ(records(s, "apn_token"), 1);
  // Both tokens were stored above, so this checks the other side: neither value may show up in a
  // trace line.
  for (const auto& line : s.traceLines()) {
    EXPECT_EQ(line.find("token=abc"), std::string::npos) << line;
    EXPECT_EQ(line.find("dev1"), std::string::npos) << line;
  }
}

TEST(Services, EveryBrowserAddressHasAPageWithATitle) {
  TestServer s;
  for (const char* path :
       {"/api_v1/review.php?app_id=225", "/zq-friend?225-banner",
        "/api_v1/toiawase.php?app_name=x&app_ver=1.0.0&zq_user_id=abc", "/app_p/privacy.html",
        "/app_cm/300x250_disp_ver2.php?app_id=225", "/prof/index_ver3.php?app_id=225"}) {
    const auto page = s.get(path);
    EXPECT_EQ(page.status, 200) << path;
    const auto open = page.body.find("<title>");
    ASSERT_NE(open, std::string::npos) << path;
    // "<title>" is 7 characters long, so a closing tag found at open + 7 means nothing lies
    // between the two: with open at 10, the title text would start at 17.
    EXPECT_NE(page.body.find("</title>"), open + 7) << path << ": an empty title";
  }
}

}  // namespace
