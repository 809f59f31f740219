// The scene base, the popup base, the title scene and the Back key's routing, on the headless
// driver over the shipped library.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/TitleScene.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/Loading.h"
#include "game/system/MyClickManager.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "tests/support/AdEnv.h"
#include "tests/support/ShellEnv.h"
#include "tests/support/TestServerAccess.h"

namespace {

using toffil_test::RecordingScene;
using toffil_test::ShellEnv;

int count(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

TEST(BaseSceneTest, GameSecondComesEveryFpsFramesOfTheRunningScene) {
  // At 20 fps, 19 frames bring nothing, the 20th brings the first second and the 60th the third;
  // at the halved rate ten more frames make the fourth.
  for (int fps : {20, 60}) {
    SCOPED_TRACE(fps);
    ShellEnv env(fps);
    env.buildState();
    int seconds = 0;
    auto scene = rt::make<RecordingScene>("A", &env.calls);
    scene->sm->timeUpdateCallBack = [&] { ++seconds; };
    env.main->addChild(scene);
    scene->_start();
    env.driver.advanceFrames(fps - 1);
    EXPECT_EQ(seconds, 0);
    env.driver.advanceFrames(1);
    EXPECT_EQ(seconds, 1);
    env.driver.advanceFrames(2 * fps);
    EXPECT_EQ(seconds, 3);
    // A change of the rate takes effect at once.
    env.main->fps = fps / 2;
    env.driver.advanceFrames(fps / 2);
    EXPECT_EQ(seconds, 4);
    // Left: no more game seconds, and the state's callbacks are gone.
    scene->_remove();
    EXPECT_FALSE(scene->sm->timeUpdateCallBack);
    env.driver.advanceFrames(3 * fps);
    EXPECT_EQ(seconds, 4);
  }
}

TEST(BaseSceneTest, RemovedSceneTakesNoTapsAndItsClipsStandStill) {
  ShellEnv env(30);
  auto scene = rt::make<RecordingScene>("A", &env.calls);
  env.main->addChild(scene);
  auto curtain = game::Loading::create();  // any clip with a timeline
  scene->addChild(curtain);
  // The clip is set playing so that its standstill below can only come from _remove().
  curtain->gotoAndPlay(2);
  int taps = 0;
  auto button = rt::make<rt::Sprite>();
  button->graphics().beginFill(0xFF0000);
  button->graphics().drawRect(0, 0, 100, 100);
  scene->addChild(button);
  env.main->myClickManager->addEventListener(button, [&](rt::MouseEvent&) { ++taps; });
  scene->_start();
  env.driver.tap(50, 50);
  env.driver.advanceMs(1);
  // This tap proves that the button can be hit, which gives the unchanged count after _remove()
  // its meaning.
  EXPECT_EQ(taps, 1);
  scene->_remove();
  EXPECT_FALSE(curtain->isPlaying());
  const int frame = curtain->currentFrame();
  env.driver.tap(50, 50);
  env.driver.advanceFrames(5);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(curtain->currentFrame(), frame);
  // _delete() empties the scene and drops its main pointer, so the repeated call below has to work
  // with main already null.
  scene->_delete();
  EXPECT_EQ(scene->numChildren(), 0);
  EXPECT_EQ(scene->main, nullptr);
  scene->_delete();  // a second time only empties again
}

TEST(BaseSceneTest, FailedTimerRefreshOnResumeIsReportedAndTheSceneRunsOn) {
  ShellEnv env(20);
  env.buildState();
  std::vector<std::string> reports;
  auto server = testsupport::TestServerAccess::install(*env.main, std::nullopt);
  // Comparing the whole list below checks three things at once: a single report, its event name,
  // and a trace attached to it.
  server->onDebugData = [&](const std::string& event, const rt::Object& data) {
    reports.push_back(event + " " + (data.get("trace") ? "trace" : "-"));
  };
  int seconds = 0;
  auto scene = rt::make<RecordingScene>("A", &env.calls);
  scene->sm->timeUpdateCallBack = [&] { ++seconds; };
  env.main->addChild(scene);
  scene->_start();
  // No server time has arrived, so the refresh cannot compute the timers.
  EXPECT_NO_THROW(scene->_active());
  EXPECT_EQ(reports, (std::vector<std::string>{"BaseScene-_active trace"}));
  env.driver.advanceFrames(20);
  EXPECT_EQ(seconds, 1);
}

TEST(TitleSceneTest, NoGameSecondNoSaveOnSuspensionAndTheVersionLine) {
  ShellEnv env(20);
  env.buildState();
  int seconds = 0;
  // The counter hangs on the shared state before the title starts, so a title that ran game
  // seconds would raise it: 100 frames at 20 fps are five of them.
  env.main->pro->statusManager->timeUpdateCallBack = [&] { ++seconds; };
  auto title = game::TitleScene::create();
  env.main->addChild(title);
  title->_start();
  // rfind() with position 0 tests only the start of the text.
  EXPECT_EQ(title->versionText->text().rfind("Ver:", 0), 0u);
  env.driver.advanceFrames(100);
  EXPECT_EQ(seconds, 0);
  // Read after _start(), so only the suspend and the resume are measured.
  const int flushes = env.store->flushes;
  title->_chudan();
  title->_active();
  EXPECT_EQ(env.store->flushes, flushes);
  // Leaving the title keeps the state's callbacks (the next scene sets its own).
  title->_remove();
  EXPECT_TRUE(env.main->pro->statusManager->timeUpdateCallBack);
}

// The popup is on the stage but not started; the tests open it themselves with _start(),
// openCommon() or opened(). It rests closed on frame 2 and open on frame 7, so opening takes five
// frames, and the tests allow five for closing too. The counter shows how often the close callback
// ran.
struct PopTest : ::testing::Test {
  ShellEnv env{30};
  std::shared_ptr<game::GameEndConfirmPop> pop;
  int closed = 0;
  void SetUp() override {
    pop = game::GameEndConfirmPop::create();
    env.main->addChild(pop);
    pop->setCallBackFunction([this] { ++closed; });
  }
  // Runs the open animation to its end.
  void opened() {
    pop->_start();
    env.driver.advanceFrames(5);
    ASSERT_FALSE(pop->isPlaying());
  }
};

TEST_F(PopTest, NewPopupRestsClosedOnFrameTwo) {
  EXPECT_EQ(pop->currentFrame(), 2);
  EXPECT_FALSE(pop->isOpen());
  // One of the two flags being off is enough to pass.
  EXPECT_FALSE(pop->mc->mouseChildren() && pop->mc->mouseEnabled());
}

TEST_F(PopTest, CloseDuringTheOpenAnimationIsIgnoredAndWorksAfterIt) {
  pop->_start();
  env.driver.advanceFrames(2);
  // Two frames in, the popup is on frame 4. Had the close been taken, the playhead would have left
  // for the close frames instead of reaching 7 three frames later.
  pop->closeCommon();
  env.driver.advanceFrames(3);
  EXPECT_EQ(pop->currentFrame(), 7);
  EXPECT_TRUE(pop->isOpen());
  EXPECT_TRUE(pop->mc->mouseChildren());
  pop->closeCommon();
  EXPECT_EQ(pop->currentFrameLabel(), "close");
  EXPECT_TRUE(pop->isOpen());  // still open during the close animation
  env.driver.advanceFrames(5);
  EXPECT_FALSE(pop->isOpen());
  EXPECT_EQ(closed, 1);
}

TEST_F(PopTest, SecondCloseAndSecondOpenChangeNothingAndTheCallbackFiresOnce) {
  opened();
  pop->openCommon();
  EXPECT_EQ(pop->currentFrame(), 7);
  pop->closeCommon();
  env.driver.advanceFrames(1);
  pop->closeCommon();
  // Ten frames are twice the closing time, so a second callback from the repeated close would show
  // up.
  env.driver.advanceFrames(10);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(pop->stat, 0);
}

TEST_F(PopTest, OpenAndCloseSoundsOnlyWhenAskedFor) {
  env.main->soundMaster = std::make_shared<game::SoundMaster>(env.main.get());
  const auto& played = env.main->soundMaster->sm->cachedSE();
  // The list of played sounds is not emptied between the passes, so the silent pass has to come
  // first: it expects 0, and the pass with sound then expects exactly 1.
  for (bool isSE : {false, true}) {
    SCOPED_TRACE(isSE);
    pop->openCommon(isSE);
    env.driver.advanceFrames(5);
    EXPECT_EQ(std::count(played.begin(), played.end(), "se_button"), isSE ? 1 : 0);
    pop->openCommon();  // already open: no second sound
    pop->closeCommon(isSE);
    env.driver.advanceFrames(5);
    EXPECT_EQ(std::count(played.begin(), played.end(), "se_cancel"), isSE ? 1 : 0);
    ASSERT_FALSE(pop->isOpen());
  }
}

TEST_F(PopTest, QuickCloseFiresTheCallbackAtOnce) {
  pop->_start();
  // Unlike closeCommon(), quickClose() works in the middle of the opening and needs no frame to
  // finish.
  pop->quickClose();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(pop->isOpen());
  EXPECT_FALSE(pop->visible());
}

TEST_F(PopTest, ButtonsRaiseTheirBitsOnlyWhileOpen) {
  opened();
  auto tap = [&](const rt::DisplayObject& button) {
    const auto c = rt::visibleCentre(button);
    ASSERT_TRUE(c);
    env.driver.tap(c->x, c->y);
  };
  tap(*pop->okBtn);
  env.driver.advanceMs(1);
  // The ok button has raised bit 2 by now. A close tap that still got through after this call
  // would add bit 1, and the flags would read 3.
  pop->disableButtons();
  tap(*pop->closeBtn);
  env.driver.advanceMs(1);
  EXPECT_EQ(pop->buttonFlg, 2);
  pop->_delete();
  EXPECT_EQ(pop->numChildren(), 0);
  EXPECT_EQ(pop->main, nullptr);
}

// The title as the running scene of a real controller, for the Back key's rows.
struct BackKeyTest : ::testing::Test {
  ShellEnv env{30};
  void SetUp() override {
    env.registerScene("A");
    env.main->KeyDownEventEnable();
    env.sc->toScene("A");
    // The Back key is ignored during a switch, so the set-up waits until the scene has started and
    // then drops the calls recorded on the way.
    ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
    env.calls.clear();
  }
  void back() { env.driver.pressKey(rt::Keyboard::ESCAPE); }
};

TEST_F(BackKeyTest, AdsTakeTheKeyFirstAndOnlyTheRectangleLetsItThrough) {
  auto& ads = toffil_test::makeAdManager(*env.main);
  toffil_test::startAds(ads);
  auto rectangleArea = rt::make<rt::Sprite>();
  rectangleArea->graphics().beginFill(0xFFFFFF);
  rectangleArea->graphics().drawRect(0, 0, 600, 500);
  env.main->addChild(rectangleArea);
  struct Row {
    const char* shown;
    bool reachesScene;
  };
  // Returns the first match in this order, so the check after showing an ad also proves that none
  // of the kinds tested before it is still up.
  auto shownNow = [&]() -> std::string {
    if (ads.isShownJishaZengamen()) return "zengamen";
    if (ads.isShownInterAdMC()) return "inter";
    if (ads.isShownJishaWall()) return "wall";
    if (ads.isShownRectan()) return "rectan";
    return "";
  };
  // A row relies on Back having closed the ad of the row before it; the empty row is the plain
  // case in which the scene simply gets the key.
  for (const Row& row : {Row{"zengamen", false}, Row{"inter", false}, Row{"wall", false},
                         Row{"rectan", true}, Row{"", true}}) {
    SCOPED_TRACE(row.shown);
    env.calls.clear();
    const std::string shown = row.shown;
    if (shown == "zengamen") ads.showJishaZengamen();
    if (shown == "inter") ads.showInterAdMC("Any");
    if (shown == "wall") ads.showJishaWall();
    if (shown == "rectan") ads.showRectan(rectangleArea.get());
    ASSERT_EQ(shownNow(), shown);
    back();
    // The rectangle is closed by the press as well; the difference is that the same press goes on
    // to the scene.
    EXPECT_EQ(shownNow(), "");
    EXPECT_EQ(count(env.calls, "A.onBackKey"), row.reachesScene ? 1 : 0);
  }
}

TEST_F(BackKeyTest, NothingDuringASwitchOrWhileATextEntryPopupHoldsTheKey) {
  env.sc->toScene("A");
  // No frame has passed since toScene(), so the press falls inside the switch.
  back();
  EXPECT_EQ(count(env.calls, "A.onBackKey"), 0);
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  env.main->KeyDownEventDisable();
  back();
  EXPECT_EQ(count(env.calls, "A.onBackKey"), 0);
}

TEST_F(BackKeyTest, SwitchThatDiscardsATextEntryPopupGivesTheKeyBackOnce) {
  // A text-entry popup took the handler off, then a reboot switched scenes under it.
  env.main->KeyDownEventDisable();
  env.sc->toScene("A");
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  EXPECT_TRUE(env.main->keyDownEnabled());
  env.main->KeyDownEventEnable();  // the popup's close frame never came; a late one is harmless
  back();
  // If the late enable had added a second listener, one press would be counted twice.
  EXPECT_EQ(count(env.calls, "A.onBackKey"), 1);
}

TEST(TitleBackTest, BackOpensOneConfirmationWhoseFirstBitWinsAndCloses) {
  ShellEnv env(30);
  auto title = game::TitleScene::create();
  env.main->addChild(title);
  title->_start();
  title->onBackKey();
  // The local pointer keeps the popup alive for the checks made after the title has let go of it.
  auto pop = title->gameEndConfirmPop;
  ASSERT_TRUE(pop);
  title->onBackKey();
  EXPECT_EQ(title->gameEndConfirmPop, pop);
  // This gets past the five-frame opening, since a close during it would be ignored.
  env.driver.advanceFrames(6);
  // Both bits at once: the close comes first in the title's order, the exit is lost.
  pop->buttonFlg = 1 | 2;
  env.driver.advanceFrames(1);
  // Both bits are cleared although only the close was served, so the exit cannot follow on a later
  // frame.
  EXPECT_EQ(pop->buttonFlg, 0);
  EXPECT_TRUE(pop->isPlaying());  // closing
  env.driver.advanceFrames(6);
  EXPECT_FALSE(env.driver.exitCode().has_value());
  EXPECT_EQ(title->gameEndConfirmPop, nullptr);
  EXPECT_FALSE(pop->parent());
}

}  // namespace
