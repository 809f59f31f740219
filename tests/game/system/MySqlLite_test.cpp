// The save store over a real save file: what a restart gives back, and what each flush writes.
#include "game/system/MySqlLite.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/value/Language.h"

#include "tests/game/system/StoreFixture.h"

namespace storetest {
namespace {

using rt::Kind;
using rt::Value;

using MySqlLiteTest = StoreFixture;

TEST_F(MySqlLiteTest, FirstRunCreatesTheTableAndAnEmptyBackup) {
  auto& so = open();
  EXPECT_TRUE(so.data.empty());
  EXPECT_FALSE(layer->errorState());
  EXPECT_TRUE(view->shown.empty());
  EXPECT_TRUE(rows().empty());
  ASSERT_TRUE(std::filesystem::exists(backupPath()));
  EXPECT_TRUE(rowsOf(backupPath()).empty());  // the table exists in the backup too
  EXPECT_EQ(layer->firstFLg, 1);
}

// The file keeps plain values as text under one type code, so the kind can change on the way: the
// number 12 returns as the text "12", and the text "true" returns as a boolean. Vectors keep their
// element kind.
TEST_F(MySqlLiteTest, RestartGivesBackWhatTheReadersExpect) {
  auto& so = open();
  so.data.set("int", Value(12));
  // The sum is 0.30000000000000004, so the stored text needs all 17 digits; a shorter one would
  // read back as 0.3 and fail the exact comparison.
  so.data.set("real", Value(0.1 + 0.2));
  so.data.set("flag", Value(true));
  so.data.set("text", Value("true"));
  so.data.set("gone", Value("x"));
  so.data.set("list", Value::vector(Kind::Int, {0, 5}));
  ASSERT_TRUE(so.flush());
  so.data.set("gone", Value::null());
  ASSERT_TRUE(so.flush());

  auto& again = reopen();
  EXPECT_EQ(*again.data.get("int"), Value("12"));
  EXPECT_EQ(rt::toNumber(again.data.get("real")->asString()), 0.1 + 0.2);
  EXPECT_EQ(*again.data.get("flag"), Value(true));
  EXPECT_EQ(*again.data.get("text"), Value(true));
  EXPECT_EQ(*again.data.get("list"), Value::vector(Kind::Int, {0, 5}));
  EXPECT_EQ(again.data.get("list")->elementKind(), Kind::Int);
  // A deleted key is absent after a restart: get() gives a null pointer, not a pointer to a null
  // value.
  EXPECT_EQ(again.data.get("gone"), nullptr);
  EXPECT_EQ(again.data.get("never"), nullptr);
  // data and dataLast start equal and separate.
  EXPECT_EQ(again.data, again.dataLast);
  // If the two shared the vector, this edit would change the shadow as well, and the next flush
  // would see nothing to write.
  again.data["list"][1] = Value(6);
  EXPECT_EQ(*again.dataLast.get("list"), Value::vector(Kind::Int, {0, 5}));
  // Each element is followed by a newline, the last one too, and VI marks a vector of integers.
  EXPECT_EQ(rows().at("list"), (Row{"0\n5\n", "VI"}));
}

TEST_F(MySqlLiteTest, FlushWritesOnlyWhatChanged) {
  auto& so = open();
  so.data.set("n", Value(12));
  so.data.set("b", Value(true));
  so.data.set("v", Value::vector(Kind::Int, {1, 2, 3}));
  ASSERT_TRUE(so.flush());
  auto& s = reopen();  // the shadow now holds the texts read back

  struct Step {
    const char* what;
    std::function<void()> change;
    int expectedWrites;
  };
  // The steps run in order on one store, each starting from what the one before left. The text and
  // the number 12 count as equal, whereas a boolean and the text "true" differ although the row
  // comes out the same. The last step shows that the shadow took over the edited element.
  const Step steps[] = {
      {"nothing changed", [] {}, 0},
      {"12 to the text 12", [&] { s.data.set("n", Value("12")); }, 0},
      {"12 to the number 12", [&] { s.data.set("n", Value(12)); }, 0},
      {"true to the text true", [&] { s.data.set("b", Value("true")); }, 1},
      {"one element in place", [&] { s.data["v"][1] = Value(9); }, 1},
      {"the same element again", [] {}, 0},
  };
  for (const auto& step : steps) {
    step.change();
    // The difference in SQLite's running count of changed rows is the number of writes this flush
    // made.
    const int before = totalChanges();
    ASSERT_TRUE(s.flush()) << step.what;
    EXPECT_EQ(totalChanges() - before, step.expectedWrites) << step.what;
  }
  EXPECT_EQ(rows().at("v"), (Row{"1\n9\n3\n", "VI"}));
  EXPECT_EQ(rows().at("b"), (Row{"true", "P"}));
}

TEST_F(MySqlLiteTest, ANullKeyIsDeletedAtEveryFlushAndMarksTheBackup) {
  auto& so = open();
  so.data.set("k", Value(1));
  ASSERT_TRUE(so.flush());
  so.backupEXE();
  EXPECT_EQ(layer->backUpupdFlg, 0);

  so.data.set("k", Value::null());
  // The null stays in the data, so the second flush deletes again although the row is already
  // gone. backupEXE() clears the flag at the end of each round, so the 1 seen in round 1 can only
  // come from that round's flush.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(so.flush());
    EXPECT_EQ(layer->backUpupdFlg, 1) << "round " << round;
    EXPECT_EQ(rows().count("k"), 0u);
    EXPECT_TRUE(so.dataLast.get("k")->isNull());
    so.backupEXE();
    EXPECT_EQ(layer->backUpupdFlg, 0);
  }
  EXPECT_EQ(rowsOf(backupPath()).count("k"), 0u);
}

TEST_F(MySqlLiteTest, BackupFollowsWritesOnly) {
  auto& so = open();
  so.data.set("a", Value(1));
  ASSERT_TRUE(so.flush());
  EXPECT_TRUE(rowsOf(backupPath()).empty());  // not yet: the backup trails by one scene
  // The copy is made only by this call, so until then the backup lacks the key just flushed.
  so.backupEXE();
  EXPECT_EQ(rowsOf(backupPath()).at("a"), (Row{"1", "P"}));

  // A run that writes nothing makes no copy.
  const auto stamp = std::filesystem::last_write_time(backupPath());
  ASSERT_TRUE(so.flush());
  so.backupEXE();
  EXPECT_EQ(std::filesystem::last_write_time(backupPath()), stamp);
  // No temporary copy is left beside it.
  for (const auto& e : std::filesystem::directory_iterator(saveDir))
    EXPECT_TRUE(e.path().filename() == "toffilDB.db" || e.path().filename() == "toffilDB_BACKUP.db")
        << e.path();
}

TEST_F(MySqlLiteTest, SaveFileKeepsTheRollbackJournal) {
  open();
  // In this mode SQLite deletes the journal when a transaction ends; one left by an interrupted
  // write is used to restore the old content at the next open.
  EXPECT_EQ(layer->connIns.pragma("journal_mode"), Value("delete"));
  EXPECT_EQ(layer->connIns.pragma("synchronous").toInt32(), 2);  // FULL
}

TEST_F(MySqlLiteTest, RowsWithUnknownCodesAreKeptAsTheyAre) {
  {
    auto& so = open();
    so.data.set("keep", Value("x"));
    ASSERT_TRUE(so.flush());
    // Changes the row behind the store's back to a type code it does not know. The value then
    // loads as plain text, with its final newline kept.
    layer->execute("UPDATE etc_data_toffil SET value = 'a' || char(10), type = 'QQ'");
  }
  auto& so = reopen();
  EXPECT_EQ(*so.data.get("keep"), Value("a\n"));
  so.data.set("other", Value(1));
  ASSERT_TRUE(so.flush());
  // The key did not change after loading, so the flush for "other" must leave its row alone;
  // writing it again would replace the code QQ.
  EXPECT_EQ(rows().at("keep"), (Row{"a\n", "QQ"}));
}

TEST_F(MySqlLiteTest, GetLocalMakesOneStorePerPrefix) {
  // Asking for the instance does not create one; it is null until getLocal() has made the store.
  EXPECT_EQ(game::MySqlLite::getInstance(), nullptr);
  auto a = game::MySqlLite::getLocal("toffil");
  auto b = game::MySqlLite::getLocal("toffil");
  EXPECT_EQ(a, b);
  EXPECT_EQ(game::MySqlLite::getInstance(), a);
  // The store does not own a private SQL layer: it uses the shared one handed out under "other".
  EXPECT_EQ(a->oneSQL, game::OneSQL::getInstance("other"));
}

}  // namespace
}  // namespace storetest
