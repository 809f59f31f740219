// The service base: the application reference, the store short-hands and the disposal protocol.
#include "game/system/SystemBaseClass.h"

#include <gtest/gtest.h>

#include "runtime/app/Trace.h"
#include "runtime/value/Language.h"
#include "tests/support/GameEnv.h"

namespace game {
namespace {

class Service : public SystemBaseClass {
 public:
  using SystemBaseClass::SystemBaseClass;
  bool active() const { return isActive; }
};

TEST(SystemBaseClassTest, GetFromDBGivesTheDefaultOnlyForAbsentAndNullValues) {
  toffil_test::GameEnv env;
  Service service("Service");
  ASSERT_EQ(service.main, env.main.get());
  auto& data = env.store->data;
  data.set("null", nullptr);
  data.set("zero", 0);
  data.set("false", false);
  data.set("empty", "");
  data.set("text", "abc");

  struct Case {
    const char* key;
    rt::Value expected;
  };
  const Case cases[] = {
      {"absent", "default"}, {"null", "default"}, {"zero", 0},
      {"false", false},      {"empty", ""},       {"text", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const rt::Value got = service.getFromDB(c.key, "default");
    EXPECT_EQ(got.kind(), c.expected.kind());
    EXPECT_TRUE(rt::looseEquals(got, c.expected));
  }
  EXPECT_TRUE(service.getFromDB("absent").isNull());
}

TEST(SystemBaseClassTest, SetForDBFlushesOnlyWhenAsked) {
  toffil_test::GameEnv env;
  Service service("Service");
  service.setForDB("System.FCMToken", "t1");
  EXPECT_EQ(env.store->data.get("System.FCMToken")->toString(), "t1");
  EXPECT_EQ(env.store->flushes, 0);
  service.setForDB("System.FCMToken", "t2", true);
  EXPECT_EQ(env.store->data.get("System.FCMToken")->toString(), "t2");
  EXPECT_EQ(env.store->flushes, 1);
  service.flushDB();
  EXPECT_EQ(env.store->flushes, 2);
}

TEST(SystemBaseClassTest, DisposeDropsTheApplicationOnceAndExitDisposesFirst) {
  toffil_test::GameEnv env;
  rt::setTraceToStdout(false);
  rt::TraceCapture trace;
  Service service("Service", true);
  EXPECT_FALSE(service.isDisposed);
  EXPECT_TRUE(service.isSupportedPlatform);
  EXPECT_TRUE(service.active());
  service.onDeactivate();
  EXPECT_FALSE(service.active());
  service.onActivate();
  EXPECT_TRUE(service.active());

  service.dispose();
  EXPECT_EQ(service.main, nullptr);
  EXPECT_TRUE(service.isDisposed);
  service.dispose();
  EXPECT_TRUE(service.isDisposed);
  // With no application the store short-hands answer the default and say they did nothing.
  env.store->data.set("k", 1);
  EXPECT_TRUE(rt::looseEquals(service.getFromDB("k", 7), 7));
  service.setForDB("k", 2, true);
  EXPECT_EQ(env.store->data.get("k")->toInt32(), 1);
  EXPECT_EQ(env.store->flushes, 0);
  EXPECT_TRUE(trace.contains("[Service] <ERROR> setForDB() @ セーブデータがありません。key: k"));

  Service other("Other", true);
  other.exit();
  EXPECT_TRUE(other.isDisposed);
  EXPECT_EQ(other.main, nullptr);
  EXPECT_EQ(trace.lines().back(), "[Other] exit()");
  EXPECT_EQ((std::vector<std::string>{trace.lines()[0], trace.lines()[1]}),
            (std::vector<std::string>{"[Service] onDeactivate()", "[Service] onActivate()"}));
  rt::setTraceToStdout(true);
}

TEST(SystemBaseClassTest, AServiceBuiltBeforeTheApplicationHasNone) {
  Service service("Early");
  EXPECT_EQ(service.main, nullptr);
  EXPECT_TRUE(service.getFromDB("x").isNull());
}

}  // namespace
}  // namespace game
