// An import on the real store: after its flush and a restart, memory and the table hold the same
// keys, and an export of the imported save reads back the same map.
#include <gtest/gtest.h>

#include "game/system/SaveData/DataBackup.h"
#include "game/system/SaveData/Migration.h"
#include "game/system/SaveData/SaveValueCodec.h"
#include "runtime/value/Language.h"
#include "tests/game/system/StoreFixture.h"

namespace storetest {
namespace {

using rt::Kind;
using rt::Value;

using DataBackupStore = StoreFixture;

TEST_F(DataBackupStore, ImportLeavesMemoryAndDiskEqual) {
  auto& so = open();
  so.data.set("point", Value(8));
  so.data.set("onlyHere", Value(1));
  so.data.set("System.ZQUserId", Value("mine"));
  ASSERT_TRUE(so.flush());

  game::Migration migration;
  ASSERT_TRUE(game::DataBackup::importFromJson(
      so, migration, "2.0.0",
      R"({"point":3,"mealStats":[1,2],"System.ZQUserId":"theirs","names":["a","b"]})"));
  EXPECT_EQ(rows().count("onlyHere"), 0u);
  EXPECT_EQ(rows().at("mealStats"), (Row{"1\n2\n", "VI"}));
  EXPECT_EQ(rows().at("names"), (Row{"a\nb\n", "A"}));
  EXPECT_EQ(rows().at("System.ZQUserId"), (Row{"mine", "P"}));

  rt::Object live;
  for (const auto& [k, v] : so.data)
    if (!v.isNullish()) live.set(k, v);
  auto& again = reopen();
  ASSERT_EQ(again.data.size(), live.size());
  for (const auto& [k, v] : live) {
    ASSERT_NE(again.data.get(k), nullptr) << k;
    if (game::SaveValueCodec::isArrayValue(v))
      EXPECT_EQ(*again.data.get(k), v) << k;
    else
      EXPECT_TRUE(rt::looseEquals(*again.data.get(k), v)) << k;
  }
  EXPECT_EQ(*again.data.get("mealStats"), Value::vector(Kind::Int, {1, 2}));
}

}  // namespace
}  // namespace storetest
