// The save store's costs at the two moments the game pays them:
//   - a flush of the whole player state (95 keys, lists of up to 137 elements) in which one key
//     changed, as the per-frame save does after a change;
//   - the backup copy at a scene switch after a write.
// Baseline: one raw sqlite3 UPDATE of one row in its own transaction, on a file with the same
// table, rows and durability settings (rollback journal, synchronous FULL). Goals: the one-key
// flush costs at most 2x the baseline; the backup stays under 5 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/support/BenchFolder.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "game/system/SaveData/SaveValueCodec.h"
#include "runtime/fs/File.h"
#include "runtime/sql/Connection.h"

namespace {

namespace fs = std::filesystem;

using Folder = bench::BenchFolder;

rt::Value intList(int n, int seed) {
  rt::Array a;
  for (int i = 0; i < n; ++i) a.push_back(rt::Value((i * 7 + seed) % 5));
  return rt::Value::vector(rt::Kind::Int, std::move(a));
}

// The player state's shape: "loadOK", 9 flags, 14 stamps, 50 counts and reals, 21 lists.
void fillPlayerState(rt::Object& d) {
  d.set("loadOK", rt::Value(1));
  for (int i = 0; i < 9; ++i) d.set("flag" + std::to_string(i), rt::Value(i % 2 == 0));
  for (int i = 0; i < 14; ++i) d.set("stamp" + std::to_string(i), rt::Value("2026-01-01 09:00:00"));
  d.set("money", rt::Value(123456.789));
  for (int i = 0; i < 49; ++i) d.set("count" + std::to_string(i), rt::Value(i * 13));
  const int lengths[] = {9,  3,  2,  5, 19, 19,  19, 109, 109, 19, 6,
                         19, 68, 60, 4, 4,  137, 9,  5,   5,   4};
  for (int n = 0; n < 21; ++n) d.set("list" + std::to_string(n), intList(lengths[n], n));
}

// Baseline: the same table and rows, one raw UPDATE per transaction.
void BM_RawSqliteUpdateBaseline(benchmark::State& state) {
  Folder folder;
  const std::string path = (folder.root / "save" / "raw.db").string();
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr,
               nullptr);
  sqlite3_exec(db,
               "CREATE TABLE etc_data_toffil (key  TEXT NOT NULL, value  TEXT, type  TEXT, "
               "PRIMARY KEY (key ASC))",
               nullptr, nullptr, nullptr);
  {
    rt::Object d;
    fillPlayerState(d);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO etc_data_toffil VALUES (?, ?, ?)", -1, &ins, nullptr);
    for (const auto& [k, v] : d) {
      const auto enc = game::SaveValueCodec::encode(v);
      sqlite3_bind_text(ins, 1, k.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 2, enc.text.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 3, enc.type.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_stmt* upd = nullptr;
  sqlite3_prepare_v2(db, "UPDATE etc_data_toffil SET value = ?, type = 'P' WHERE key = 'money'", -1,
                     &upd, nullptr);
  double money = 0;
  for (auto _ : state) {
    const std::string text = std::to_string(money += 1.5);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_bind_text(upd, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(upd);
    sqlite3_reset(upd);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      state.SkipWithError("commit failed");
  }
  sqlite3_finalize(upd);
  sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpdateBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FlushOneChangedKey(benchmark::State& state) {
  Folder folder;
  auto layer = std::make_shared<game::OneSQL>("toffil");
  game::MySqlLite so("toffil", layer);
  fillPlayerState(so.data);
  if (!so.flush()) state.SkipWithError("first flush failed");
  double money = 0;
  for (auto _ : state) {
    so.data.set("money", rt::Value(money += 1.5));
    benchmark::DoNotOptimize(so.flush());
  }
  state.counters["keys"] = static_cast<double>(so.data.size());
}
BENCHMARK(BM_FlushOneChangedKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same flush with nothing changed: the price of encoding-free comparison of every key.
void BM_FlushNothingChanged(benchmark::State& state) {
  Folder folder;
  auto layer = std::make_shared<game::OneSQL>("toffil");
  game::MySqlLite so("toffil", layer);
  fillPlayerState(so.data);
  so.flush();
  for (auto _ : state) benchmark::DoNotOptimize(so.flush());
}
BENCHMARK(BM_FlushNothingChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BackupAtSceneSwitch(benchmark::State& state) {
  Folder folder;
  auto layer = std::make_shared<game::OneSQL>("toffil");
  game::MySqlLite so("toffil", layer);
  fillPlayerState(so.data);
  double money = 0;
  for (auto _ : state) {
    state.PauseTiming();
    so.data.set("money", rt::Value(money += 1.5));
    so.flush();
    state.ResumeTiming();
    so.backupEXE();
  }
  if (layer->backUpupdFlg != 0) state.SkipWithError("the backup failed");
}
BENCHMARK(BM_BackupAtSceneSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
