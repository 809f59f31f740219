// The request layer against toffil-server: retry limits, the maker's result names, the server
// clock, the debug-upload switch, the connecting and error overlays with Retry and Title, and
// calls refused while one of the same name runs.
#include "game/system/ServerAccess/ServerAccessManager.h"

#include <gtest/gtest.h>

#include "game/corvalt/pop/ErrorPop.h"
#include "game/corvalt/utility/Device.h"
#include "game/corvalt/utility/Str.h"
#include "game/system/ServerAccess/Api.h"
#include "game/system/ServerAccess/ApiResult.h"
#include "game/system/ServerAccess/ServerAccessEvent.h"
#include "runtime/app/Capabilities.h"
#include "runtime/value/Json.h"
#include "tests/support/GameServerFixture.h"

namespace {

using game::ApiRequestInfo;
using game::ApiResult;
using game::ServerAccessManager;
using toffil_test::kNoon;

constexpr const char* kTime = "/api_v1/get_time.php";
constexpr const char* kLaunch = "/api_v1/app_launch.php";
constexpr const char* kDebug = "/api_v1/send_debug_data.php";

struct Outcome {
  std::string kind;  // "success" or "failure"
  std::string result;
  std::int32_t status = 0;
  std::optional<std::string> url;
};

class ServerAccessManagerTest : public toffil_test::GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    startClientRun();
    sam = std::make_unique<ServerAccessManager>(true);
    sam->gotoTitleScene = [this] { ++titles; };
  }
  void TearDown() override {
    sam.reset();
    GameServerFixture::TearDown();
  }

  ServerAccessManager::SuccessCallback onSuccess() {
    return [this](const std::string& r) { outcomes.push_back({"success", r, 0, std::nullopt}); };
  }
  ServerAccessManager::FailureCallback onFailure() {
    return [this](const std::string& r, const ApiRequestInfo& info) {
      outcomes.push_back({"failure", r, info.responseCode, info.url});
    };
  }
  // The time script under the debug report's name, which reads nothing of a reply, so the
  // maker's parser and any limit apply without the time call's fixed settings.
  void call(std::int32_t limit, bool errorPop = false, bool connecting = false,
            const std::string& api = game::Api::SEND_DEBUG_DATA) {
    rt::URLRequest req(srv->baseUrl() + kTime);
    sam->request(api, req, onSuccess(), onFailure(), connecting, errorPop, limit, 10, 10);
  }

  std::unique_ptr<ServerAccessManager> sam;
  std::vector<Outcome> outcomes;
  int titles = 0;
};

TEST_F(ServerAccessManagerTest, RetryLimitReportsAfterItsAttemptsOrNever) {
  struct Case {
    std::int32_t limit;
    std::size_t reportedAfter;  // 0: never
  };
  for (const Case c : {Case{0, 1}, Case{2, 3}, Case{10, 11}, Case{-1, 0}}) {
    SCOPED_TRACE("limit " + std::to_string(c.limit));
    outcomes.clear();
    srv->switches().set(kTime, server::Fault::httpStatus(500));
    const std::size_t before = count(kTime);
    call(c.limit);
    pump();
    const std::size_t rounds = c.reportedAfter == 0 ? 15 : c.reportedAfter;
    for (std::size_t attempt = 1; attempt <= rounds; ++attempt) {
      EXPECT_EQ(count(kTime) - before, attempt);
      if (attempt < rounds || c.reportedAfter == 0) {
        EXPECT_TRUE(outcomes.empty());
      }
      driver->advanceMs(10000);  // the retry delay
      pump();
    }
    if (c.reportedAfter != 0) {
      ASSERT_EQ(outcomes.size(), 1u);
      EXPECT_EQ(outcomes[0].result, ApiResult::NETWORK_ERROR);
      EXPECT_EQ(outcomes[0].status, 500);
      EXPECT_EQ(count(kTime) - before, c.reportedAfter);  // no attempt after the report
      EXPECT_FALSE(sam->isRunning(game::Api::SEND_DEBUG_DATA));
    } else {
      EXPECT_TRUE(outcomes.empty());
      EXPECT_TRUE(sam->isRunning(game::Api::SEND_DEBUG_DATA));
      srv->switches().clear(kTime);
      driver->advanceMs(10000);
      pump();
      ASSERT_EQ(outcomes.size(), 1u);  // still retrying, and a working server ends it
      EXPECT_EQ(outcomes[0].result, ApiResult::SUCCESS);
    }
    srv->switches().clear(kTime);
  }
}

TEST_F(ServerAccessManagerTest, MakerResultsNameTheOutcome) {
  struct Case {
    server::Fault fault;
    const char* kind;
    const char* result;
  };
  const Case cases[] = {
      {server::Fault::makerResult("OK1"), "success", ApiResult::SUCCESS},
      {server::Fault::makerResult("NG0"), "failure", ApiResult::INVALID_PARAMS},
      {server::Fault::makerResult("NG5"), "failure", ApiResult::MAINTENANCE},
      {server::Fault::makerResult("NG1"), "failure", ApiResult::OTHER_ERROR},
      {server::Fault::makerResult(""), "failure", ApiResult::INVALID_RESPONSE},
      {server::Fault::replaceBody(""), "failure", ApiResult::INVALID_RESPONSE},
      {server::Fault::replaceBody("not a form"), "failure", ApiResult::INVALID_RESPONSE},
      {server::Fault::maintenance(), "failure", ApiResult::NETWORK_ERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    outcomes.clear();
    srv->switches().set(kLaunch, c.fault, 1);
    sam->appLaunchApiRequest(onSuccess(), onFailure(), false, false);
    pump();
    if (std::string(c.result) == ApiResult::NETWORK_ERROR) {
      // 503 is a failed transfer here: the launch's two retries come first.
      srv->switches().set(kLaunch, c.fault, 2);
      driver->advanceMs(10000);
      pump();
      driver->advanceMs(10000);
      pump();
      EXPECT_EQ(outcomes.size(), 1u);
    }
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, c.kind);
    EXPECT_EQ(outcomes[0].result, c.result);
    EXPECT_FALSE(sam->isErrorPopShown());  // the caller turned the overlay off
  }
  EXPECT_EQ(ApiResult::convertShortCode("maintenance"), "MNT");
  EXPECT_EQ(ApiResult::convertShortCode("busy?"), "???");
}

TEST_F(ServerAccessManagerTest, AnAnchoredClockReadsBackToTheMillisecondAndRunsOnSilently) {
  std::vector<std::string> notices;
  sam->addEventListener(game::ServerAccessEvent::ServerTimeUpdated, [&](rt::Event& e) {
    notices.push_back(static_cast<game::ServerAccessEvent&>(e).data);
  });
  const double at = 4102444800123.0;  // past 2038, with milliseconds
  sam->anchorServerTime(rt::Date(at));
  ASSERT_TRUE(sam->serverTime().has_value());
  EXPECT_EQ(sam->serverTime()->getTime(), at);
  EXPECT_EQ(sam->receivedServerTime(), 4102444800LL);
  driver->advanceMs(2500);
  EXPECT_EQ(sam->serverTime()->getTime(), at + 2500);
  sam->anchorServerTime(std::nullopt);
  EXPECT_FALSE(sam->serverTime().has_value());
  EXPECT_TRUE(notices.empty());
}

TEST_F(ServerAccessManagerTest, ServerClockFollowsTheLastTimeTakenIn) {
  EXPECT_FALSE(sam->serverTime().has_value());
  std::vector<std::string> notices;
  sam->addEventListener(game::ServerAccessEvent::ServerTimeUpdated, [&](rt::Event& e) {
    notices.push_back(static_cast<game::ServerAccessEvent&>(e).data);
  });

  sam->getTimeApiRequest();
  pump();
  ASSERT_TRUE(sam->serverTime().has_value());
  const double first = sam->serverTime()->getTime();
  EXPECT_NEAR(first, kNoon * 1000.0, 10);
  driver->advanceMs(5000);
  EXPECT_NEAR(sam->serverTime()->getTime(), first + 5000, 1);  // the receipt anchors it
  ASSERT_EQ(notices.size(), 1u);
  // Formatted in local time.
  EXPECT_EQ(notices[0], corvalt::Str::dateFormat(rt::Date(kNoon * 1000.0)));

  // Times past 2038 hold; texts that are not whole positive seconds leave the clock alone.
  srv->switches().set(kTime, server::Fault::replaceBody("time=4102444800"), 1);
  sam->getTimeApiRequest();
  pump();
  EXPECT_EQ(sam->receivedServerTime(), 4102444800LL);
  for (const char* bad : {"time=12.5", "time=-5", "time=abc", "time=0", "time=", "other=1"}) {
    SCOPED_TRACE(bad);
    srv->switches().set(kTime, server::Fault::replaceBody(bad), 1);
    sam->getTimeApiRequest();
    pump();
    EXPECT_EQ(sam->receivedServerTime(), 4102444800LL);
  }
  EXPECT_EQ(notices.size(), 2u);

  // An empty time reply is unreadable; a reply without "result" is fine for the time call.
  srv->switches().set(kTime, server::Fault::replaceBody(""), 1);
  sam->getTimeApiRequest();
  pump();
  EXPECT_TRUE(traced("受信データが不正。Api: get_time"));
}

TEST_F(ServerAccessManagerTest, LaunchKeepsTheUserIdAndTheDebugUploadStaysOn) {
  sam->sendDebugData("Main-StackTrace", rt::Value(rt::Object{{"trace", rt::Value("x")}}));
  pump();
  EXPECT_EQ(count(kDebug), 0u);  // off until the server enables it

  srv->switches().editContent([](server::Content& c) { c.sendDebug = 1; });
  sam->appLaunchApiRequest(onSuccess(), onFailure(), false, false);
  pump();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(sam->enableSendDebugData());
  const auto id = sam->userId();
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(main->so->data.get("System.ZQUserId")->asString(), *id);

  srv->switches().editContent([](server::Content& c) { c.sendDebug = 0; });
  sam->appLaunchApiRequest(onSuccess(), onFailure(), false, false);
  pump();
  EXPECT_TRUE(sam->enableSendDebugData());  // no later value turns it off
  const auto second = logged(kLaunch).back();
  EXPECT_NE(second.rawQuery.find("&zq_user_id=" + *id), std::string::npos);

  sam->sendDebugData("Main-Stack Trace&x", rt::Value(rt::Object{{"trace", rt::Value("at A")}}));
  pump();
  const auto posts = logged(kDebug);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  // Every value percent-encoded, so a name cannot add query keys of its own.
  EXPECT_NE(posts[0].rawQuery.find("&event=Main-Stack%20Trace%26x"), std::string::npos)
      << posts[0].rawQuery;
  EXPECT_EQ(rt::json::parse(posts[0].body).object().get("trace")->asString(), "at A");
}

TEST_F(ServerAccessManagerTest, ErrorOverlayOffersRetryAfterANetworkError) {
  srv->switches().set(kTime, server::Fault::httpStatus(500));
  call(0, true, true);
  EXPECT_TRUE(sam->isConnectingShown());
  pump();
  ASSERT_EQ(outcomes.size(), 1u);  // reported before the overlay shows
  EXPECT_EQ(outcomes[0].result, ApiResult::NETWORK_ERROR);
  EXPECT_TRUE(sam->isErrorPopShown());
  driver->advanceFrames(4);
  EXPECT_FALSE(sam->isConnectingShown());

  // The call stays registered while the player decides.
  call(0, true, true);
  pump();
  EXPECT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(traced("既に同じ API が実行中です。API: send_debug_data"));

  srv->switches().clear(kTime);
  const std::size_t before = count(kTime);
  driver->tapObject("serverErrorPop.pop.retryBtn");
  driver->advanceFrames(4);
  EXPECT_FALSE(sam->isErrorPopShown());
  EXPECT_TRUE(sam->isConnectingShown());
  driver->advanceMs(9000);
  pump();
  EXPECT_EQ(count(kTime), before);  // sent again after the retry delay
  driver->advanceMs(1000);
  pump();
  EXPECT_EQ(count(kTime), before + 1);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[1].kind, "success");
  EXPECT_FALSE(sam->isRunning(game::Api::SEND_DEBUG_DATA));
  EXPECT_EQ(titles, 0);
}

TEST_F(ServerAccessManagerTest, TitleAnswerEndsTheCallAndLeavesForTheTitle) {
  srv->switches().set(kTime, server::Fault::httpStatus(500), 1);
  call(0, true);
  pump();
  driver->advanceFrames(4);
  driver->tapObject("serverErrorPop.pop.titleBtn");
  driver->advanceFrames(4);
  EXPECT_EQ(titles, 1);
  EXPECT_FALSE(sam->isRunning(game::Api::SEND_DEBUG_DATA));

  // A success callback that raises an error is followed by the failure callback with
  // "invalid_response"; that failure offers Title alone, whose call is already gone.
  outcomes.clear();
  rt::URLRequest req(srv->baseUrl() + kTime);
  sam->request(
      game::Api::SEND_DEBUG_DATA, req, [](const std::string&) { throw std::runtime_error("boom"); },
      onFailure(), false, true, 0);
  pump();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, ApiResult::INVALID_RESPONSE);
  EXPECT_FALSE(sam->isRunning(game::Api::SEND_DEBUG_DATA));
  driver->advanceFrames(4);
  EXPECT_EQ(sam->errorPop()->get<rt::MovieClip>("pop")->currentFrameLabel(), "go_title");
  driver->tapObject("serverErrorPop.pop.centerTitleBtn");
  driver->advanceFrames(4);
  EXPECT_EQ(titles, 2);
}

TEST_F(ServerAccessManagerTest, SecondCallOfARunningNameIsDroppedUnanswered) {
  srv->switches().set(kTime, server::Fault::held(), 1);
  sam->getTimeApiRequest();
  driver->advanceMs(1);
  call(0, false, false, game::Api::GET_TIME);  // a quick second resume
  driver->advanceMs(1);
  srv->switches().releaseHeld();
  rt::net::pumpUntilIdle(3000);
  pump();
  EXPECT_TRUE(outcomes.empty());  // the refused call never answers
  EXPECT_EQ(count(kTime), 1u);
  EXPECT_TRUE(sam->serverTime().has_value());
}

}  // namespace

namespace {

class ServerAccessOverlayTest : public ServerAccessManagerTest {};

TEST_F(ServerAccessOverlayTest, PinnedConnectingOverlayOutlivesCompletions) {
  sam->showConnectingPop(true);
  call(0, false, true);  // a call that also asks for the overlay
  pump();
  ASSERT_EQ(outcomes.size(), 1u);
  driver->advanceFrames(5);
  EXPECT_TRUE(sam->isConnectingShown());  // the pin holds through the completion
  sam->closeConnectingPop();              // keep = true: still pinned
  driver->advanceFrames(5);
  EXPECT_TRUE(sam->isConnectingShown());
  sam->closeConnectingPop(false);
  driver->advanceFrames(5);
  EXPECT_FALSE(sam->isConnectingShown());

  // Unpinned, any completion closes it, also one whose call did not ask for it.
  sam->showConnectingPop();
  sam->getTimeApiRequest();
  pump();
  driver->advanceFrames(5);
  EXPECT_FALSE(sam->isConnectingShown());
}

TEST_F(ServerAccessOverlayTest, NetworkCheckOnTheDesktopAnswersAtOnce) {
  std::vector<bool> answers;
  sam->networkCheck([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_FALSE(sam->isConnectingShown());
}

}  // namespace

namespace {

TEST_F(ServerAccessOverlayTest, NetworkCheckOnAPhoneAsksTheAddress) {
  rt::Capabilities::ScopedIdentity phone(
      rt::DeviceIdentity{"iPhone OS 17.2", "Apple iOS", "ja", 1179, 2556, 460});
  corvalt::Device::reset();
  sam->networkCheckUrl = srv->baseUrl() + kTime;
  std::vector<bool> answers;
  sam->networkCheck([&](bool ok) { answers.push_back(ok); });
  sam->networkCheck([&](bool ok) { answers.push_back(!ok); });  // skipped while one runs
  pump();
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_TRUE(traced("networkCheck() @ 既にネットワークチェック実行中のためスキップ。"));

  // Two retries 2 s apart, then false.
  srv->switches().set(kTime, server::Fault::httpStatus(500));
  const std::size_t before = count(kTime);
  sam->networkCheck([&](bool ok) { answers.push_back(ok); });
  for (int i = 0; i < 3; ++i) {
    pump();
    driver->advanceMs(2000);
  }
  pump();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(count(kTime) - before, 3u);
  corvalt::Device::reset();
}

}  // namespace
