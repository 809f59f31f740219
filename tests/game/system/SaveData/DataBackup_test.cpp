// The save as JSON: what an export writes, what an import takes (and refuses), and dataCheck.
#include "game/system/SaveData/DataBackup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/Main.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/SaveData/Migration.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/value/Json.h"

namespace game {
namespace {

using rt::Kind;
using rt::Object;
using rt::Value;

// A store without a file: counts flushes and can refuse them.
class MemoryStore : public BaseSharedObject {
 public:
  // The count rises before the result is returned, so a refused flush is counted too. Nothing is
  // copied or written here, which leaves so.data as the whole state a test has to look at.
  bool flush() override {
    ++flushes;
    return flushResult;
  }
  int flushes = 0;
  bool flushResult = true;
};

// 2026-01-01T00:00:00Z
constexpr double kNow = 1767225600000.0;

// Pins the time zone for each test and puts it back afterwards, so that dates rendered in local
// time come out the same on every machine.
class DataBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::setTraceToStdout(false);
    const char* tz = std::getenv("TZ");
    // Copied into a string because setenv below may invalidate the pointer getenv returned. hadTz
    // keeps "unset" apart from "set to empty", which savedTz alone cannot tell.
    savedTz = tz ? tz : "";
    hadTz = tz != nullptr;
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ; TearDown repeats it after restoring the
    // variable.
    tzset();
  }
  void TearDown() override {
    if (hadTz)
      setenv("TZ", savedTz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    rt::setTraceToStdout(true);
  }
  // Runs the import on the fixture's store with "2.0.0" as the app version, the value later
  // expected in System.AppVer.
  bool import(const std::string& json, bool flush = true) {
    return DataBackup::importFromJson(so, migration, "2.0.0", json, flush);
  }

  MemoryStore so;
  Migration migration;
  std::string savedTz;
  bool hadTz = false;
};

TEST_F(DataBackupTest, ExportWritesTheMapAndForgetsTheStamps) {
  so.data.set("point", Value("8"));  // read back from the table: a text
  so.data.set("money", Value(123.5));
  so.data.set("list", Value::vector(Kind::Int, {1, 2}));
  so.data.set("gone", Value::null());
  const auto json = DataBackup::exportToJson(so, "1.2.3", kNow);
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(*json, R"({"point":"8","money":123.5,"list":[1,2],"gone":null,"System.AppVer":"1.2.3",)"
                   R"("System.BackupVer":"0.1.0","System.BackupDate":"2026-01-01 00:00:00"})");
  // The version stamp stays in the map after the export, while the two backup stamps are set to
  // null. Their keys still exist, so get() returns a pointer that can be dereferenced.
  EXPECT_EQ(*so.data.get("System.AppVer"), Value("1.2.3"));
  EXPECT_TRUE(so.data.get("System.BackupVer")->isNull());
  EXPECT_TRUE(so.data.get("System.BackupDate")->isNull());
  EXPECT_EQ(so.flushes, 0);
}

// A list of numbers or numeric texts comes back as an Int vector: [3,"4"] gives 3 and 4, and both
// [] and [null] give an empty one. A single true keeps the list an Array, with "4" still a text. A
// scalar such as "7" is not converted.
TEST_F(DataBackupTest, ImportRestoresVectorsMigratesAndStamps) {
  so.data.set("onlyHere", Value(1));
  ASSERT_TRUE(import(R"({"mealStats":[3,"4"],"todayDailyNos":[],"empty1":[null],)"
                     R"("texts":["a","b"],"mixed":[3,"4",true],"table":[[1,2],[3]],)"
                     R"("point":"7","System.BackupDate":"2025-05-05 10:00:00"})"));
  EXPECT_EQ(so.flushes, 1);
  const Object& d = so.data;
  EXPECT_EQ(*d.get("mealStats"), Value::vector(Kind::Int, {3, 4}));
  EXPECT_EQ(d.get("mealStats")->elementKind(), Kind::Int);
  EXPECT_EQ(*d.get("todayDailyNos"), Value::vector(Kind::Int, {}));
  EXPECT_EQ(*d.get("empty1"), Value::vector(Kind::Int, {}));
  EXPECT_EQ(*d.get("texts"), Value(rt::Array{"a", "b"}));
  EXPECT_EQ(*d.get("mixed"), Value(rt::Array{3.0, "4", true}));
  EXPECT_TRUE(d.get("table")->isArray());
  EXPECT_EQ(*d.get("point"), Value("7"));
  // Batch 000 ran on the imported map.
  EXPECT_EQ(*d.get("System.MigrationNo"), Value(1));
  EXPECT_EQ(*d.get("System.LastLaunch"), Value(0));
  EXPECT_EQ(*d.get("System.AppVer"), Value("2.0.0"));
  EXPECT_EQ(*d.get("System.BackupVer"), Value("0.1.0"));
  EXPECT_EQ(*d.get("System.BackupDate"), Value("2025-05-05 10:00:00"));
  // What only this device held goes at the flush.
  EXPECT_TRUE(d.get("onlyHere")->isNull());
}

// For these keys the device's value wins over the imported one. System.FCMToken has no value here,
// so the imported token is dropped and the key stays absent: get() gives nullptr, not a null
// Value. MigrationNo 1 skips batch 000, whose defaults would otherwise touch the same keys.
TEST_F(DataBackupTest, ImportKeepsThisDevicesIdentity) {
  so.data.set("System.ZQUserId", Value("mine"));
  so.data.set("System.NoAds", Value(true));
  so.data.set("System.SendWaitingEvents", Value("e1,e2"));
  ASSERT_TRUE(import(R"({"System.ZQUserId":"theirs","System.NoAds":false,)"
                     R"("System.FCMToken":"their-token","System.MigrationNo":1})"));
  EXPECT_EQ(*so.data.get("System.ZQUserId"), Value("mine"));
  EXPECT_EQ(*so.data.get("System.NoAds"), Value(true));
  EXPECT_EQ(*so.data.get("System.SendWaitingEvents"), Value("e1,e2"));
  EXPECT_EQ(so.data.get("System.FCMToken"), nullptr);
}

TEST_F(DataBackupTest, ImportWithoutFlushWritesNothing) {
  ASSERT_TRUE(import(R"({"point":1})", false));
  EXPECT_EQ(so.flushes, 0);
  EXPECT_EQ(*so.data.get("point"), Value(1));
}

// The flush happens after the map has been changed, so a refusal has to bring the old map back.
// The size of 1 shows that no stamp, default or migration key is left behind.
TEST_F(DataBackupTest, ImportThatCannotBeWrittenReportsFailureAndKeepsTheMap) {
  so.data.set("point", Value(8));
  so.flushResult = false;
  EXPECT_FALSE(import(R"({"point":1})"));
  EXPECT_EQ(*so.data.get("point"), Value(8));
  EXPECT_EQ(so.data.size(), 1u);
}

TEST_F(DataBackupTest, ApplicationFormsUseTheApplicationsStoreAndVersion) {
  {
    rt::TraceCapture trace;
    EXPECT_FALSE(DataBackup::exportToJson().has_value());  // no store yet
    EXPECT_EQ(trace.lines().at(0), "[DataBackup] <ERROR> exportToJson() @ エクスポートエラー");
  }
  // From here the short forms have a store to work on: they reach it through the application's
  // Main, not through the fixture's so.
  auto main = rt::make<Main>(Main::Settings::holderOnly());
  auto store = std::make_shared<MemoryStore>();
  main->so = store;
  ASSERT_TRUE(DataBackup::importFromJson(R"({"point":3})", false));
  const std::string version =
      rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber;
  EXPECT_EQ(*store->data.get("System.AppVer"), Value(version));
  EXPECT_EQ(*store->data.get("System.MigrationNo"), Value(1));
  const auto json = DataBackup::exportToJson();
  ASSERT_TRUE(json.has_value());
  EXPECT_NE(json->find(R"("point":3)"), std::string::npos);
}

// The text is a std::string because the oversized case is built at run time.
struct Refused {
  const char* name;
  std::string json;
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class DataBackupRefuses : public DataBackupTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(DataBackupRefuses, LeavesTheSaveUntouched) {
  so.data.set("point", Value(8));
  const Object before = so.data;
  rt::TraceCapture trace;
  EXPECT_FALSE(import(GetParam().json));
  EXPECT_EQ(so.data, before);
  EXPECT_EQ(so.flushes, 0);
  // The headline must be followed by at least one more line, whose wording is left open.
  ASSERT_GE(trace.lines().size(), 2u);
  EXPECT_EQ(trace.lines()[0], "[DataBackup] <ERROR> importFromJson() @ インポートエラー");
}

// Type rules depend on the key: "point":"7" is accepted elsewhere, yet an empty text is refused.
// Oversized is well-formed JSON whose text value alone fills MAX_IMPORT_BYTES; the 8 characters
// around it push it over. lastAppData is an old key that the migration moves to System.LastLaunch,
// so its type matters as well.
const Refused kRefused[] = {
    {"NotJson", "{point:1"},
    {"Array", "[1,2]"},
    {"Number", "12"},
    {"Null", "null"},
    {"Oversized", "{\"x\":\"" + std::string(DataBackup::MAX_IMPORT_BYTES, 'a') + "\"}"},
    {"CoinsNotANumber", R"({"money":"abc"})"},
    {"CoinsAList", R"({"money":[1]})"},
    {"CountEmptyText", R"({"point":""})"},
    {"ListAsText", R"({"mealStats":"1,2"})"},
    {"ListOfTexts", R"({"mealStats":["a"]})"},
    {"ListOfFlags", R"({"stageStats":[true]})"},
    {"StampNotText", R"({"dailyAt":5})"},
    {"FlagAnObject", R"({"isFinishedOpTutorial":{}})"},
    {"SystemKeyAList", R"({"System.FCMToken":["x"]})"},
    {"MigratedStampAList", R"({"lastAppData":[1]})"},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Texts, DataBackupRefuses, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Text that does not parse gives no result, whereas an empty object gives one whose stamps are
// present but undefined. The stamps lose their "System." prefix in the result; asked keys keep
// their names, and a missing one is undefined too.
TEST_F(DataBackupTest, DataCheckReadsTheStampsAndAskedKeys) {
  rt::TraceCapture trace;
  EXPECT_FALSE(DataBackup::dataCheck("not json").has_value());
  EXPECT_EQ(trace.lines().at(0), "[DataBackup] <ERROR> dataCheck() @ データチェックエラー");

  const auto empty = DataBackup::dataCheck("{}");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->get("AppVer")->isUndefined());
  EXPECT_TRUE(empty->get("BackupDate")->isUndefined());

  const auto full = DataBackup::dataCheck(
      R"({"System.AppVer":"1.0","System.BackupDate":"2025-01-01 00:00:00","paidJewel":5})",
      {"paidJewel", "freeJewel"});
  ASSERT_TRUE(full.has_value());
  EXPECT_EQ(*full->get("AppVer"), Value("1.0"));
  EXPECT_EQ(*full->get("BackupDate"), Value("2025-01-01 00:00:00"));
  EXPECT_EQ(*full->get("paidJewel"), Value(5.0));
  EXPECT_TRUE(full->get("freeJewel")->isUndefined());
}

}  // namespace
}  // namespace game
