// The legacy device transfer against toffil-server: the save store's upload and withdrawal on a
// real save file, and the transfer overlay driven by taps on the headless driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <thread>

#include <httplib.h>

#include "GameServerFixture.h"
#include "game/system/DataIkouPop.h"
#include "game/system/MyClickManager.h"
#include "game/system/MySqlLite.h"
#include "runtime/app/Clipboard.h"
#include "runtime/app/NavigateToURL.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Base64.h"
#include "server/Decode.h"
#include "tests/game/system/StoreFixture.h"

namespace {

using game::DataIkouPop;

constexpr const char* kKeyPath = "/ikou_ver2/get_savekey.php";
constexpr const char* kUploadPath = "/ikou_ver2/save_json.php";
constexpr const char* kWithdrawPath = "/ikou_ver2/save_can.php";

// The store tests' fixture used as a plain helper: a real save file in a temporary folder.
struct StoreEnv : storetest::StoreFixture {
  void TestBody() override {}
};

struct Upload {
  int ok = -1;
  std::string key;
  std::string code;
};

class TransferTest : public nettest::GameServerFixture {
 protected:
  static void SetUpTestSuite() {
    rt::setTraceToStdout(false);
    auto& lib = rt::Library::instance();
    lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
    lib.load();
  }
  void SetUp() override {
    GameServerFixture::SetUp();
    storeEnv.SetUp();
    storeEnv.open();
    begin();
  }
  void TearDown() override {
    DataIkouPop::disposeInstance();
    endRun();
    storeEnv.TearDown();
    GameServerFixture::TearDown();
  }
  // A run whose store is the real save store.
  void begin() {
    auto& m = startRun();
    m.so = storeEnv.store;
    m.myClickManager = std::make_shared<game::MyClickManager>(-0.3);
    trace = std::make_unique<rt::TraceCapture>();
  }
  game::MySqlLite& so() { return *storeEnv.store; }
  // A real save is posted whole, form-encoded. A peer built on a cpp-httplib that refuses form
  // bodies over 8 KB (413) cannot take one, and the tests that need an upload skip.
  bool peerTakesWholeSaves() {
    httplib::Client client("127.0.0.1", server->port());
    const auto res = client.Post(kUploadPath, "jsonStr=" + std::string(64 * 1024, 'A'),
                                 "application/x-www-form-urlencoded");
    server->clearRequests();
    return res && res->status != 413;
  }
  std::string stored(const char* key) {
    const rt::Value* v = so().data.get(key);
    return v == nullptr || v->isNullish() ? "<absent>" : v->toString();
  }
  Upload upload() {
    Upload u;
    so().sendSaveData([&u](int ok, const std::string& key, const std::string& code) {
      u = {ok, key, code};
    });
    for (int i = 0; i < 10 && u.ok < 0; ++i) advanceMs(10);
    return u;
  }
  // The save file the last upload carried, written out and read back as rows.
  storetest::Rows uploadedRows(std::string* jsonStr = nullptr) {
    const auto sent = server->requests(kUploadPath);
    if (sent.empty()) return {};
    const std::string b64 = server::Params::fromText(sent.back().body).value("jsonStr");
    if (jsonStr != nullptr) *jsonStr = b64;
    const rt::Bytes bytes = rt::base64Decode(b64);
    const std::string path = (storeEnv.root / "uploaded.db").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return storeEnv.rowsOf(path);
  }
  // No trace line holds a transfer key or check code.
  void expectNoSecretIn(const std::vector<std::string>& secrets) {
    for (const auto& line : trace->lines()) {
      for (const auto& s : secrets) {
        if (!s.empty()) {
          EXPECT_EQ(line.find(s), std::string::npos) << line;
        }
      }
    }
  }
  void tap(const std::string& path) {
    driver->tapObject("DataIkouPop.mc." + path);
    advanceMs(2);
    advanceMs(10);
    advanceMs(10);
  }
  std::shared_ptr<rt::DisplayObject> part(const std::string& path) {
    return DataIkouPop::instance()->mc->get<rt::DisplayObject>(path);
  }
  bool visible(const std::string& path) { return part(path)->visible(); }
  std::string textOf(const std::string& path) {
    return DataIkouPop::instance()->mc->get<rt::TextField>(path)->text();
  }

  StoreEnv storeEnv;
  std::unique_ptr<rt::TraceCapture> trace;
};

TEST_F(TransferTest, UploadSendsTheWholeSaveHoldingItsOwnKey) {
  if (!peerTakesWholeSaves()) GTEST_SKIP() << "toffil-server refuses form bodies over 8 KB";
  // Runs of these letters encode to "+" and "/" in Base64 whatever their place in the file.
  const std::string probe = std::string(12, '?') + std::string(12, '>');
  so().data.set("probe", probe);
  so().flush();
  const Upload u = upload();
  ASSERT_EQ(u.ok, 1);
  EXPECT_EQ(u.key.size(), 8u);
  EXPECT_EQ(u.code.size(), 4u);
  EXPECT_EQ(stored("savekey"), u.key);
  EXPECT_EQ(stored("rand_id"), u.code);

  std::string jsonStr;
  const auto rows = uploadedRows(&jsonStr);
  ASSERT_TRUE(rows.count("savekey"));
  EXPECT_EQ(rows.at("savekey").value, u.key);
  EXPECT_EQ(rows.at("probe").value, probe);
  EXPECT_NE(jsonStr.find('+'), std::string::npos);
  EXPECT_NE(jsonStr.find('/'), std::string::npos);
  // What arrived is the backup copy byte for byte.
  std::ifstream backup(storeEnv.backupPath(), std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(backup)), {});
  const rt::Bytes sentBytes = rt::base64Decode(jsonStr);
  EXPECT_EQ(std::string(sentBytes.begin(), sentBytes.end()), file);

  // The key request carried the new legacy user id: 16 of the 52 letters.
  const std::string id = stored("zq_user_id");
  ASSERT_EQ(id.size(), 16u);
  for (char c : id) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << id;
  auto keyRequests = server->requests(kKeyPath);
  ASSERT_EQ(keyRequests.size(), 1u);
  const auto form = server::Params::fromText(keyRequests[0].body);
  EXPECT_EQ(form.value("zq_user_id"), id);
  EXPECT_EQ(form.value("app_id"), "225");
  const auto uploadForm = server::Params::fromText(server->requests(kUploadPath)[0].body);
  EXPECT_EQ(uploadForm.value("savekey"), u.key);
  EXPECT_EQ(uploadForm.value("rand_id"), u.code);

  // A later upload sends the same id and gets a fresh key.
  const Upload again = upload();
  ASSERT_EQ(again.ok, 1);
  EXPECT_NE(again.key, u.key);
  keyRequests = server->requests(kKeyPath);
  ASSERT_EQ(keyRequests.size(), 2u);
  EXPECT_EQ(server::Params::fromText(keyRequests[1].body).value("zq_user_id"), id);
  expectNoSecretIn({u.key, u.code, again.key, again.code});
}

TEST_F(TransferTest, LegacyIdsDifferBetweenInstallsUnderOneSeed) {
  if (!peerTakesWholeSaves()) GTEST_SKIP() << "toffil-server refuses form bodies over 8 KB";
  std::set<std::string> ids;
  for (int i = 0; i < 3; ++i) {
    so().data.set("zq_user_id", "");
    ASSERT_EQ(upload().ok, 1);
    ids.insert(stored("zq_user_id"));
    begin();  // a new run: the game's random source starts from the same seed
  }
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(TransferTest, EveryFailedStepEndsTheUploadWithZero) {
  struct Case {
    const char* name;
    const char* path;
    server::Fault fault;
    bool keysEmpty;  // the key step failed, so no key or code is left
  };
  const Case cases[] = {
      {"key refused", kKeyPath, server::Fault::replaceBody("res_stat=ng"), true},
      {"key not a form", kKeyPath, server::Fault::replaceBody("<html>busy</html>"), true},
      {"key error status", kKeyPath, server::Fault::httpStatus(502), true},
      {"key without a code", kKeyPath, server::Fault::replaceBody("res_stat=ok&savekey=AB12CD34"),
       true},
      {"key past 5 s", kKeyPath, server::Fault::held(), true},
      {"upload refused", kUploadPath, server::Fault::replaceBody("res_stat=ng"), false},
      {"upload cut off", kUploadPath, server::Fault::dropped(), false},
      {"upload past 5 s", kUploadPath, server::Fault::held(), false},
  };
  httpWaitMs = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    begin();
    server->switches().set(c.path, c.fault, 1);
    Upload u;
    so().sendSaveData([&u](int ok, const std::string& key, const std::string& code) {
      u = {ok, key, code};
    });
    advanceMs(10);
    advanceMs(10);
    advanceMs(5100);
    server->switches().releaseHeld();
    EXPECT_EQ(u.ok, 0);
    EXPECT_EQ(u.key, "");
    EXPECT_EQ(u.code, "");
    if (c.keysEmpty) {
      EXPECT_EQ(stored("savekey"), "");
      EXPECT_EQ(stored("rand_id"), "");
    }
  }
}

TEST_F(TransferTest, WithoutNetworkTheUploadFailsAndLeavesNoKey) {
  so().data.set("savekey", "OLDKEY12");
  so().data.set("rand_id", "OLD1");
  server->stop();
  const Upload u = upload();
  EXPECT_EQ(u.ok, 0);
  EXPECT_EQ(stored("savekey"), "");
  EXPECT_EQ(stored("rand_id"), "");
}

TEST_F(TransferTest, WithdrawNeedsTheRightCodeAndWorksOnce) {
  if (!peerTakesWholeSaves()) GTEST_SKIP() << "toffil-server refuses form bodies over 8 KB";
  const Upload u = upload();
  ASSERT_EQ(u.ok, 1);
  const auto withdraw = [&](const std::string& key, const std::string& code) {
    int result = -1;
    so().sendSaveCan(key, code, [&](int ok) { result = ok; });
    advanceMs(10);
    advanceMs(10);
    return result;
  };
  EXPECT_EQ(withdraw(u.key, "ZZZZ"), 0);
  EXPECT_EQ(withdraw(u.key, u.code), 1);
  EXPECT_EQ(withdraw(u.key, u.code), 0);
  const auto form = server::Params::fromText(server->requests(kWithdrawPath)[1].body);
  EXPECT_EQ(form.value("savekey"), u.key);
  EXPECT_EQ(form.value("rand_id"), u.code);
  EXPECT_EQ(form.value("app_id"), "225");
  expectNoSecretIn({u.key, u.code});
}

// The overlay, as the scene switch shows it while "dataikou" is 1.
TEST_F(TransferTest, OverlayWithdrawsUploadsAnewAndCopies) {
  if (!peerTakesWholeSaves()) GTEST_SKIP() << "toffil-server refuses form bodies over 8 KB";
  const Upload first = upload();
  ASSERT_EQ(first.ok, 1);
  so().data.set("dataikou", 1);
  so().flush();

  DataIkouPop::show();
  ASSERT_TRUE(DataIkouPop::isShown());
  EXPECT_TRUE(visible("sousin2_in"));
  EXPECT_FALSE(visible("sousin_in"));
  EXPECT_FALSE(visible("tushinchu"));
  EXPECT_FALSE(visible("sousin2_in.ng_mc"));
  EXPECT_FALSE(visible("embeddedFonts"));
  EXPECT_EQ(textOf("sousin2_in.send_ok_mc.savekey_txt"), first.key);
  EXPECT_EQ(textOf("sousin2_in.send_ok_mc.rand_id_txt"), first.code);
  // Centred on the 640 x 1120 display from its size, in whole pixels.
  const auto panel = part("sousin2_in");
  EXPECT_EQ(panel->x(), std::trunc(320 - panel->width() / 2));
  EXPECT_EQ(panel->y(), std::trunc(560 - panel->height() / 2));
  EXPECT_GT(panel->x(), 0);
  EXPECT_EQ(part("tushinchu")->x(), 320);
  EXPECT_EQ(part("tushinchu")->y(), 560);

  // Copy the key, then the code.
  tap("sousin2_in.send_ok_mc.copyBtn");
  EXPECT_EQ(driver->clipboard().getData(rt::ClipboardFormats::TEXT_FORMAT), first.key);
  auto copied = std::static_pointer_cast<rt::MovieClip>(part("sousin2_in.send_ok_mc.copyMC"));
  EXPECT_TRUE(copied->visible());
  EXPECT_TRUE(copied->isPlaying());
  driver->advanceFrames(copied->totalFrames());
  EXPECT_FALSE(copied->visible());
  tap("sousin2_in.send_ok_mc.copyBtn2");
  EXPECT_EQ(driver->clipboard().getData(rt::ClipboardFormats::TEXT_FORMAT), first.code);

  // Withdraw: the send panel.
  tap("sousin2_in.canBtn");
  EXPECT_EQ(stored("dataikou"), "0");
  EXPECT_EQ(stored("savekey"), "");
  EXPECT_TRUE(visible("sousin_in"));
  EXPECT_FALSE(visible("sousin2_in"));
  EXPECT_FALSE(visible("sousin_in.ng_mc"));
  EXPECT_FALSE(visible("tushinchu"));
  EXPECT_TRUE(trace->contains("データ送信キャンセル"));

  // Send anew: the sent panel with the new key and code.
  tap("sousin_in.sendBtn");
  EXPECT_TRUE(trace->contains("データ送信します"));
  EXPECT_TRUE(trace->contains("sendSaveData() @ okFlag: 1"));
  EXPECT_EQ(stored("dataikou"), "1");
  const std::string key = stored("savekey");
  const std::string code = stored("rand_id");
  EXPECT_EQ(key.size(), 8u);
  EXPECT_NE(key, first.key);
  EXPECT_TRUE(visible("sousin2_in"));
  EXPECT_EQ(textOf("sousin2_in.send_ok_mc.savekey_txt"), key);
  EXPECT_EQ(textOf("sousin2_in.send_ok_mc.rand_id_txt"), code);
  EXPECT_EQ(uploadedRows().at("savekey").value, key);

  // The inquiry page.
  rt::clearOpenedUrls();
  tap("sousin2_in.contactButton");
  ASSERT_EQ(rt::openedUrls().size(), 1u);
  EXPECT_NE(rt::openedUrls()[0].find("/api_v1/toiawase.php?app_name="), std::string::npos);

  DataIkouPop::close();
  EXPECT_FALSE(DataIkouPop::isShown());
  EXPECT_EQ(DataIkouPop::instance()->parent(), nullptr);
  expectNoSecretIn({first.key, first.code, key, code});
}

TEST_F(TransferTest, OverlayShowsTheFailureNoticeOfItsPanel) {
  if (!peerTakesWholeSaves()) GTEST_SKIP() << "toffil-server refuses form bodies over 8 KB";
  so().data.set("dataikou", 1);
  so().data.set("savekey", "NOSUCHK1");
  so().data.set("rand_id", "NOPE");
  DataIkouPop::show();
  // Withdrawing an upload the server does not know fails on the sent panel.
  tap("sousin2_in.canBtn");
  EXPECT_TRUE(visible("sousin2_in"));
  EXPECT_TRUE(visible("sousin2_in.ng_mc"));
  EXPECT_FALSE(visible("tushinchu"));
  EXPECT_EQ(stored("dataikou"), "1");

  // Reach the send panel, then send without network.
  const Upload u = upload();
  ASSERT_EQ(u.ok, 1);
  DataIkouPop::show();
  tap("sousin2_in.canBtn");
  ASSERT_TRUE(visible("sousin_in"));
  server->stop();
  tap("sousin_in.sendBtn");
  EXPECT_TRUE(visible("sousin_in"));
  EXPECT_TRUE(visible("sousin_in.ng_mc"));
  EXPECT_FALSE(visible("tushinchu"));
  EXPECT_EQ(stored("dataikou"), "0");
  EXPECT_EQ(stored("savekey"), "");
  EXPECT_EQ(stored("rand_id"), "");
  EXPECT_TRUE(trace->contains("sendSaveData() @ okFlag: 0"));

  // The send panel's close button hides the overlay and drops its taps.
  tap("sousin_in.closeBtn");
  EXPECT_FALSE(DataIkouPop::isShown());
  for (const auto& t : main->myClickManager->myClickArr)
    EXPECT_FALSE(DataIkouPop::instance()->contains(t->obj.get())) << t->obj->name();
  EXPECT_THROW(driver->tapObject("DataIkouPop.mc.sousin_in.sendBtn"), rt::Error);
}

TEST_F(TransferTest, ShowingAgainRaisesTheOverlayAndTheRegistrationSurvivesItsDisposal) {
  if (!peerTakesWholeSaves()) GTEST_SKIP() << "toffil-server refuses form bodies over 8 KB";
  httpWaitMs = 50;  // a held answer does not stop the clock
  begin();
  ASSERT_EQ(upload().ok, 1);
  so().data.set("dataikou", 1);
  DataIkouPop::show();
  auto cover = main->addChild(rt::make<rt::Sprite>());
  DataIkouPop::show();
  EXPECT_EQ(main->getChildIndex(DataIkouPop::instance().get()), main->numChildren() - 1);
  // Taps still reach it after the raise.
  tap("sousin2_in.canBtn");
  ASSERT_TRUE(visible("sousin_in"));

  // An upload whose overlay is gone when the answer comes still registers the upload.
  server->switches().set(kUploadPath, server::Fault::held(), 1);
  driver->tapObject("DataIkouPop.mc.sousin_in.sendBtn");
  advanceMs(2);
  advanceMs(10);
  ASSERT_TRUE(visible("tushinchu"));
  ASSERT_EQ(stored("dataikou"), "0");
  DataIkouPop::disposeInstance();
  server->switches().releaseHeld();
  for (int i = 0; i < 100 && stored("dataikou") != "1"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    advanceMs(1);
  }
  EXPECT_EQ(stored("dataikou"), "1");
}

}  // namespace
