// The ad manager and its mediation adapter against toffil-server's ad-unit answer, on the
// desktop dummy-ad stub: the SDK gate, the mode table, wanted flags, the still interstitial's
// occasions, rewarded videos with their results, time-out and reward rule, load back-offs and
// the review answer.
#include <algorithm>
#include <functional>

#include "game/corvalt/pop/BaseVideoLoading.h"
#include "game/jp/kestrova/max/Max.h"
#include "game/jp/kestrova/max/MaxEvent.h"
#include "game/jp/kestrova/max/stub/MaxStubAdView.h"
#include "game/jp/kestrova/max/stub/MaxStubBannerAdView.h"
#include "game/jp/kestrova/max/stub/MaxStubVideoAdView.h"
#include "game/system/Ad/InterAdMC.h"
#include "game/system/MainShori.h"
#include "game/system/MyFirebase.h"
#include "game/system/ServerAccess/ApiHelper.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/ext/Analytics.h"
#include "runtime/stage/Timer.h"
#include "runtime/value/Errors.h"
#include "tests/game/system/Ad/AdFixture.h"
#include "tests/support/FakeExtension.h"

namespace {

using adtest::AdFixture;
using game::AppLovinMax;

// A plain TEST with no fixture: parseAdUnitIds is static and takes the body and the platform as
// arguments, so neither a server nor a manager is needed.
TEST(AdUnitAnswer, ReadsThePlatformsKeysAndTreatsEmptyValuesAsNone) {
  struct Row {
    const char* body;
    bool ios;
    const char *rv, *is, *bn, *mr;  // "" for none
  };
  // The fifth row has keys present with nothing after the equals sign, which must read like absent
  // keys. The last row shows that values are percent-decoded: a%2Bb comes out as a+b.
  const Row rows[] = {
      {"max_re_and=r&max_in_and=i&max_ban_and=b&max_rec_and=m", false, "r", "i", "b", "m"},
      {"max_re_and=r", false, "r", "", "", ""},
      // The other platform's keys are ignored.
      {"max_re_ios=r&max_rec_ios=m", false, "", "", "", ""},
      {"max_re_ios=r&max_rec_ios=m&max_re_and=x", true, "r", "", "", "m"},
      {"max_in_and=&max_re_and=r&max_ban_and=", false, "r", "", "", ""},
      {"max_rec_and=a%2Bb", false, "", "", "", "a+b"},
  };
  // Folds a missing id into "", so the rows can write none as an empty string. The table therefore
  // does not tell nullopt from an optional that holds an empty string.
  auto text = [](const std::optional<std::string>& v) { return v.value_or(""); };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.body);
    const auto ids = AppLovinMax::parseAdUnitIds(r.body, r.ios);
    EXPECT_EQ(text(ids.rewarded), r.rv);
    EXPECT_EQ(text(ids.interstitial), r.is);
    EXPECT_EQ(text(ids.banner), r.bn);
    EXPECT_EQ(text(ids.mrec), r.mr);
  }
  // A body that is not made of key=value pairs throws instead of giving four missing ids. The
  // adapter has to tell the two apart, as it retries after the first and gives up after the
  // second.
  EXPECT_THROW(AppLovinMax::parseAdUnitIds("not a form", false), rt::ArgumentError);
}

// SetUp has already pumped the server's answer in, so the ids are there from the start. Each setup
// call below then leaves out one of the two remaining conditions before the last one meets both.
TEST_F(AdFixture, SdkStartsOnceTheIdsTheIdentifierAndTheConsentAreAllThere) {
  auto& max = *ads->adapter();
  ASSERT_TRUE(max.isCompletedApi);
  EXPECT_EQ(max.adUnitIdIS.value_or(""), "local-interstitial");
  // Start-up's opt-in completion brought no identifier on the desktop.
  EXPECT_FALSE(max.isInitializedSDK);
  // Consent without an identifier is not enough.
  ads->setup(std::nullopt, true);
  EXPECT_FALSE(max.isInitializedSDK);
  // An identifier without consent is not enough either, and the consent given in the call before
  // is not remembered in its favour.
  ads->setup(std::string("dummy-idfa"), false);
  EXPECT_FALSE(max.isInitializedSDK);
  ads->setup(std::string("dummy-idfa"), true);
  EXPECT_TRUE(max.isInitializedSDK);
  // A repeated setup with everything in place must not start the SDK again; the single trace line
  // proves it.
  ads->setup(std::string("dummy-idfa"), true);
  EXPECT_EQ(traced("initSDK() @ SDK 初期化開始..."), 1);
  // The banner and the rectangle are made hidden; both videos load.
  EXPECT_TRUE(stub().bannerView() && !onLayer(stub().bannerView()));
  EXPECT_TRUE(stub().mrecView() && !onLayer(stub().mrecView()));
  EXPECT_TRUE(ads->isReadyInterstitial());
  EXPECT_TRUE(ads->isReadyRectan());
  EXPECT_TRUE(ads->isReadyFooter());
  // The request object was released after the answer.
  pump();
  // The adapter drops its request object only after the answer has been handled, hence the pump
  // before this check.
  EXPECT_EQ(max.apiHelper(), nullptr);
}

TEST_F(AdFixture, EmptyOrIdlessAnswersLeaveTheRunWithoutMediationAds) {
  for (const char* body : {"", "&chd=0", "other=1"}) {
    SCOPED_TRACE(body);
    // Replaces one answer only, and must be set before the manager below is built because its
    // construction sends the request. The fixture's own manager already has its ids and is not
    // affected.
    srv->switches().set("/api_v1/get_max.php", server::Fault::replaceBody(body), 1);
    game::AdManager other("ja");
    pump();
    // Identifier and consent are both given here, so the missing ids are the only thing that can
    // keep the SDK from starting.
    other.setup(std::string("dummy-idfa"), true);
    EXPECT_FALSE(other.adapter()->isCompletedApi);
    EXPECT_FALSE(other.adapter()->isInitializedSDK);
    EXPECT_FALSE(other.isReadyRewardedAd());
  }
  // The trace runs over all three rounds, so the counts are checked after the loop: two bodies end
  // as empty data and one as data without any ad-unit id.
  EXPECT_EQ(traced("apiSuccessHandler() @ 取得データが空のため終了。"), 2);
  EXPECT_EQ(traced("apiSuccessHandler() @ AdUnitId が一つも含まれていないため終了。"), 1);
}

TEST_F(AdFixture, UnreadableAnswerIsAskedForAgainAfterFiveSeconds) {
  // The fault covers a single answer, so the retry gets the server's normal one and can complete.
  srv->switches().set("/api_v1/get_max.php", server::Fault::replaceBody("garbage"), 1);
  game::AdManager other("ja");
  pump();
  EXPECT_EQ(traced("apiSuccessHandler() @ 受信データが不正。リトライします。"), 1);
  EXPECT_FALSE(other.adapter()->isCompletedApi);
  // The retry timer fires at 5000 ms, but that only sends the request; the pump after it lets the
  // answer arrive.
  driver.advanceMs(5000);
  pump();
  EXPECT_TRUE(other.adapter()->isCompletedApi);
}

// One row of the mode table: what each show operation does in the mode.
struct ModeRow {
  const char* mode;
  // still says whether the still interstitial opens, stillAd whether the rectangle ad appears in
  // it. They differ in failure mode, where the still opens without an ad.
  bool footer, rectangle, still, stillAd;
  const char* rewarded;  // the result at once, or "" when the loading overlay waits
};

// Runs the show operations in a fixed order on one manager. The SDK must have been started first,
// because the banner and rectangle views are dereferenced without a check.
void checkMode(AdFixture& f, game::AdManager& ads, game::MaxStub& stub, const ModeRow& row,
               std::vector<std::string>& events) {
  SCOPED_TRACE(row.mode);
  // The rectangle is placed by this target. A sprite with nothing drawn has no size, so a 600 by
  // 500 shape is drawn into it.
  auto target = rt::make<rt::Sprite>();
  target->graphics().beginFill(0xFFFFFF);
  target->graphics().drawRect(0, 0, 600, 500);
  target->setX(20);
  target->setY(300);
  ads.showFooter();
  EXPECT_EQ(ads.isShownFooter(), row.footer);
  // Checks the view itself besides the manager's flag, since a footer can be wanted and yet not be
  // on screen.
  EXPECT_EQ(stub.bannerView()->parent() != nullptr, row.footer);
  ads.showRectan(target.get());
  EXPECT_EQ(ads.isShownRectan(), row.rectangle);
  // The popup rectangle and the still share one rectangle view. It is closed here so that the
  // parent check below can only see what the still put up.
  ads.closeRectan();
  EXPECT_EQ(ads.showInterAdMC("Any"), row.still);
  EXPECT_EQ(ads.isShownInterAdMC(), row.still);
  EXPECT_EQ(stub.mrecView()->parent() != nullptr, row.stillAd);
  ads.closeInterAdMC();
  std::string result;
  ads.playRewardedAd("luckyKuji", [&](const std::string& r) { result = r; });
  // No time passes between the call and this check, so only a result given within the call itself
  // is seen. An empty result means the callback has not run yet.
  EXPECT_EQ(result, row.rewarded);
  if (std::string(row.rewarded).empty()) {
    EXPECT_TRUE(ads.videoLoadingPop->visible());
  }
  // A skipped video counts and is reported like a watched one.
  const bool skipped = std::string(row.rewarded) == "finished";
  (void)f;
  // Of the table's rows only the skipped video is reported at this point: a failed one is not
  // sent, and one still waiting for its load has not ended.
  EXPECT_EQ(std::count(events.begin(), events.end(), "RV-luckyKuji"), skipped ? 1 : 0);
}

TEST_F(AdFixture, ModeTableOfTheShowOperations) {
  start();
  // The baseline row. The rewarded video has no result yet because it is still loading this soon
  // after the start, so the overlay waits.
  checkMode(*this, *ads, stub(), {"normal", true, true, true, true, ""}, events);
}

TEST_F(AdFixture, ModeTableNoAds) {
  start();
  ads->enableNoAdsMode();
  // Switching the mode on must write it to the store at once, not leave it for a later save.
  EXPECT_GE(store->flushes, 1);
  // The empty last column means that rewarded videos stay on offer in no-ads mode; the overlay
  // waits for one as in normal mode.
  checkMode(*this, *ads, stub(), {"no-ads", false, false, false, false, ""}, events);
  EXPECT_FALSE(ads->shouldLoadInterstitial());
  // Turning it off shows again what is wanted.
  ads->disableNoAdsMode();
  ads->showFooter();
  EXPECT_TRUE(onLayer(stub().bannerView()));
}

TEST_F(AdFixture, ModeTableAdFailure) {
  start();
  ads->enableAdFailureMode();
  checkMode(*this, *ads, stub(), {"failure", false, false, true, false, "failed"}, events);
  std::string result;
  ads->playInterstitial("SceneChange", [&](const std::string& r) { result = r; });
  // The failure is answered within the call, and the view counter below stays at 0 because only
  // finished videos count.
  EXPECT_EQ(result, "failed");
  EXPECT_EQ(stored("System.ISCount"), 0);
}

TEST_F(AdFixture, APaidImpressionReachesTheAnalyticsSdksAdImpressionEvent) {
  auto& sdk = rt::Analytics::service();
  // The analytics service is shared by the whole process, so it is emptied before and after the
  // test. isSupported is switched on for this test and put back at its end.
  sdk.reset();
  sdk.isSupported = true;
  start();
  main->mainShori->firebase->initialize();
  game::MaxEvent::Fields f;
  f.adUnitID = "test-bn";
  f.adNetworkName = "AppLovin Exchange";
  f.adFormat = "BANNER";
  // The revenue travels as text in the ad event and has to reach analytics as a number, which the
  // toNumber check below covers.
  f.revenue = "0.0012";
  game::Max::service()->dispatchEvent(
      std::make_shared<game::MaxEvent>(game::MaxEvent::DID_PAY_REVENUE, f));
  ASSERT_EQ(sdk.events().size(), 1u);
  const auto& e = sdk.events()[0];
  EXPECT_EQ(e.name, game::MyFirebase::EVENT_AD_IMPRESSION);
  EXPECT_EQ(e.params.get(game::MyFirebase::PARAM_AD_UNIT_NAME)->toString(), "test-bn");
  EXPECT_DOUBLE_EQ(e.params.get(game::MyFirebase::PARAM_VALUE)->toNumber(), 0.0012);
  sdk.reset();
  sdk.isSupported = false;
}

TEST_F(AdFixture, ModeTableVideoSkip) {
  start();
  ads->enableVideoAdSkipMode();
  checkMode(*this, *ads, stub(), {"skip", true, true, true, true, "finished"}, events);
  // This one view comes from the luckyKuji call in checkMode: a skipped video raises the stored
  // counter although nothing was played.
  EXPECT_EQ(stored("System.RVCount"), 1);
  std::string result;
  ads->playInterstitial("SceneChange", [&](const std::string& r) { result = r; });
  EXPECT_EQ(result, "finished");
  EXPECT_EQ(stored("System.ISCount"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "IS-SceneChange"), 1);
}

TEST_F(AdFixture, WantedFlagsSurviveHidingAndTheRectanglesTakeTurns) {
  start();
  auto target = rt::make<rt::Sprite>();
  target->graphics().beginFill(0xFFFFFF);
  target->graphics().drawRect(0, 0, 300, 250);
  target->setX(170);
  target->setY(400);
  ads->showFooter();
  ads->showRectan(target.get());
  // Kept to compare with later: the rectangle must come back to this place when it is shown
  // without a target.
  const double x = stub().mrecView()->x(), y = stub().mrecView()->y();
  ads->hideAllAds();
  EXPECT_FALSE(onLayer(stub().bannerView()));
  EXPECT_FALSE(onLayer(stub().mrecView()));
  // Hiding takes the views off the layer but leaves the wanted flags set, and unHideAllAds uses
  // those flags to decide what to bring back.
  EXPECT_TRUE(ads->isShownFooter());
  EXPECT_TRUE(ads->isShownRectan());
  ads->unHideAllAds();
  EXPECT_TRUE(onLayer(stub().bannerView()));
  EXPECT_TRUE(onLayer(stub().mrecView()));
  // Without a target the rectangle comes back at its last place and width.
  ads->closeRectan();
  ads->showRectan();
  EXPECT_DOUBLE_EQ(stub().mrecView()->x(), x);
  EXPECT_DOUBLE_EQ(stub().mrecView()->y(), y);
  // The still's rectangle takes the place; closing the popup rectangle leaves it there, and
  // while it is wanted un-hiding shows only it.
  ads->showInterAdMC("Any");
  const double stillY = stub().mrecView()->y();
  // The still must have moved the shared view; otherwise the check after closeRectan could not
  // tell its place from the popup's.
  EXPECT_NE(stillY, y);
  ads->closeRectan();
  EXPECT_TRUE(onLayer(stub().mrecView()));
  EXPECT_DOUBLE_EQ(stub().mrecView()->y(), stillY);
  ads->hideAllAds();
  ads->unHideAllAds();
  EXPECT_FALSE(onLayer(stub().bannerView()));
  EXPECT_TRUE(onLayer(stub().mrecView()));
  // A footer asked for while the still shows waits for its close.
  ads->closeFooter();
  ads->showFooter();
  EXPECT_FALSE(onLayer(stub().bannerView()));
  ads->closeInterAdMC();
  EXPECT_TRUE(onLayer(stub().bannerView()));
  EXPECT_FALSE(onLayer(stub().mrecView()));
  // Hiding and un-hiding in between, and closing the popup rectangle, must not raise further start
  // or end calls.
  EXPECT_EQ(inter, (std::vector<std::string>{"start still Any", "end still Any"}));
}

TEST_F(AdFixture, IdleMinuteShowsTheStillAndATapOrAMoveStartsTheCountAgain) {
  // Keeps the SDK from starting by itself a second into the test. Otherwise the rectangle would
  // become ready during the 300 frames below and the idle count would run.
  withoutIdentifier();
  ads->setHouchiOn(true);
  ASSERT_TRUE(ads->getHouchiOn());
  auto& clip = *ads->interAdMC();
  // While the rectangle is not ready the count stands still.
  driver.advanceFrames(300);
  EXPECT_EQ(clip.houchiFrameCount, 0);
  start();
  // A scene under the pointer, so the move reaches the application object.
  auto scene = rt::make<rt::Sprite>();
  scene->graphics().beginFill(0x808080);
  scene->graphics().drawRect(0, 0, 640, 1120);
  // Index 0 puts the scene beneath everything else on the application object.
  main->addChildAt(scene, 0);
  driver.advanceFrames(600);
  driver.pointerMove(100, 100);
  // The limit is a minute, 60 x 20 = 1200 frames. The 600 frames before the move must not count:
  // without the restart the still would already show 600 frames after it. Here it is still closed
  // at 1199 and opens on the next frame.
  driver.advanceFrames(1199);
  EXPECT_FALSE(ads->isShownInterAdMC());
  driver.advanceFrames(1);
  ASSERT_TRUE(ads->isShownInterAdMC());
  // The idle still uses the clip's second frame; the one shown on return from the background uses
  // the first.
  EXPECT_EQ(clip.currentFrame(), 2);
  EXPECT_TRUE(onLayer(stub().mrecView()));
  EXPECT_EQ(inter, (std::vector<std::string>{"start still Houchi"}));
  // Its close button ends it and starts the interstitial clocks again.
  driver.advanceMs(5000);
  ASSERT_GE(ads->getLastInterSec(), 5);
  clip.find("closeButton")->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK));
  EXPECT_FALSE(ads->isShownInterAdMC());
  EXPECT_EQ(ads->getLastInterSec(), 0);
  EXPECT_EQ(clip.houchiFrameCount, 0);
  // In no-ads mode the detector cannot be switched on.
  store->data.set("System.NoAds", true);
  // The limit is given in seconds and kept in frames, 30 x 20 = 600. It is taken over even though
  // the detector itself stays off.
  ads->setHouchiOn(true, 30);
  EXPECT_FALSE(ads->getHouchiOn());
  EXPECT_EQ(clip.houchiFrameLimit, 30 * 20);
}

TEST_F(AdFixture, ReturnFromTheBackgroundShowsTheResumeStillWithTheFirstLook) {
  start();
  ads->setChudanFukkiOn(true);
  driver.deactivate();
  driver.advanceMs(10000);
  driver.activate();
  ASSERT_TRUE(ads->isShownInterAdMC());
  EXPECT_EQ(ads->interAdMC()->currentFrame(), 1);
  EXPECT_EQ(inter, (std::vector<std::string>{"start still Chudan"}));
  ads->closeInterAdMC();
  // Not with the resume flag off.
  ads->setChudanFukkiOn(false);
  driver.deactivate();
  driver.activate();
  EXPECT_FALSE(ads->isShownInterAdMC());
}

// A rewarded video played to the tester button `button` after `openMs` on screen.
std::string playRewarded(AdFixture& f, game::AdManager& ads, rt::HeadlessDriver& driver,
                         const std::string& button, double openMs, int* calls = nullptr) {
  std::string result;
  int n = 0;
  // result and n are captured by reference, so the callback has to run before this function
  // returns; the second advanced below sees to that.
  ads.playRewardedAd("houchiBonus", [&, calls](const std::string& r) {
    result = r;
    ++n;
    if (calls) *calls = n;
  });
  // Reached when no video was ready and the loading overlay opened instead. Callers wait for
  // isReadyRewardedAd first.
  if (!ads.isPlayingVideoAd()) return "not playing";
  driver.advanceMs(openMs);
  toffil_test::tapVideoButton(ads, button);
  driver.advanceMs(1000);
  driver.advanceFrames(1);
  (void)f;
  return result;
}

TEST_F(AdFixture, EachTesterButtonGivesItsResultOnceAndTheRewardRuleCountsFifteenSeconds) {
  start();
  struct Row {
    const char* button;
    double openMs;
    const char* result;
  };
  // The reward button pays at any time. Cancel and fail pay only once the video has been open for
  // 15 seconds: cancel after 14000 ms is canceled, after 15000 ms finished, and a failure after
  // 20000 ms is finished too.
  const Row rows[] = {
      {"rewardButton", 2000, "finished"},  {"cancelButton", 2000, "canceled"},
      {"cancelButton", 14000, "canceled"}, {"cancelButton", 15000, "finished"},
      {"failButton", 1000, "failed"},      {"failButton", 20000, "finished"},
  };
  int finished = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.button << " after " << row.openMs << " ms");
    // Each video is used up by its play, so the next row has to wait for a fresh load.
    ASSERT_GE(framesUntil([&] { return ads->isReadyRewardedAd(); }), 0);
    int calls = 0;
    EXPECT_EQ(playRewarded(*this, *ads, driver, row.button, row.openMs, &calls), row.result);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(main->chudanFlg, 0);  // the end of the video resumed the game
    // The running total goes 1, 1, 1, 2, 2, 3 over the rows. The stored counter and the sent
    // events must follow it exactly, so canceled and failed videos add nothing.
    finished += std::string(row.result) == "finished";
    EXPECT_EQ(stored("System.RVCount"), finished);
    EXPECT_EQ(std::count(events.begin(), events.end(), "RV-houchiBonus"), finished);
  }
  EXPECT_EQ(ads->getRewardedAdViewsCount(), finished);
  // The clock starts at the close of the video, not when the result is given: the helper lets a
  // second and one frame pass after the tap, which reads as 1.
  EXPECT_EQ(ads->getLastRewardVideoSec(), 1);
}

TEST_F(AdFixture, VideoSuspendsTheGameUntilItEnds) {
  start();
  ASSERT_GE(framesUntil([&] { return ads->isReadyRewardedAd(); }), 0);
  ads->showFooter();
  std::string result;
  ads->playRewardedAd("goldCharge", [&](const std::string& r) { result = r; });
  EXPECT_EQ(main->chudanFlg, 1);
  EXPECT_TRUE(game::MainShori::chudanSystemFlg);
  // At frame rate 0 the game's frames stand still, so the test goes on with advanceMs, which still
  // drives timers.
  EXPECT_EQ(rt::Stage::current()->frameRate(), 0);
  EXPECT_FALSE(onLayer(stub().bannerView()));
  toffil_test::tapVideoButton(*ads, "rewardButton");
  EXPECT_EQ(result, "");  // the reward timer ends it a second after the close
  driver.advanceMs(1000);
  EXPECT_EQ(result, "finished");
  EXPECT_EQ(main->chudanFlg, 0);
  EXPECT_EQ(rt::Stage::current()->frameRate(), 20);
  // The footer stayed wanted during the video, so it returns without another showFooter.
  EXPECT_TRUE(onLayer(stub().bannerView()));
}

TEST_F(AdFixture, LoadingOverlayBridgesTheWaitAndPlaysTheVideoOnceLoaded) {
  start();
  std::string result;
  // Called straight after the start, before a rewarded video has loaded, so the request is held by
  // the overlay.
  ads->playRewardedAd("ticketCharge", [&](const std::string& r) { result = r; });
  ASSERT_TRUE(ads->videoLoadingPop->visible());
  // No second play call is made: the held request starts the video by itself once it is ready.
  ASSERT_GE(framesUntil([&] { return ads->isPlayingVideoAd(); }), 0);
  EXPECT_FALSE(ads->videoLoadingPop->visible());
  toffil_test::tapVideoButton(*ads, "rewardButton");
  driver.advanceMs(1000);
  EXPECT_EQ(result, "finished");
}

TEST_F(AdFixture, NoVideoWithinThirtySecondsTimesOutUncountedAndUnsent) {
  // Without an identifier the SDK never starts, so no video ever loads.
  withoutIdentifier();
  std::string result;
  int calls = 0;
  ads->playRewardedAd("cafeCoin1hGet", [&](const std::string& r) {
    result = r;
    ++calls;
  });
  // One millisecond short of the 30-second limit, to pin the time-out to exactly 30000 ms.
  driver.advanceMs(29999);
  EXPECT_EQ(result, "");
  driver.advanceMs(1);
  EXPECT_EQ(result, "timeout");
  // A further minute shows that the time-out answers once and is not repeated.
  driver.advanceMs(60000);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ads->videoLoadingPop->visible());
  EXPECT_EQ(stored("System.RVCount"), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(AdFixture, CancellingTheOverlayAnswersCanceledOnTheNextFrame) {
  std::string result;
  ads->playRewardedAd("cafePointGet", [&](const std::string& r) { result = r; });
  // Sends the release and then the click, the order in which a real tap delivers them.
  ads->videoLoadingPop->find("cancelButton")
      ->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_UP));
  ads->videoLoadingPop->find("cancelButton")
      ->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK));
  ASSERT_TRUE(ads->videoLoadingPop->isCancel());
  // The tap only marks the overlay as canceled; the callback runs from a later frame.
  EXPECT_EQ(result, "");
  driver.advanceFrames(2);
  EXPECT_EQ(result, "canceled");
  EXPECT_FALSE(ads->videoLoadingPop->visible());
  // Runs past the 30-second limit: a canceled request must not be answered again with a time-out
  // or by a video that has loaded meanwhile.
  driver.advanceMs(40000);
  EXPECT_EQ(result, "canceled");
}

TEST_F(AdFixture, InterstitialVideoEndsFinishedAtTheCloseAndLoadsAnew) {
  start();
  std::string result;
  ads->playInterstitial(
      "SceneChange", [&](const std::string& r) { result = r; }, "SceneChange");
  ASSERT_TRUE(ads->isPlayingVideoAd());
  toffil_test::tapVideoButton(*ads, "closeButton");
  // Unlike a rewarded video, an interstitial gives its result at the close itself, with no second
  // to wait.
  EXPECT_EQ(result, "finished");
  EXPECT_EQ(stored("System.ISCount"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "IS-SceneChange"), 1);
  EXPECT_EQ(ads->getLastInterVideoSec(), 0);
  // A failed one is neither counted nor sent.
  ads->playInterstitial("SceneChange", [&](const std::string& r) { result = r; });
  toffil_test::tapVideoButton(*ads, "failButton");
  EXPECT_EQ(result, "failed");
  EXPECT_EQ(stored("System.ISCount"), 1);
}

TEST_F(AdFixture, FailedLoadsBackOffTwoFourEightSixteenSecondsAndASuccessResetsThem) {
  start();
  auto& max = *ads->adapter();
  auto fail = [&](const char* code) {
    // Feeds the adapter the status the SDK would send. The id is the interstitial's from the
    // server's answer, so the event reaches interLoader.
    game::Max::service()->dispatchEvent(
        game::MaxEvent::fromStatus(code, "AdUnitID:local-interstitial"));
  };
  // The delay doubles from 2 to 16 seconds and stays there, while the attempt count goes on rising
  // to 5.
  for (double delay : {2000.0, 4000.0, 8000.0, 16000.0, 16000.0}) {
    fail("didFailToLoad");
    EXPECT_TRUE(max.interLoader.retryTimer->running());
    EXPECT_DOUBLE_EQ(max.interLoader.retryTimer->delay, delay);
  }
  EXPECT_EQ(max.interLoader.attempt, 5);
  fail("didLoad");
  EXPECT_EQ(max.interLoader.attempt, 0);
  EXPECT_FALSE(max.interLoader.retryTimer->running());
  // While suspended a failure parks the load; the resume asks for it again.
  main->chudanFlg = 1;
  fail("didFailToLoad");
  EXPECT_TRUE(max.interLoader.parked);
  EXPECT_FALSE(max.interLoader.retryTimer->running());
  main->chudanFlg = 0;
  // Resuming clears the parked mark and starts the back-off count from 0 again.
  ads->onActivate();
  EXPECT_FALSE(max.interLoader.parked);
  EXPECT_EQ(max.interLoader.attempt, 0);
}

TEST_F(AdFixture, ReviewAnswerOnIosTurnsTheModeOnOnlyForTheAppsOwnVersion) {
  struct Row {
    const char* what;
    std::string body;
    bool on;
  };
  const std::string v = game::MainShori::vNo;
  // The version is compared exactly, so a trailing line break already makes it another version. An
  // answer without the key turns the mode on.
  const Row rows[] = {{"this version", "sinsei_v_no=" + v, true},
                      {"a trailing line break", "sinsei_v_no=" + v + "\n", false},
                      {"another version", "sinsei_v_no=0.0.0-other", false},
                      {"no key", "ok", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The platform has to be iOS before the manager is built, as its construction decides whether
    // to ask for the review answer.
    toffil_test::Phone phone(toffil_test::Phone::Ios);
    srv->switches().set("/api_v1/get_shinsei.php", server::Fault::replaceBody(row.body), 1);
    game::AdManager other("ja");
    EXPECT_FALSE(other.isSinsaMode());  // off until the answer
    pump();
    EXPECT_EQ(other.isSinsaMode(), row.on);
    // sinsaCheck is the inverse of the mode: true means ads may be shown, as the footer and the
    // interstitial load below confirm.
    EXPECT_EQ(other.sinsaCheck(), !row.on);
    other.showFooter();
    EXPECT_EQ(other.isShownFooter(), !row.on);
    EXPECT_EQ(other.shouldLoadInterstitial(), !row.on);
  }
  // Android and the desktop never ask.
  EXPECT_TRUE(srv->requests().size() > 0);
  // The one line comes from the fixture's manager, built on the desktop; the four iOS managers
  // above must not add to it.
  EXPECT_EQ(traced("CheckSinsaMode() @ iOS ではないので審査モード OFF にします。"), 1);
}

}  // namespace
