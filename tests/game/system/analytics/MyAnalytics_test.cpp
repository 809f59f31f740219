// The analytics queue: name rules, the three stored forms, one event taken per frame, the
// unique and first-stage lists, suspend putting the event in flight back, the request's query
// with and without the install date, retries every 30 s, and the queue kept across a quit.
#include "game/system/MyAnalytics.h"

#include <gtest/gtest.h>

#include "GameServerFixture.h"
#include "game/corvalt/utility/Device.h"
#include "runtime/app/Capabilities.h"

namespace {

using game::MyAnalytics;
using game::MyAnalyticsEvent;

constexpr const char* kEvent = "/api_v1/send_event_ver2.php";

std::vector<std::string> names(const std::deque<MyAnalyticsEvent>& q) {
  std::vector<std::string> out;
  for (const auto& e : q) out.push_back(e.toString());
  return out;
}

class MyAnalyticsTest : public gameserver::GameServerFixture {
 protected:
  void TearDown() override {
    analytics.reset();
    phone.reset();
    corvalt::Device::reset();
    GameServerFixture::TearDown();
  }
  // An Android phone, so events go to the server.
  void onPhone() {
    phone = std::make_unique<rt::Capabilities::ScopedIdentity>(
        rt::DeviceIdentity{"Android 14", "Android Google Pixel 8", "ja", 1080, 2400, 420});
    corvalt::Device::reset();
  }
  MyAnalytics& make() {
    analytics = std::make_unique<MyAnalytics>(true);
    return *analytics;
  }
  std::vector<std::string> sentPrefixes() const {
    std::vector<std::string> out;
    for (const auto& r : logged(kEvent))
      for (const auto& [k, v] : gameserver::queryPairs(r.rawQuery))
        if (k == "prefix") out.push_back(v);
    return out;
  }
  std::string stored(const char* key) const {
    const rt::Value* v = main->so->data.get(key);
    return v != nullptr && v->isString() ? v->asString() : "(none)";
  }
  // Frames with the answers in between, until the queue is done.
  void drain() {
    for (int i = 0; i < 40 && (!analytics->waitingQueue.empty() || analytics->currentSendingEvent);
         ++i) {
      driver.advanceFrames(1);
      pump();
    }
  }

  std::unique_ptr<rt::Capabilities::ScopedIdentity> phone;
  std::unique_ptr<MyAnalytics> analytics;
};

TEST(MyAnalyticsEventTest, StoredFormsAndShortNames) {
  struct Case {
    const char* stored;
    const char* eventName;
    const char* shortName;
    bool unique;
    bool stage;
    const char* log;
  };
  const Case cases[] = {
      {"#F001B", "Stage-First-001-Begin", "F001B", false, true, "Stage-First-001-Begin(Stage)"},
      {"#T012C", "Stage-Total-012-Clear", "T012C", false, true, "Stage-Total-012-Clear(Stage)"},
      {"*Tutorial-End", "Tutorial-End", "Tutorial-End", true, false, "Tutorial-End(Unique)"},
      {"RV-houchiBonus", "RV-houchiBonus", "RV-houchiBonus", false, false, "RV-houchiBonus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const auto e = MyAnalyticsEvent::createFrom(c.stored);
    EXPECT_EQ(e.eventName, c.eventName);
    EXPECT_EQ(e.shortName, c.shortName);
    EXPECT_EQ(e.isUnique, c.unique);
    EXPECT_EQ(e.isStageEvent, c.stage);
    EXPECT_EQ(e.toString(), c.stored);  // reads back as it was stored
    EXPECT_EQ(e.toLogString(), c.log);
  }
  EXPECT_EQ(MyAnalyticsEvent("Stage-First-001-Begin", false, true).shortName, "F001B");
  EXPECT_EQ(MyAnalyticsEvent::toLongName("Stage-Total-003-Begin"), "Stage-Total-003-Begin");
}

TEST_F(MyAnalyticsTest, NamesAreNormalisedOrDroppedWithAWarning) {
  auto& a = make();
  for (const char* bad : {"event 01", "event&01", "event@01", ""}) a.sendEvent(bad);
  a.sendEventUnique("Stage#1");
  EXPECT_TRUE(a.waitingQueue.empty());
  EXPECT_TRUE(
      traced("sendEvent() @ 使用不可の文字が含まれているためイベントのため送信しません。 Event: "
             "event 01"));
  EXPECT_TRUE(
      traced("sendEventUnique() @ 使用不可の文字が含まれているためイベントのため送信しません。"));
  a.sendEvent("Stage_Clear_001");
  a.sendEventUnique("First_Run");
  a.sendStageEvent(3, false, true);
  a.sendStageEvent(12, true, false);
  EXPECT_EQ(names(a.waitingQueue), (std::vector<std::string>{"Stage-Clear-001", "*First-Run",
                                                             "#F003B", "#T003B", "#F012C"}));
}

TEST_F(MyAnalyticsTest, DesktopTakesOneEventAFrameAndCountsItDelivered) {
  auto& a = make();
  EXPECT_FALSE(a.isProduction);
  for (int i = 0; i < 10; ++i) a.sendEvent("Capsule-1-10-N");  // a ten-draw
  for (int frame = 1; frame <= 10; ++frame) {
    driver.advanceFrames(1);
    EXPECT_EQ(a.waitingQueue.size(), 10u - frame);
  }
  pump();
  EXPECT_EQ(count(kEvent), 0u);  // the desktop never sends
  EXPECT_TRUE(traced("iOS または Android 環境ではないので実際には送信しません。"));
}

TEST_F(MyAnalyticsTest, UniqueAndFirstStageEventsGoOncePerInstall) {
  onPhone();
  auto& a = make();
  EXPECT_TRUE(a.isProduction);
  a.sendEventUnique("Review-Done");
  a.sendEventUnique("Review-Done");  // queued twice before the first delivery
  // Unlocking stage 3.
  a.sendStageEvent(3, false, true);
  a.sendStageEvent(2, true, true);
  drain();
  EXPECT_EQ(sentPrefixes(), (std::vector<std::string>{
                                "Review-Done", "Stage-First-003-Begin", "Stage-Total-003-Begin",
                                "Stage-First-002-Clear", "Stage-Total-002-Clear"}));
  EXPECT_EQ(stored("System.SentUniqueEvents"), "Review-Done");
  EXPECT_EQ(stored("System.SentUniqueStageEvents"), "F003B,F002C");

  // Queued again (after a state reset): the "First" events are dropped, "Total" goes again.
  a.sendStageEvent(3, false, true);
  a.sendStageEvent(2, true, true);
  a.sendEventUnique("Review-Done");
  drain();
  const auto all = sentPrefixes();
  EXPECT_EQ(std::vector<std::string>(all.begin() + 5, all.end()),
            (std::vector<std::string>{"Stage-Total-003-Begin", "Stage-Total-002-Clear"}));

  // A debug deletion empties the lists in memory; the stored text waits for the next delivery.
  a.DEBUG_delSentUniqueStageEventList();
  EXPECT_EQ(stored("System.SentUniqueStageEvents"), "F003B,F002C");
  a.sendStageEvent(5, false, false);
  drain();
  EXPECT_EQ(stored("System.SentUniqueStageEvents"), "F005B");
}

TEST_F(MyAnalyticsTest, QueryKeysInOrderWithAndWithoutTheInstallDate) {
  onPhone();
  main->so->data.set("System.EventUserKubun", rt::Value("1"));
  auto& a = make();
  a.sendEvent("Uniform-005");
  drain();
  main->so->data.set("install", rt::Value(1));
  main->so->data.set("install_date_label", rt::Value("2026-12-20"));
  a.sendEvent("RV-houchiBonus");
  drain();
  const auto requests = logged(kEvent);
  ASSERT_EQ(requests.size(), 2u);
  const auto keys = [](const server::LoggedRequest& r) {
    std::vector<std::string> out;
    for (const auto& [k, v] : gameserver::queryPairs(r.rawQuery)) out.push_back(k);
    return out;
  };
  EXPECT_EQ(keys(requests[0]), (std::vector<std::string>{"app_id", "os", "v_no", "event_user_kubun",
                                                         "prefix", "rnd"}));
  EXPECT_EQ(keys(requests[1]), (std::vector<std::string>{"app_id", "os", "v_no", "event_user_kubun",
                                                         "install_date", "prefix", "rnd"}));
  const auto pairs = gameserver::queryPairs(requests[1].rawQuery);
  EXPECT_EQ(pairs[0].second, "225");
  EXPECT_EQ(pairs[1].second, "2");  // Android
  EXPECT_EQ(pairs[3].second, "1");
  EXPECT_EQ(pairs[4].second, "2026-12-20");
  EXPECT_EQ(pairs[5].second, "RV-houchiBonus");
}

TEST_F(MyAnalyticsTest, FailingEventIsRetriedEvery30SecondsAndHoldsTheQueue) {
  onPhone();
  auto& a = make();
  srv->switches().set(kEvent, server::Fault::httpStatus(500));
  a.sendEvent("A");
  a.sendEvent("B");
  driver.advanceFrames(1);
  pump();
  EXPECT_EQ(count(kEvent), 1u);
  driver.advanceMs(29000);
  pump();
  EXPECT_EQ(count(kEvent), 1u);
  driver.advanceMs(1000);
  pump();
  EXPECT_EQ(count(kEvent), 2u);
  driver.advanceMs(30000);
  pump();
  EXPECT_EQ(count(kEvent), 3u);
  EXPECT_EQ(sentPrefixes(), (std::vector<std::string>{"A", "A", "A"}));  // B waits behind
  srv->switches().clear(kEvent);
  driver.advanceMs(30000);
  pump();
  drain();
  EXPECT_EQ(sentPrefixes(), (std::vector<std::string>{"A", "A", "A", "A", "B"}));
}

TEST_F(MyAnalyticsTest, SuspendPutsTheEventBackAndTheQueueSurvivesAQuit) {
  onPhone();
  auto& a = make();
  // The first attempt fails, so the event stays in flight for its retry.
  srv->switches().set(kEvent, server::Fault::httpStatus(500), 1);
  a.sendStageEvent(2, false, false);
  a.sendEvent("RV-houchiBonus");
  driver.advanceFrames(1);
  pump();
  EXPECT_EQ(a.DEBUG_getSendingEventName(), "Stage-First-002-Begin");

  a.onDeactivate();
  EXPECT_FALSE(a.currentSendingEvent.has_value());
  EXPECT_EQ(names(a.waitingQueue), (std::vector<std::string>{"#F002B", "RV-houchiBonus"}));
  EXPECT_EQ(stored("System.SendWaitingEvents"), "#F002B,RV-houchiBonus");
  driver.advanceFrames(3);
  EXPECT_EQ(a.waitingQueue.size(), 2u);  // nothing is taken while suspended
  EXPECT_TRUE(traced("sendEventLoop() @ 非アクティブのためスキップ。"));
  driver.advanceMs(30000);
  EXPECT_EQ(count(kEvent), 1u);  // the retry went with the suspension
  a.onActivate();
  drain();
  EXPECT_EQ(sentPrefixes(), (std::vector<std::string>{"Stage-First-002-Begin",
                                                      "Stage-First-002-Begin", "RV-houchiBonus"}));

  // The app ends without another suspend; the next run starts from the queue stored at the
  // suspend: delivered meanwhile, the first-stage event is dropped, the plain one goes again.
  a.sendEvent("Lost-Unsaved");
  analytics.reset();
  auto& next = make();
  EXPECT_EQ(names(next.waitingQueue), (std::vector<std::string>{"#F002B", "RV-houchiBonus"}));
  EXPECT_EQ(next.waitingQueue[0].eventName, "Stage-First-002-Begin");
  drain();
  EXPECT_EQ(sentPrefixes(),
            (std::vector<std::string>{"Stage-First-002-Begin", "Stage-First-002-Begin",
                                      "RV-houchiBonus", "RV-houchiBonus"}));
}

}  // namespace
