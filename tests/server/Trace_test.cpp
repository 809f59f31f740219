// No trace line holds a secret: the API key, player ids, tokens, transfer passwords and ids,
// the older transfer's key and code, uploaded files or push tokens. The request log keeps them all.
// Nor a control byte a client sent; and the listener's own refusals are traced, within a rate.
#include <gtest/gtest.h>

#include <algorithm>

#include "RestClient.h"

namespace {

using servertest::kApiKey;
using servertest::Player;
using servertest::TestServer;

TEST(Trace, NoSecretReachesATraceLine) {
  TestServer s;
  Player p(s);
  const std::string password = "Trace5ecret99";
  // The backup id is taken from the answer because the server makes it up; the download and lock
  // calls below then send it back in a query, where it could leak into a trace line.
  const std::string backupId =
      p.call("POST", "/api/v1/save/password" + p.common() + "&password=" + password)
          .json()["data"]["backup_id"]
          .asString();
  p.call("POST", "/api/v1/save/upload" + p.common(), R"({"k":"v"})");
  // A second player, created without a login, makes the download and the lock, so two different
  // user ids pass through the trace.
  Player other(s, false);
  other.call("GET", "/api/v1/save/download" + other.common() + "&password=" + password +
                        "&backup_id=" + backupId);
  other.call("POST", "/api/v1/save/lock" + other.common() + "&backup_id=" + backupId);
  const auto legacy =
      s.post("/ikou_ver2/get_savekey.php?xram=1&xtime=2", "app_id=225&zq_user_id=abcdefghABCDEFGH")
          .form();
  // Secrets in the query are masked too, wherever a client puts them.
  s.get("/ikou_ver2/save_can.php?savekey=" + legacy.value("savekey") +
        "&rand_id=" + legacy.value("rand_id") + "&jsonStr=U1FMaXRl");
  s.post(
      "/api/v1/"
      "firebase_token?app_id=225&os=android&env=production&token=PushTok3n&old_token=OldTok3n",
      "");
  s.get("/APN/regist.php?registration_id=ApnTok3n&app_id=1&client_id=2&apn_div=production");

  // None of these may be empty: find returns 0 for an empty string, so every line would seem to
  // hold it. A savekey or rand_id missing from the legacy answer therefore fails the test, and
  // does not slip through unnoticed.
  const std::vector<std::string> secrets = {kApiKey,
                                            p.userId,
                                            other.userId,
                                            p.token,
                                            password,
                                            backupId,
                                            legacy.value("savekey"),
                                            legacy.value("rand_id"),
                                            "U1FMaXRl",
                                            "PushTok3n",
                                            "OldTok3n",
                                            "ApnTok3n"};
  const auto lines = s.traceLines();
  // Guards the loop below, which would pass without checking anything if no lines had been traced.
  ASSERT_GE(lines.size(), 10u);
  for (const auto& line : lines)
    for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  // The test log keeps the wire text.
  bool sawPassword = false;
  // The request log must still hold the password as sent, which also proves that it did reach the
  // server and that the search above had something to find.
  for (const auto& r : s.server().requests())
    sawPassword = sawPassword || r.rawQuery.find(password) != std::string::npos;
  EXPECT_TRUE(sawPassword);
}

}  // namespace

namespace {

using servertest::RawConnection;
using servertest::statusOf;

bool hasControlByte(const std::string& line) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xE3 would be negative there, and
  // so less than 0x20, and be taken for a control byte.
  return std::any_of(line.begin(), line.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

TEST(Trace, ControlBytesInARequestCannotForgeALine) {
  TestServer s;
  RawConnection conn(s.server().port());
  // The query carries a carriage return, tabs and an escape sequence that erases a terminal line,
  // arranged to look like a second trace line with a 200 status. It is sent raw so that the bytes
  // arrive unencoded.
  conn.send(
      "GET /api_v1/get_time.php?app_id=225\rGET\t/forged\t->\t200\x1b[2K HTTP/1.1\r\n"
      "Host: 127.0.0.1\r\n\r\n");
  // The answer itself is ignored, whatever its status; waiting for it gives the server time to
  // handle the request before the trace is read.
  conn.receive(2000);
  const auto lines = s.traceLines();
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) EXPECT_FALSE(hasControlByte(line)) << line;
}

TEST(Trace, TheListenersOwnRefusalsAreTracedWithinARate) {
  server::Config config;
  // 300 ms is well inside the 2000 ms that each receive below waits, so the 408 for late headers
  // arrives in time to be read.
  config.headerTimeoutMs = 300;
  config.maxBodyBytes = 1024;
  TestServer s({}, config);
  // Each request breaks one limit. The length 2x is no number; the second request never sends the
  // blank line that ends its headers; the third declares 5000 bytes against a cap of 1024 and
  // sends none of them; the last has a header line of 70 KB.
  const struct {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"bad framing", "POST /api_v1/get_time.php HTTP/1.1\r\nContent-Length: 2x\r\n\r\n", 400},
      {"headers too late", "GET /api_v1/get_time.php?app_id=225 HTTP/1.1\r\n", 408},
      {"a body past the cap", "POST /api/v1/user/dia HTTP/1.1\r\nContent-Length: 5000\r\n\r\n",
       413},
      {"headers past the cap",
       "GET /api_v1/app_launch.php HTTP/1.1\r\n" + std::string(70 * 1024, 'h') + "\r\n", 431},
  };
  for (const auto& c : cases) {
    RawConnection conn(s.server().port());
    conn.send(c.request);
    ASSERT_EQ(statusOf(conn.receive(2000)), c.status) << c.what;
    const auto lines = s.traceLines();
    // back() on an empty list is undefined, so this has to stop the test first. The newest line is
    // expected to be this refusal, since the requests go out one at a time.
    ASSERT_FALSE(lines.empty()) << c.what;
    EXPECT_NE(lines.back().find("-> " + std::to_string(c.status)), std::string::npos)
        << c.what << ": " << lines.back();
  }
  // A flood of refusals does not write a line for each.
  const std::size_t before = s.traceLines().size();
  // Repeats the badly framed request, which is refused without waiting for a time-out, so the 300
  // connections come quickly one after another.
  for (int i = 0; i < 300; ++i) {
    RawConnection conn(s.server().port());
    conn.send(cases[0].request);
    conn.receive(2000);
  }
  // Subtracting the earlier count leaves out the lines from the four cases. The bounds are loose
  // because the number traced within a rate depends on how long the loop takes.
  const std::size_t traced = s.traceLines().size() - before;
  EXPECT_GE(traced, 1u);
  EXPECT_LT(traced, 100u) << "every refusal of the flood was traced";
}

}  // namespace
