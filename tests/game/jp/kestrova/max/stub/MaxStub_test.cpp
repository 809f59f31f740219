// The desktop dummy ads on the headless driver: their views on the ad layer, the tester buttons
// and the status events, codes and level format they answer with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/jp/kestrova/max/MaxAdViewPosition.h"
#include "game/jp/kestrova/max/stub/MaxStub.h"
#include "game/jp/kestrova/max/stub/MaxStubAdView.h"
#include "game/jp/kestrova/max/stub/MaxStubBannerAdView.h"
#include "game/jp/kestrova/max/stub/MaxStubVideoAdView.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tests/support/TempDir.h"

namespace {

using game::MaxAdViewPosition;
using game::MaxStub;

// A fixed rate makes the delays whole frame counts: 5 s are 100 frames and 2.5 s are 50.
rt::HeadlessDriver::Options at20fps() {
  rt::HeadlessDriver::Options o;
  o.fps = 20;
  return o;
}

// Status events and the application's activation changes go into one log, so a test can check
// their order against each other and not just their presence.
struct MaxStubTest : ::testing::Test {
  // Loads the assets once for the suite, before the first stub is made.
  static void SetUpTestSuite() {
    auto& lib = rt::Library::instance();
    lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
    lib.load();
  }

  void SetUp() override {
    root = driver.boot<rt::Sprite>();
    root->setName("game");
    stub = std::make_shared<MaxStub>(driver.stagePtr());
    stub->addEventListener(rt::StatusEvent::STATUS, [this](rt::Event& e) {
      auto& s = static_cast<rt::StatusEvent&>(e);
      // Joins code and level with a blank. An event with an empty level therefore ends in that
      // blank, as in "didInitializeSdk ".
      log.push_back(s.code() + " " + s.level());
    });
    auto& app = rt::NativeApplication::nativeApplication();
    app.addEventListener(rt::Event::DEACTIVATE,
                         [this](rt::Event&) { log.push_back("deactivate"); });
    app.addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) { log.push_back("activate"); });
  }

  // A press on an object of the ad layer, at its centre, as the player's finger gives it.
  void pressOn(const std::shared_ptr<rt::DisplayObject>& o) {
    // There is no centre for an object that cannot be seen, so pressing a hidden one fails the
    // test here instead of hitting some other place.
    const auto at = rt::visibleCentre(*o);
    ASSERT_TRUE(at);
    driver.pointerDown(at->x, at->y);
    driver.pointerUp(at->x, at->y);
  }

  // The buttons lie inside the view's "look" child and are reached by a dotted path. The view has
  // to exist, so a unit must have been initialised first.
  std::shared_ptr<rt::DisplayObject> videoButton(const std::string& name) {
    return stub->videoView()->get("look." + name);
  }

  // Declared before the stub so that it is built first and destroyed last. The stub works on this
  // driver's stage.
  rt::HeadlessDriver driver{at20fps()};
  std::shared_ptr<rt::Sprite> root;
  std::shared_ptr<MaxStub> stub;
  std::vector<std::string> log;
};

TEST_F(MaxStubTest, InitialisesAndLoadsTheInterstitialAtOnce) {
  auto layer = stub->adLayer();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->name(), "Max_AdLayer");
  // The last child is drawn on top, so the ad layer covers the game.
  EXPECT_EQ(driver.stage().getChildIndex(layer.get()), driver.stage().numChildren() - 1);
  // The layer itself takes no mouse input, while the ads placed on it still do.
  EXPECT_FALSE(layer->mouseEnabled());

  EXPECT_FALSE(stub->isReadyInterstitialAd());
  // Reports its load at once, with "null" as the id, which is the first entry in the log below.
  stub->loadInterstitialAd();  // before any unit id
  stub->initialize();
  EXPECT_TRUE(stub->isInitialized());
  EXPECT_TRUE(stub->isReadyInterstitialAd());
  EXPECT_FALSE(stub->isReadyRewardedAd());
  EXPECT_EQ(log, (std::vector<std::string>{"didLoad AdUnitID:null", "didInitializeSdk "}));

  // A second stub reuses the layer it finds.
  const int children = driver.stage().numChildren();
  // The new stub looks for a layer already on the stage. Without that, each stub would add another
  // one on top.
  auto again = std::make_shared<MaxStub>(driver.stagePtr());
  EXPECT_EQ(again->adLayer(), layer);
  EXPECT_EQ(driver.stage().numChildren(), children);
}

TEST_F(MaxStubTest, RewardedLoadArrivesOnTheDelaysLastTick) {
  EXPECT_EQ(stub->rewardedLoadDelayFrames(), 100);  // 20 frames a second, 5 s
  stub->initialize();
  stub->initRewardedAd("rv-1");
  log.clear();
  stub->loadRewarded();
  driver.advanceFrames(50);
  // Called halfway through the wait. If it started the count afresh, the load would arrive at
  // frame 150 and not at 100.
  stub->loadRewarded();  // a pending load keeps its count
  // Brings the total to 99 frames, one short of the delay.
  driver.advanceFrames(49);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(stub->isReadyRewardedAd());
  driver.advanceFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"didLoad AdUnitID:rv-1"});
  EXPECT_TRUE(stub->isReadyRewardedAd());
  // Twice the delay, enough for a repeated load to show itself.
  driver.advanceFrames(200);  // loaded: nothing more
  EXPECT_EQ(log.size(), 1u);

  auto slow = std::make_shared<MaxStub>(driver.stagePtr(), 2.5);
  EXPECT_EQ(slow->rewardedLoadDelayFrames(), 50);
}

// One show and the button that ends it. The log is cleared before the press, so the list holds the
// outcome alone.
struct ButtonCase {
  bool rewarded;
  const char* button;
  std::vector<std::string> after;  // after the press
};

// The cases run one after another on the same stub and the same view. This also checks that no
// title, button or pending outcome is carried over from the show before.
TEST_F(MaxStubTest, EachTesterButtonEndsTheVideoOnceWithItsOutcome) {
  const std::vector<ButtonCase> cases = {
      {false, "batsuButton", {"activate", "didHide AdUnitID:is-1"}},
      {false, "closeButton", {"activate", "didHide AdUnitID:is-1"}},
      {false, "failButton", {"activate", "didFailToDisplay AdUnitID:is-1"}},
      {true, "rewardButton", {"activate", "didHide AdUnitID:rv-1", "didRewardUser AdUnitID:rv-1"}},
      {true, "cancelButton", {"activate", "didHide AdUnitID:rv-1"}},
      {true, "batsuButton", {"activate", "didHide AdUnitID:rv-1"}},
      {true, "failButton", {"activate", "didFailToDisplay AdUnitID:rv-1"}},
  };
  stub->initialize();
  stub->initInterstitialAd("is-1");
  stub->initRewardedAd("rv-1");
  auto view = stub->videoView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->name(), "Max_VIDEO_AD");
  // Placeholder texts from before the first show. The loop checks that a show replaces them.
  EXPECT_EQ(view->title(), "xxxxx (VideoAd)");
  EXPECT_EQ(view->adUnitIdText(), "AdUnitId: xxxxx");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rewarded ? "rewarded " : "interstitial ") + c.button);
    // Loads again for each case, because the end of a rewarded show uses up the loaded ad.
    stub->loadRewarded();
    driver.advanceFrames(100);
    // Drops the load's own event, so that the next comparison sees what the show itself reports.
    log.clear();
    // A rewarded show needs no loaded ad.
    EXPECT_TRUE(c.rewarded ? stub->showRewardedAd() : stub->showInterstitialAd());
    EXPECT_EQ(view->parent(), stub->adLayer().get());
    // didDisplay comes before the deactivation, so a listener hears of the ad before the game is
    // told to pause.
    EXPECT_EQ(log, (std::vector<std::string>{
                       std::string("didDisplay AdUnitID:") + (c.rewarded ? "rv-1" : "is-1"),
                       "deactivate"}));
    EXPECT_EQ(view->title(), c.rewarded ? "ダミー動画リワード (VideoAd)"
                                        : "ダミー動画インタースティシャル (VideoAd)");
    EXPECT_EQ(view->adUnitIdText(), c.rewarded ? "AdUnitId: rv-1" : "AdUnitId: is-1");
    // One view serves both kinds of ad, so its buttons are switched at each show. An interstitial
    // offers the close button, a rewarded ad offers reward and cancel instead.
    EXPECT_EQ(videoButton("closeButton")->visible(), !c.rewarded);
    EXPECT_EQ(videoButton("rewardButton")->visible(), c.rewarded);
    EXPECT_EQ(videoButton("cancelButton")->visible(), c.rewarded);
    EXPECT_TRUE(videoButton("batsuButton")->visible());
    EXPECT_TRUE(videoButton("failButton")->visible());

    log.clear();
    auto button = videoButton(c.button);
    // Goes through the pointer, so it also proves that the button is visible and not covered.
    pressOn(button);
    // The application is active again before the outcome is reported. For a reward, didHide comes
    // first and didRewardUser last.
    EXPECT_EQ(log, c.after);
    EXPECT_EQ(view->parent(), nullptr);
    if (c.rewarded) {
      // Holds for all rewarded endings, including cancel and failure. A new load is needed to be
      // ready again.
      EXPECT_FALSE(stub->isReadyRewardedAd());
    }
    // The outcome is handed over once: a second press does nothing.
    log.clear();
    // The view has left the stage and a pointer could no longer hit it. Sending the event straight
    // to the button is the way to reach its handler a second time.
    button->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(MaxStubTest, AButtonActsOnPressNotOnRelease) {
  stub->initInterstitialAd("is-1");
  stub->showInterstitialAd();
  log.clear();
  // Taken before the press, because the press removes the view and with it the button's place on
  // the display.
  const auto at = *rt::visibleCentre(*videoButton("closeButton"));
  driver.pointerDown(at.x, at.y);
  // Both entries are there while the pointer is still down.
  EXPECT_EQ(log, (std::vector<std::string>{"activate", "didHide AdUnitID:is-1"}));
  driver.pointerUp(at.x, at.y);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(MaxStubTest, FullScreenShowsNeedTheirView) {
  // No unit was initialised, so neither view exists. The show is refused without a status event or
  // a child on the layer.
  EXPECT_FALSE(stub->showInterstitialAd());
  EXPECT_FALSE(stub->showRewardedAd());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(stub->adLayer()->numChildren(), 0);
}

TEST_F(MaxStubTest, BannerPlacesByPositionAndRefusesTheOthers) {
  struct Place {
    const MaxAdViewPosition* position;
    double y;
  };
  // The banner is 100 high on a display of 1120. Centred it starts at (1120 - 100) / 2 = 510, at
  // the bottom at 1120 - 100 = 1020.
  for (const Place& p :
       {Place{&MaxAdViewPosition::TOP_CENTER, 0}, Place{&MaxAdViewPosition::CENTERED, 510},
        Place{&MaxAdViewPosition::BOTTOM_CENTER, 1020}}) {
    log.clear();
    // Creating a banner again is allowed and reports a load each time.
    stub->createBanner("bn-1", *p.position);
    auto banner = stub->bannerView();
    EXPECT_EQ(banner->x(), 0);
    EXPECT_EQ(banner->y(), p.y) << p.position->getPosition();
    EXPECT_EQ(log, std::vector<std::string>{"didLoad AdUnitID:bn-1"});
  }
  auto banner = stub->bannerView();
  EXPECT_EQ(banner->name(), "Max_320x50");
  EXPECT_EQ(banner->adWidth(), 640);
  EXPECT_EQ(banner->adHeight(), 100);
  // Text fields keep their line breaks as CR.
  EXPECT_EQ(banner->text(), "ダミーバナー広告 (640x100)\rAdUnitId: bn-1");
  // The id passed here is not looked at. There is one banner, and it is shown whatever the name.
  stub->showBanner("ignored");
  // Measured in stage coordinates, so the result includes the placing of the layer as well.
  const auto bounds = banner->getBounds(&driver.stage());
  EXPECT_DOUBLE_EQ(bounds.y + bounds.height, 1120);  // on the display's bottom edge
  EXPECT_DOUBLE_EQ(bounds.width, 640);

  log.clear();
  // Two of the corner positions, which the stub refuses although they are valid for the extension.
  for (const auto* p : {&MaxAdViewPosition::TOP_LEFT, &MaxAdViewPosition::BOTTOM_RIGHT}) {
    try {
      stub->createBanner("bn-2", *p);
      // Reached when nothing was thrown. Without it, a position accepted by mistake would pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << p->getPosition();
    } catch (const rt::ArgumentError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Not supported ad position. adPosition: " + p->getPosition());
    }
  }
  EXPECT_TRUE(log.empty());
  // The position is checked before the old view is touched, so a refused call changes neither the
  // object nor its place.
  EXPECT_EQ(stub->bannerView(), banner);  // the view stays, unmoved
  EXPECT_DOUBLE_EQ(banner->y(), 1020);
}

TEST_F(MaxStubTest, BannerShowHideAndItsEvents) {
  stub->showBanner("bn");  // no view yet: nothing
  stub->hideBanner("bn");
  EXPECT_TRUE(log.empty());
  stub->createBanner("bn-1", MaxAdViewPosition::BOTTOM_CENTER);
  log.clear();
  // The event follows the call and not a change of state, so hiding a banner that is not shown
  // still gives didAdCollapsed.
  stub->hideBanner("bn-1");  // not shown, still reported
  stub->showBanner("bn-1");
  EXPECT_EQ(stub->bannerView()->parent(), stub->adLayer().get());
  // Refreshing is tied to being shown: it starts here and has stopped after the hide below.
  EXPECT_TRUE(stub->bannerView()->isRefreshing());
  stub->hideBanner("bn-1");
  EXPECT_EQ(stub->bannerView()->parent(), nullptr);
  EXPECT_FALSE(stub->bannerView()->isRefreshing());
  EXPECT_EQ(log,
            (std::vector<std::string>{"didAdCollapsed AdUnitID:bn-1", "didAdExpanded AdUnitID:bn-1",
                                      "didAdCollapsed AdUnitID:bn-1"}));
  stub->showBanner("bn-1");
  // Destroyed while shown, to check that the view is also taken off the layer and not just
  // forgotten.
  stub->destroyBanner("bn-1");
  EXPECT_FALSE(stub->bannerView());
  EXPECT_EQ(stub->adLayer()->numChildren(), 0);
}

TEST_F(MaxStubTest, BannerLayoutsFollowTheTimerAndTaps) {
  stub->createBanner("bn-1", MaxAdViewPosition::TOP_CENTER);
  auto banner = stub->bannerView();
  auto inner = banner->get("look.banner");
  EXPECT_EQ(banner->layoutIndex(), 1);
  // At 0.7 the inner banner is 640 * 0.7 = 448 wide, which leaves (640 - 448) / 2 = 96 on either
  // side.
  EXPECT_DOUBLE_EQ(inner->scaleX(), 0.7);
  EXPECT_DOUBLE_EQ(inner->x(), 96);  // centred across
  EXPECT_DOUBLE_EQ(inner->y(), 0);
  EXPECT_EQ(banner->getAutoRefreshInterval(), 15);

  stub->showBanner("bn-1");
  // The refresh draws a layout at random every 15 s while shown.
  std::vector<int> seen;
  for (int i = 0; i < 12; ++i) {
    // One refresh interval of 15 s, so each round gives the timer a chance to draw another layout.
    driver.advanceMs(15000);
    seen.push_back(banner->layoutIndex());
  }
  for (int l : {0, 1, 2}) EXPECT_NE(std::find(seen.begin(), seen.end(), l), seen.end()) << l;

  // Sets a known start, as the random draws above may have ended on any layout.
  banner->setLayout(2);
  // The area is 100 high and the banner 70 at scale 0.7, so 30 remain above it.
  EXPECT_DOUBLE_EQ(inner->y(), 30);  // at the bottom of the area
  const auto at = *rt::visibleCentre(*banner);
  // A tap moves on to the next layout and wraps around, here from 2 to 0, and it stops the refresh
  // so that the chosen layout stays.
  driver.tap(at.x, at.y);
  EXPECT_EQ(banner->layoutIndex(), 0);
  EXPECT_DOUBLE_EQ(inner->scaleX(), 1);
  EXPECT_DOUBLE_EQ(inner->x(), 0);
  EXPECT_FALSE(banner->isRefreshing());
  // Four refresh intervals, in which a timer still running would have drawn again.
  driver.advanceMs(60000);
  EXPECT_EQ(banner->layoutIndex(), 0);
  driver.tap(at.x, at.y);
  EXPECT_EQ(banner->layoutIndex(), 1);
  // Showing a banner that is already on the layer starts the refresh again after a tap has stopped
  // it.
  stub->showBanner("bn-1");
  EXPECT_TRUE(banner->isRefreshing());
}

TEST_F(MaxStubTest, RectangleScalesToItsShareOfTheDisplayAndStopsTaps) {
  stub->updateMRecPosition("m", 0.5, 320, 560);  // no view yet: nothing
  stub->showMRec("m");
  stub->hideMRec("m");
  EXPECT_TRUE(log.empty());

  stub->createMRec("mrec-1");
  auto rect = stub->mrecView();
  EXPECT_EQ(rect->name(), "Max_300x250");
  EXPECT_EQ(rect->adWidth(), 600);
  EXPECT_EQ(rect->adHeight(), 500);
  EXPECT_EQ(rect->text(), "ダミーレクタン広告 (600x500)\rAdUnitId: mrec-1");
  // The share is of the display's width and the point is the rectangle's centre. Half of 640 gives
  // a width of 320, and a centre at 320 puts the left edge at 320 - 160 = 160.
  stub->updateMRecPosition("ignored", 0.5, 320, 600);
  stub->showMRec("ignored");
  const auto b = rect->getBounds(&driver.stage());
  EXPECT_NEAR(b.width, 320, 1e-9);
  // The height follows from the 300 by 250 shape, about 266.7 here.
  EXPECT_NEAR(b.height, 320.0 * 250 / 300, 1e-9);
  EXPECT_NEAR(b.x, 160, 1e-9);
  EXPECT_NEAR(b.y + b.height / 2, 600, 1e-9);

  // What lies beneath never sees a tap on the rectangle.
  auto beneath = root->addChild(rt::make<rt::Sprite>());
  beneath->graphics().beginFill(0xFF0000);
  beneath->graphics().drawRect(0, 0, 640, 1120);
  int reached = 0;
  beneath->addEventListener(rt::MouseEvent::MOUSE_DOWN, [&](rt::Event&) { ++reached; });
  driver.tap(320, 600);
  EXPECT_EQ(reached, 0);
  // Outside the rectangle. This shows that the listener does work and that the empty part of the
  // layer lets taps through.
  driver.tap(20, 20);
  EXPECT_EQ(reached, 1);

  stub->hideMRec("x");
  // A second hide reports again, as with the banner.
  stub->hideMRec("x");
  EXPECT_EQ(log, (std::vector<std::string>{
                     "didLoad AdUnitID:mrec-1", "didAdExpanded AdUnitID:mrec-1",
                     "didAdCollapsed AdUnitID:mrec-1", "didAdCollapsed AdUnitID:mrec-1"}));
  stub->showMRec("x");
  stub->destroyMRec("x");
  EXPECT_FALSE(stub->mrecView());
  EXPECT_EQ(stub->adLayer()->numChildren(), 0);
}

TEST_F(MaxStubTest, DisposeEndsTheTickAndTheViewsButKeepsTheLayer) {
  stub->initialize();
  stub->initRewardedAd("rv-1");
  stub->createBanner("bn-1", MaxAdViewPosition::BOTTOM_CENTER);
  stub->showBanner("bn-1");
  stub->createMRec("m");
  stub->showMRec("m");
  // Leaves a load pending, with the banner and the rectangle on show, so that dispose() has a
  // count and views to end.
  stub->loadRewarded();
  log.clear();
  stub->dispose();
  // Twice the rewarded delay. A tick still running would report didLoad in this time.
  driver.advanceFrames(200);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(stub->bannerView());
  EXPECT_FALSE(stub->mrecView());
  EXPECT_FALSE(stub->videoView());
  // The layer stays on the stage without children, where a later stub can find and reuse it.
  EXPECT_EQ(stub->adLayer()->parent(), &driver.stage());
  EXPECT_EQ(stub->adLayer()->numChildren(), 0);
}

TEST_F(MaxStubTest, DummyAdsAreDrawnAboveTheGame) {
  auto game = root->addChild(rt::make<rt::Sprite>());
  game->graphics().beginFill(0x2040A0);
  game->graphics().drawRect(0, 0, 640, 1120);
  stub->createBanner("bn-1", MaxAdViewPosition::BOTTOM_CENTER);
  stub->showBanner("bn-1");
  testsupport::TempDir dir;
  const std::string file = dir.file("banner.png");
  ASSERT_TRUE(driver.capturePng(file));
  auto shot = rt::BitmapData::loadPng(file);
  ASSERT_TRUE(shot);
  // The mask drops the alpha byte, so just the colour is compared. This point lies well above the
  // banner, which starts at 1020.
  EXPECT_EQ(shot->getPixel32(300, 500) & 0xFFFFFF, 0x2040A0u);
  EXPECT_EQ(shot->getPixel32(320, 1030) & 0xFFFFFF, 0xDDDDDDu);  // the light grey banner
  // In its first layout the inner banner starts at x 96, so x 20 hits the area beside it. A mixed
  // colour is expected there, so the check is merely that it differs from the game's.
  EXPECT_NE(shot->getPixel32(20, 1030) & 0xFFFFFF, 0x2040A0u);   // its translucent area

  stub->initInterstitialAd("is-1");
  // Shown without a load before it, since an interstitial needs its view and nothing more.
  stub->showInterstitialAd();
  ASSERT_TRUE(driver.capturePng(file));
  shot = rt::BitmapData::loadPng(file);
  // Near the point that showed the game's colour before, and now covered by the video view.
  EXPECT_EQ(shot->getPixel32(300, 200) & 0xFFFFFF, 0xDDDDDDu);  // the opaque video panel
}

}  // namespace
