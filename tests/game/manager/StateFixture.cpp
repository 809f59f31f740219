/*
 * Runs the player state for tests on real save files and small generated tables. SetUp() prepares
 * the time zone, the folders, the master database and the tables; boot() then wires a store, the
 * application object, a recording server client and Pro, so sm(), pro() and data() are usable only
 * after it. The clock and the jewel balances are kept in the fixture and handed to the server
 * client, which lets them outlast a reboot(). The table texts come from one builder per data file,
 * go through dataFile() and are parsed in makeTables().
 */
#include "tests/game/manager/StateFixture.h"

#include <cstdlib>
#include <filesystem>

#include "game/lib/Debug/BalanceDebugger.h"
#include "game/lib/Debug/Debug.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MainShori.h"
#include "runtime/app/Date.h"
#include "runtime/app/Trace.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/fs/File.h"
#include "runtime/sql/Connection.h"
#include "runtime/value/Language.h"
#include "tests/support/TestAnalytics.h"

namespace statetest {
namespace {

std::string num(double v) { return rt::numberToString(v); }

std::string mealFile() {
  // The header starts with a UTF-8 byte order mark. A hex escape in C++ swallows every hex digit
  // that follows it, so the text right after the mark must not begin with 0-9 or a-f; the "i" of
  // "id" ends the escape.
  std::vector<std::vector<std::string>> rows = {
      {"\xEF\xBB\xBFid", "料理名", "性能", "出現ステージNo", "画像No", "顔差分No", "説明"}};
  const double stage1[] = {1.00, 1.50, 2.25, 3.38, 5.06, 7.59};
  for (int i = 1; i <= 108; ++i) {
    // Meals 1 to 7 have fixed values for tests to calculate with; from 8 on the value is ten times
    // the id, so meal 8 has 80, less than meal 7.
    const double spec = i <= 6 ? stage1[i - 1] : i == 7 ? 607.5 : 10.0 * i;
    // Integer division puts six meals in a stage: meal 6 gives 11 / 6 = 1, meal 7 gives 12 / 6 = 2
    // and meal 108 gives 113 / 6 = 18.
    rows.push_back({num(i), "料理" + num(i), num(spec), num((i + 5) / 6), num(i), "1", "一@二"});
  }
  return dataFile(rows);
}

std::string facilityFile() {
  std::vector<std::vector<std::string>> rows = {{"\xEF\xBB\xBFid", "名前", "効果", "効果成長率",
                                                 "コスト基礎値", "コスト上昇率", "AnimationY座標",
                                                 "解放金額"}};
  for (int i = 1; i <= 18; ++i) {
    std::string rate = "1.20", cost = num(1e6 * i), costRate = "1.50";
    // The comma operator keeps both assignments under the if.
    if (i == 1) rate = "1.10", cost = "45";
    if (i == 2) cost = "1000";
    if (i == 3) rate = "1.30", cost = "189000000000", costRate = "1.51";
    rows.push_back(
        {num(i), "設備" + num(i), "1", rate, cost, costRate, "-80", i == 1 ? "0" : num(1000 * i)});
  }
  return dataFile(rows);
}

std::string uniformFile() {
  std::vector<std::vector<std::string>> rows = {{"\xEF\xBB\xBFid",
                                                 "name",
                                                 "type",
                                                 "bonus",
                                                 "cost",
                                                 "x",
                                                 "h1",
                                                 "h2",
                                                 "h3",
                                                 "h4",
                                                 "h5",
                                                 "h6",
                                                 "b1",
                                                 "b2",
                                                 "b3",
                                                 "b4",
                                                 "b5",
                                                 "b6",
                                                 "stage",
                                                 "説明"}};
  const int costs[] = {1, 100, 215, 500};
  for (int i = 1; i <= 18; ++i) {
    const int cost = i <= 4 ? costs[i - 1] : 500 * i;
    rows.push_back({num(i), "制服" + num(i), "1",           "0.2",  num(cost),
                    "-",    num(1000 + i),   "1001",        "3019", "1001",
                    "1001", "3001",          num(2000 + i), "2001", "2001",
                    "2001", "2001",          "5001",        num(i), "説明"});
  }
  // Rows 101 to 105 have type 2 instead of 1, no bonus, no cost and stage 0. They share head 1030
  // and body 2030, both within the ranges that skinFile() generates.
  for (int i = 101; i <= 105; ++i) {
    rows.push_back({num(i), "有料" + num(i), "2",    "0",    "0",    "-",    "1030",
                    "1001", "1001",          "1001", "1001", "1001", "2030", "2001",
                    "2001", "2001",          "2001", "2001", "0",    "説明"});
  }
  return dataFile(rows);
}

std::string advertizeFile() {
  std::vector<std::vector<std::string>> rows = {{"\xEF\xBB\xBF宣伝レベル", "エリア名", "サムネ番号",
                                                 "ボーナス", "解放金額", "解放条件ステージ"}};
  for (int i = 1; i <= 18; ++i) {
    // Area 1 is nearly free while area 2 is far beyond the coins of an early game, so a purchase
    // test can expect exactly one area to open.
    const double price = i == 1 ? 1 : i == 2 ? 160000000 : 1e9 * i;
    rows.push_back({num(i), "エリア" + num(i), num(i), "0.5", num(price), num(i)});
  }
  return dataFile(rows);
}

std::string challengeFile() {
  std::vector<std::vector<std::string>> rows = {{"\xEF\xBB\xBFNo", "種別", "内容", "目標値",
                                                 "報酬種類", "報酬値", "種別コード", "内容コード",
                                                 "報酬コード"}};
  const char* daily[] = {"complete", "cooking", "miniGame", "getChance", "kuji",
                         "combo",    "camera",  "pointTap", "social"};
  const int targets[] = {5, 3, 1, 2, 1, 10, 1, 2, 1};
  for (int i = 1; i <= 9; ++i)
    rows.push_back({num(i), "1", "デイリー" + num(i), num(targets[i - 1]), "ダイヤ", "50", "daily",
                    daily[i - 1], "jewel"});
  const char* later[] = {"cooking", "miniGame", "getChance", "kuji"};
  // Ids restart at 1 here, so a row is identified by its kind and id together. Achievements 1 to
  // 17 are story goals with targets 2 to 18; the later ones take their kind from i % 4, so 18
  // gives index 2, getChance, with target 180.
  for (int i = 1; i <= 57; ++i) {
    const bool story = i <= 17;
    rows.push_back({num(i), "2", "実績" + num(i), story ? num(i + 1) : num(10 * i), "ダイヤ", "200",
                    "achievement", story ? "story" : later[i % 4], "jewel"});
  }
  return dataFile(rows);
}

std::string skinFile() {
  std::vector<std::vector<std::string>> rows = {{"\xEF\xBB\xBFセーブ番号", "名前（10文字まで）",
                                                 "カテゴリ(表示タブ）", "ランク", "ガチャコード"}};
  for (int i = 1; i <= 67; ++i) rows.push_back({num(1000 + i), "頭" + num(i), "head", "1", "1001"});
  for (int i = 1; i <= 59; ++i) rows.push_back({num(2000 + i), "体" + num(i), "body", "1", "1001"});
  return dataFile(rows);
}

std::string cafeFile() {
  std::vector<std::vector<std::string>> rows = {{"\xEF\xBB\xBFid", "名前（10文字まで）", "カテゴリ",
                                                 "カテゴリ（確認用）", "ランク", "ガチャコード",
                                                 "特別なセリフ"}};
  // Categories cycle through 1 to 8: item 8 is in 8, item 9 is back in 1, and 136 items make 17
  // for each. The first eight, one per category, carry gacha code 0 instead of 1001.
  for (int i = 1; i <= 136; ++i)
    rows.push_back(
        {num(i), "家具" + num(i), num((i - 1) % 8 + 1), "分類", "1", i <= 8 ? "0" : "1001", "0"});
  return dataFile(rows);
}

}  // namespace

std::string dataFile(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (const auto& row : rows) {
    // The tab goes before every cell but the first, so a row gets no trailing tab; the last row
    // ends in CR LF like the others.
    for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
    text += "\r\n";
  }
  return text;
}

std::shared_ptr<game::Tables> makeTables() {
  auto t = std::make_shared<game::Tables>();
  t->setTextData("mealData.txt", mealFile());
  t->setTextData("facilityData.txt", facilityFile());
  t->setTextData("uniformData.txt", uniformFile());
  t->setTextData("advertizeData.txt", advertizeFile());
  t->setTextData("challengeData.txt", challengeFile());
  t->setTextData("kisekaeSkinData.txt", skinFile());
  t->setTextData("kisekaeCafeData.txt", cafeFile());
  // These calls take no arguments and work from the texts set above, so they have to come after
  // them.
  t->createFacilityDictionary();
  t->loadEpronData();
  t->loadChallengeData();
  t->loadKisekaeData();
  return t;
}

void StateFixture::SetUp() {
  rt::setTraceToStdout(false);
  // getenv() returns a pointer into the environment that the setenv() below may invalidate, so the
  // value is copied. hadTz tells an unset variable from an empty one when TearDown() restores it.
  if (const char* tz = std::getenv("TZ")) {
    hadTz = true;
    oldTz = tz;
  }
  setenv("TZ", "Asia/Tokyo", 1);
  std::filesystem::create_directories(dir.file("save"));
  std::filesystem::create_directories(dir.file("app"));
  rt::File::setApplicationStorageDirectory(dir.file("save"));
  rt::File::setApplicationDirectory(dir.file("app"));
  {
    // SQLite writes no proper database until something is stored, hence the small table. The block
    // destroys this connection before a run starts.
    rt::sql::Connection master;
    master.open(dir.file("app/toffilDB_Master.db"), rt::sql::OpenMode::Create);
    master.execute("CREATE TABLE IF NOT EXISTS master (id INTEGER)");
  }
  tables = makeTables();
  now = local(2025, 3, 10, 12, 0, 0);
}

// The application object also holds the server client and the store, so resetting server first
// only drops the fixture's share. main then goes before the store, and the store before the layer
// it was built on. The folders are cleared after that, when the run no longer needs them. Without
// a boot() the resets do nothing.
void StateFixture::TearDown() {
  server.reset();
  main.reset();
  store.reset();
  layer.reset();
  rt::File::setApplicationStorageDirectory("");
  rt::File::setApplicationDirectory("");
  if (hadTz)
    setenv("TZ", oldTz.c_str(), 1);
  else
    unsetenv("TZ");
  rt::setTraceToStdout(true);
}

// Needs a booted run. The clocks differ in unit: lastCMTime is in whole seconds and
// lastRewardedVideoAdTime in milliseconds, so 1000 and 1000 set them back by 1000 and 1000000.
// Both count from the device clock, not from the fixture's server time, so setNow() and
// advanceMs() do not move them.
void StateFixture::setAdClocks(std::int32_t interSec, std::int32_t rewardSec) {
  auto& ads = *main->adManager;
  const double nowMs = rt::Date::now().getTime();
  ads.lastCMTime = rt::toInt32(nowMs / 1000) - interSec;
  ads.lastRewardedVideoAdTime = nowMs - rewardSec * 1000.0;
}

// Feeds the ad manager a reply text instead of setting a flag. On sends vNo itself; off puts
// "not-" in front, so the value cannot match.
void StateFixture::setSinsaMode(bool on) {
  main->adManager->sinsaApiSuccessHandler(
      "sinsei_v_no=" + (on ? game::MainShori::vNo : "not-" + game::MainShori::vNo));
}

// Expects no earlier run to be alive; reboot() drops one first. Pro is created last because the
// state loads itself from the store at that point, so everything set on main has to be in place by
// then.
game::StatusManager& StateFixture::boot() {
  layer = std::make_shared<game::OneSQL>("toffil");
  store = std::make_shared<game::MySqlLite>("toffil", layer);
  main = rt::make<game::Main>(game::Main::Settings::holderOnly());
  main->so = store;
  main->dataTables = tables;
  main->DEBUG_MODE = true;
  main->adManager = std::make_shared<game::AdManager>("ja");
  setAdClocks(1000, 1000);
  server = std::make_shared<testsupport::TestServerAccess>();
  // Reports pile up over reboots, since nothing here clears them. The lambda captures this, so the
  // client must not outlive the fixture.
  server->onDebugData = [this](const std::string& e, const rt::Object& d) {
    debugReports.emplace_back(e, d);
  };
  main->serverAccess = server;
  // The client is new at each boot, so the clock and balances kept in the fixture are passed on
  // again.
  setNow(now);
  setUserInfo(userInfo);
  testsupport::TestAnalytics::install(*main, &events, &stageEvents);
  main->pro = std::make_shared<game::Pro>(main.get());
  return sm();
}

// Before boot() there is no client and the value is only remembered. An empty optional means no
// server time.
void StateFixture::setNow(const std::optional<rt::Date>& d) {
  now = d;
  if (server) server->anchorServerTime(d);
}

void StateFixture::setUserInfo(const game::UserInfo& info) {
  userInfo = info;
  if (server) server->setUserInfo(info);
}

int StateFixture::playLogs() {
  const auto* d = game::Debug::balanceDebugger();
  return d ? d->totalPlayCount : 0;
}

// boot() replaces the layer and the store before main, so without these resets new connections
// would open while the old run still held the same files. References taken earlier from sm(),
// pro() or data() are dead afterwards; the tables, clock, balances and recorded reports stay.
game::StatusManager& StateFixture::reboot() {
  server.reset();
  main.reset();
  store.reset();
  layer.reset();
  return boot();
}

game::StatusManager& StateFixture::login() {
  boot();
  sm().initialize();
  return sm();
}

// rt::Date counts months from 0, so March, 3 here, is passed on as 2. The zone comes from TZ, so
// the result is right only after SetUp() has pinned it: noon then means 03:00 UTC.
rt::Date StateFixture::local(int year, int month, int day, int hour, int minute, int second,
                             int ms) {
  return rt::Date(year, month - 1, day, hour, minute, second, ms);
}

}  // namespace statetest
