// The save transfer by id and password, and what a restart of the server keeps.
#include <gtest/gtest.h>

#include "RestClient.h"
#include "tests/support/TempDir.h"

namespace {

using servertest::Player;
using servertest::Reply;
using servertest::TestServer;

double code(const Reply& r) { return r.json()["code"].asNumber(); }

const std::string kSave = R"({"System.AppVer":"1.0.0","coin":"12345"})";

struct Transfer {
  Player& p;
  Reply password(const std::string& pw) {
    return p.call("POST", "/api/v1/save/password" + p.common() + "&password=" + pw);
  }
  Reply upload(const std::string& body) {
    return p.call("POST", "/api/v1/save/upload" + p.common(), body);
  }
  Reply download(const std::string& pw, const std::string& id) {
    return p.call("GET",
                  "/api/v1/save/download" + p.common() + "&password=" + pw + "&backup_id=" + id);
  }
  Reply lock(const std::string& id) {
    return p.call("POST", "/api/v1/save/lock" + p.common() + "&backup_id=" + id);
  }
};

TEST(Transfer, PasswordsAreEightToSixteenLettersAndDigits) {
  TestServer s;
  Player p(s, false);  // before any login: "Bearer null"
  Transfer t{p};
  for (const char* bad : {"abc1234", "abcdefgh12345678X", "abcd-1234", "", "%E3%81%82bcdefgh"}) {
    const auto r = t.password(bad);
    EXPECT_EQ(code(r), 409) << bad;
    EXPECT_FALSE(r.json()["message"].asString().empty()) << bad;
  }
  const auto eight = t.password("abcd1234");
  ASSERT_EQ(code(eight), 200) << eight.body;
  const std::string id = eight.json()["data"]["backup_id"].asString();
  EXPECT_EQ(id.size(), 12u);
  for (char c : id)
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) ||
                std::isdigit(static_cast<unsigned char>(c)));
  // A new password keeps the id.
  EXPECT_EQ(t.password("ABCDEFGH12345678").json()["data"]["backup_id"].asString(), id);
  // An unknown user gets 1400 with a message.
  p.userId = "null";
  const auto stranger = t.password("abcd1234");
  EXPECT_EQ(code(stranger), 1400);
  EXPECT_FALSE(stranger.json()["message"].asString().empty());
}

TEST(Transfer, ASaveMovesOnceFromOneDeviceToAnother) {
  TestServer s;
  Player old(s);
  old.dia(100);  // 3050 free jewels travel with the account
  Transfer from{old};
  EXPECT_EQ(code(from.upload(kSave)), 1400) << "no password yet";
  const std::string id = from.password("secret123").json()["data"]["backup_id"].asString();
  ASSERT_EQ(code(from.upload(kSave)), 200);

  Player fresh(s, false);
  Transfer to{fresh};
  EXPECT_EQ(code(to.lock(id)), 409) << "only a downloaded backup can be locked";
  const struct {
    const char* what;
    std::string password, id;
  } wrong[] = {{"wrong password", "secret124", id},
               {"wrong id", "secret123", "ZZZZZZZZZZZZ"},
               {"no id", "secret123", ""}};
  for (const auto& w : wrong) {
    const auto r = to.download(w.password, w.id);
    EXPECT_EQ(code(r), 1400) << w.what;
    EXPECT_FALSE(r.json()["message"].asString().empty()) << w.what;
  }
  auto got = to.download("secret123", id).json();
  ASSERT_EQ(got["code"].asNumber(), 200);
  EXPECT_EQ(got["data"]["saveData"].asString(), kSave);
  EXPECT_EQ(got["data"]["user_id"].asString(), old.userId);
  EXPECT_EQ(got["data"]["user_info"]["dia_free"].asNumber(), 3050);
  EXPECT_EQ(code(to.lock(id)), 200);
  EXPECT_EQ(code(to.lock(id)), 201);
  EXPECT_EQ(code(to.download("secret123", id)), 201);
  EXPECT_EQ(code(from.upload(kSave)), 201) << "a locked backup takes no new upload";
  // A new password after the takeover starts a new backup.
  const std::string next = from.password("secret123").json()["data"]["backup_id"].asString();
  EXPECT_NE(next, id);
  EXPECT_EQ(code(to.download("secret123", next)), 1400) << "never uploaded";
}

TEST(Transfer, UploadsAreCappedAtOneMegabyteAndMustBeASaveExport) {
  TestServer s;
  Player p(s);
  Transfer t{p};
  t.password("abcd1234");
  const std::string big = "{\"k\":\"" + std::string(1024 * 1024, 'x') + "\"}";
  const auto tooBig = t.upload(big);
  EXPECT_EQ(tooBig.status, 413);
  EXPECT_EQ(code(t.upload("not json")), 409);
  EXPECT_EQ(code(t.upload(kSave)), 200);
}

TEST(Transfer, ARestartKeepsUsersBalancesAndBackups) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  std::string userId, token, backupId;
  {
    TestServer s(db);
    Player p(s);
    p.dia(100);
    userId = p.userId;
    token = p.token;
    Transfer t{p};
    backupId = t.password("abcd1234").json()["data"]["backup_id"].asString();
    t.upload(kSave);
  }
  TestServer s(db);
  // The launch knows the user, the token is still good, the balance and the backup are there.
  EXPECT_EQ(s.get("/api_v1/app_launch.php?app_id=225&os=3&zq_user_id=" + userId)
                .form()
                .value("zq_user_id"),
            userId);
  Player p(s, false);
  p.userId = userId;
  p.token = token;
  p.idem = 100;  // keys of its own: the ones before the restart would replay their answers
  EXPECT_EQ(p.dia(100).json()["data"]["user_info"]["dia_free"].asNumber(), 3100);
  Player other(s, false);
  auto got = Transfer{other}.download("abcd1234", backupId).json();
  EXPECT_EQ(got["data"]["saveData"].asString(), kSave);
}

}  // namespace
