// The overlays as the shipped library declares them, driven on the headless driver.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/corvalt/pop/ConnectingPop.h"
#include "game/corvalt/pop/DefaultVideoLoading.h"
#include "game/corvalt/pop/ErrorPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

using corvalt::ConnectingPop;
using corvalt::DefaultVideoLoading;
using corvalt::ErrorPop;

// Reads the asset file from the source tree, whatever directory the test runs in. A file that
// cannot be opened gives an empty string here, not an error.
std::string shippedFile() {
  std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/library/corvalt.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binds each class to its symbol before anything is created, so that create() builds the C++ class
// on top of the declared parts.
struct OverlayLibraryTest : ::testing::Test {
  void SetUp() override {
    rt::setTraceToStdout(false);
    lib.loadSources({{"corvalt.json", shippedFile()}});
    lib.bind<ConnectingPop>("ConnectingPop");
    lib.bind<ErrorPop>("ErrorPop");
    lib.bind<DefaultVideoLoading>("DefaultVideoLoading");
    root = driver.boot<rt::Sprite>();
  }
  void TearDown() override { rt::setTraceToStdout(true); }
  rt::Library lib;
  rt::HeadlessDriver driver;
  std::shared_ptr<rt::Sprite> root;
};

TEST_F(OverlayLibraryTest, DeclaresWhatTheClassesReach) {
  for (const char* name : {"ConnectingPop", "ErrorPop", "DefaultVideoLoading"}) {
    EXPECT_TRUE(lib.hasSymbol(name)) << name;
  }
  const auto info = lib.symbolInfo("DefaultVideoLoading");
  EXPECT_GT(info.totalFrames, 1);  // its own waiting animation
}

TEST_F(OverlayLibraryTest, ConnectingOverlayTimeline) {
  auto c = root->addChild(lib.create<ConnectingPop>("ConnectingPop"));
  c->setName("connecting");
  auto pop = c->get<rt::MovieClip>("pop");
  auto anim = c->get<rt::MovieClip>("pop.animation");
  EXPECT_FALSE(pop->visible());
  int closed = 0;
  // The callback takes the overlay off the stage while the overlay is still calling it. The local
  // pointer c keeps the object alive through that.
  c->setCloseCallback([&] {
    ++closed;
    root->removeChild(c);
  });
  // The overlay does not advance itself; this listener turns each stage frame into one playLoop()
  // call.
  auto tick = root->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { c->playLoop(); });
  c->show();
  EXPECT_EQ(anim->currentFrameLabel(), "start");
  EXPECT_TRUE(pop->visible());
  driver.advanceFrames(7);  // no wait by default, 7 fade frames
  EXPECT_EQ(pop->alpha(), 1);
  EXPECT_EQ(c->get("bg")->alpha(), 0.5);
  EXPECT_TRUE(anim->isPlaying());
  c->close();
  // Seven frames of fade-out, and one more on which the overlay hides and calls back.
  driver.advanceFrames(8);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(c->parent(), nullptr);
  // The listener refers to locals of this test, while root belongs to the fixture and outlives
  // them.
  root->removeEventListener(rt::Event::ENTER_FRAME, tick);
}

TEST_F(OverlayLibraryTest, ErrorDialogButtonsAnswerTaps) {
  auto e = root->addChild(lib.create<ErrorPop>("ErrorPop"));
  e->setName("error");
  auto tick = root->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { e->playLoop(); });
  std::vector<std::string> results;
  auto record = [&](const std::optional<std::string>& b, const std::any&) {
    results.push_back(b.value_or("none"));
  };
  // No fade length is given to create(), so the frame counts below rest on the class's default:
  // three to fade in, and three plus one to fade out and report.
  e->show(ErrorPop::ERR_RETRY_OR_TITLE, record);
  driver.advanceFrames(3);
  EXPECT_EQ(e->get<rt::MovieClip>("pop")->currentFrameLabel(), "retry_or_title");
  // A tap on a hidden object throws, which proves that the buttons not meant for this label cannot
  // be pressed.
  EXPECT_THROW(driver.tapObject("error.pop.centerTitleBtn"), rt::Error);  // hidden on this frame
  driver.tapObject("error.pop.retryBtn");
  driver.advanceFrames(4);
  EXPECT_EQ(results, (std::vector<std::string>{"btn:retry"}));
  EXPECT_FALSE(e->visible());

  e->show(ErrorPop::ERR_GO_TITLE, record);
  driver.advanceFrames(3);
  EXPECT_THROW(driver.tapObject("error.pop.retryBtn"), rt::Error);
  driver.tapObject("error.pop.centerTitleBtn");
  driver.advanceFrames(4);
  // The list keeps the first answer, so a late second report from the retry dialog would show up
  // here as well.
  EXPECT_EQ(results, (std::vector<std::string>{"btn:retry", "btn:title"}));

  e->show(ErrorPop::ERR_REBOOT, record);
  EXPECT_EQ(e->get<rt::MovieClip>("pop")->currentFrameLabel(), "reboot");
  // Shown straight over the reboot dialog, with no close and no frames between: the body switches
  // to the new label at once.
  e->show(ErrorPop::ERR_UNEXPECTED, record);
  EXPECT_EQ(e->get<rt::MovieClip>("pop")->currentFrameLabel(), "unexpected_error");
  root->removeEventListener(rt::Event::ENTER_FRAME, tick);
}

TEST_F(OverlayLibraryTest, VideoLoadingCancelTap) {
  auto v = root->addChild(lib.create<DefaultVideoLoading>("DefaultVideoLoading"));
  v->setName("video");
  // The base clip already stands on the "ja" label before the first show.
  EXPECT_EQ(v->get<rt::MovieClip>("popBase")->currentFrameLabel(), "ja");
  EXPECT_FALSE(v->visible());
  v->show();
  driver.advanceFrames(3);
  // Starts on frame 1 and moves one frame per stage frame: 1 + 3 = 4. No playLoop() listener is
  // needed for this clip.
  EXPECT_EQ(v->currentFrame(), 4);  // the waiting animation plays
  driver.tapObject("video.cancelButton");
  // The tap only raises the flag that the owner asks for; closing is left to the caller, as the
  // next line does.
  EXPECT_TRUE(v->isCancel());
  v->close();
  // Closing rewinds the animation, so a later show starts from its first frame.
  EXPECT_EQ(v->currentFrame(), 1);
  EXPECT_THROW(driver.tapObject("video.cancelButton"), rt::Error);  // hidden: no taps
}

}  // namespace
