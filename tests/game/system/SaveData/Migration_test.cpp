// Batch 000 of the save-key migration: old keys moved to "System." keys, defaults for a save
// that never had them, and the counter that makes each batch run once.
#include "game/system/SaveData/Migration.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using rt::Object;
using rt::Value;

struct Case {
  const char* name;
  Object before;
  Object after;  // the whole map afterwards, in any order
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MigrationBatch : public ::testing::TestWithParam<Case> {};

TEST_P(MigrationBatch, EndsWithTheExpectedMap) {
  Object data = GetParam().before;
  Migration m;
  Object& out = m.migrate(data);
  EXPECT_EQ(&out, &data);  // the same map, changed in place
  EXPECT_EQ(data, GetParam().after) << rt::debugString(Value(data));
}

Object defaults(Object extra = {}) {
  Object o{{"System.LastLaunch", 0}, {"System.EventUserKubun", 0}, {"System.QvPushFlg", false},
           {"System.NoAds", false},  {"System.ZQUserId", ""},      {"System.MigrationNo", 1}};
  for (auto& [k, v] : extra) o.set(k, v);
  return o;
}

const Value N = Value::null();

const Case kCases[] = {
    {"FirstRunGetsDefaults", {}, defaults()},
    {"NoadTextOneBecomesNoAds", {{"noad", "1"}}, defaults({{"System.NoAds", true}, {"noad", N}})},
    {"NoadNumberTwoIsNotOne", {{"noad", 2}}, defaults({{"noad", N}})},
    {"PushFlgNumberOne", {{"pushFlg", 1}}, defaults({{"System.QvPushFlg", true}, {"pushFlg", N}})},
    {"BothLastLaunchKeysPreferSystem",
     {{"System.LastAppData", "111"}, {"lastAppData", "222"}},
     defaults({{"System.LastLaunch", "111"}, {"System.LastAppData", N}, {"lastAppData", N}})},
    {"OldLastLaunchOnly",
     {{"lastAppData", "222"}},
     defaults({{"System.LastLaunch", "222"}, {"lastAppData", N}})},
    {"NullOldKeyStillCounts",
     {{"system_zq_user_id", N}},
     defaults({{"System.ZQUserId", N}, {"system_zq_user_id", N}})},
    {"OldKindAndUserIdMoved",
     {{"event_user_kubun", "1"}, {"system_zq_user_id", "abc"}},
     defaults({{"System.EventUserKubun", "1"},
               {"event_user_kubun", N},
               {"System.ZQUserId", "abc"},
               {"system_zq_user_id", N}})},
    {"ExistingNoAdsWithoutOldKeyIsReset", {{"System.NoAds", true}}, defaults()},
    {"CounterOneSkips",
     {{"System.MigrationNo", 1}, {"noad", "1"}},
     {{"System.MigrationNo", 1}, {"noad", "1"}}},
    {"CounterTextOneSkips", {{"System.MigrationNo", "1"}}, {{"System.MigrationNo", "1"}}},
    {"CounterNullRuns", {{"System.MigrationNo", N}}, defaults()},
};

INSTANTIATE_TEST_SUITE_P(Batch000, MigrationBatch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
