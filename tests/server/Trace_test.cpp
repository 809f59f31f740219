// No trace line holds a secret: the API key, player ids, tokens, transfer passwords and ids,
// the older transfer's key and code, uploaded files or push tokens. The request log keeps them all.
#include <gtest/gtest.h>

#include "RestClient.h"

namespace {

using servertest::kApiKey;
using servertest::Player;
using servertest::TestServer;

TEST(Trace, NoSecretReachesATraceLine) {
  TestServer s;
  Player p(s);
  const std::string password = "Trace5ecret99";
  const std::string backupId =
      p.call("POST", "/api/v1/save/password" + p.common() + "&password=" + password)
          .json()["data"]["backup_id"]
          .asString();
  p.call("POST", "/api/v1/save/upload" + p.common(), R"({"k":"v"})");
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
  ASSERT_GE(lines.size(), 10u);
  for (const auto& line : lines)
    for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  // The test log keeps the wire text.
  bool sawPassword = false;
  for (const auto& r : s.server().requests())
    sawPassword = sawPassword || r.rawQuery.find(password) != std::string::npos;
  EXPECT_TRUE(sawPassword);
}

}  // namespace
