// The analytics-SDK service on the runtime's stand-in: unsupported devices stay uninitialised,
// reports before initialisation are dropped, and an impression carries the SDK's parameters.
#include "game/system/MyFirebase.h"

#include <gtest/gtest.h>

#include "runtime/app/Trace.h"
#include "runtime/ext/Analytics.h"

namespace {

// The analytics service is one instance for the whole process, so it is reset on both sides of a
// test: support switched on here, or an event logged here, must not reach the next one.
struct MyFirebaseTest : ::testing::Test {
  void SetUp() override {
    rt::setTraceToStdout(false);
    rt::Analytics::service().reset();
  }
  void TearDown() override { rt::Analytics::service().reset(); }
  rt::TraceCapture trace;
};

TEST_F(MyFirebaseTest, ImpressionsNeedAnInitialisedSdk) {
  game::MyFirebase firebase(true);
  firebase.initialize();
  EXPECT_FALSE(firebase.isInitialized());
  EXPECT_TRUE(trace.contains("initialize() @ この端末はサポートされていません。"));
  firebase.logAdImpression("unit-1", "REWARDED", "AppLovin", 0.0123);
  EXPECT_TRUE(trace.contains("logAdImpression() @ 初期化未完了のためスキップ"));

  rt::Analytics::service().isSupported = true;
  firebase.initialize();
  // The second call is the one that writes the skip line checked below; the SDK stays initialised.
  firebase.initialize();
  EXPECT_TRUE(firebase.isInitialized());
  EXPECT_TRUE(trace.contains("initialize() @ スキップ: 既に初期化済み。"));
  firebase.logAdImpression("unit-1", "REWARDED", "Pangle", 0.0123);
  const auto& events = rt::Analytics::service().events();
  // Exactly one event: the impression reported before initialisation was dropped for good, not
  // kept and sent once the SDK was ready.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ad_impression");
  const auto& p = events[0].params;
  EXPECT_EQ(p.keys(), (std::vector<std::string>{"ad_platform", "ad_source", "ad_format",
                                                "ad_unit_name", "value", "currency"}));
  // The platform is the same whatever the caller passes: the third argument, "Pangle", ends up in
  // ad_source.
  EXPECT_EQ(p.get("ad_platform")->asString(), "AppLovin");
  EXPECT_EQ(p.get("ad_source")->asString(), "Pangle");
  EXPECT_EQ(p.get("value")->asNumber(), 0.0123);
  EXPECT_EQ(p.get("currency")->asString(), "USD");
}

}  // namespace
