#include "runtime/stage/HeadlessDriver.h"

#include <cmath>

#include "runtime/app/Headless.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/NavigateToURL.h"
#include "runtime/display/FrameStep.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/File.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/Renderer.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/stage/Random.h"
#include "runtime/value/Errors.h"

namespace rt {
namespace {
// The process-wide service state a run may leave behind, back to its start: an empty
// in-memory clipboard, no recorded URLs, the real free space, a share sheet with no writer
// and no listeners, and no sound playing (nothing notifies: listeners may be gone).
void resetServices() {
  Clipboard::generalClipboard().resetBackend();
  clearOpenedUrls();
  File::setFreeSpaceOverride(std::nullopt);
  ShareSheet::service().reset();
  SoundMixer::stopAll();
}
}  // namespace

HeadlessDriver::HeadlessDriver() : HeadlessDriver(Options{}) {}

HeadlessDriver::HeadlessDriver(const Options& options)
    : options_(options),
      wasHeadless_(isHeadless()),
      clock_(std::make_shared<VirtualClock>(options.startEpochMs)) {
  // Each run starts from a fresh application: active, no exit asked.
  start(clock_, options.fps, options.stageWidth, options.stageHeight);
  // The display stands for the whole screen, at one pixel per logical unit.
  stage_->setDisplaySize(options.displayWidth, options.displayHeight);
  const Rectangle shown = stage_->displayRect();
  stage_->setWindowSize(shown.width, shown.height);
  seedRandom(options.seed);
  FrameStep::instance().setRenderer(nullptr);
  // Nothing outside the process is touched: no browser, no desktop clipboard, no audio device.
  setHeadless(true);
  if (SoundMixer::audioDeviceOpen()) SoundMixer::closeAudioDevice();
  resetServices();
  if (!options_.shareImageDir.empty())
    ShareSheet::service().imageWriter = [this](const std::vector<std::uint8_t>& png) {
      return writeSharedImage(png);
    };
}

HeadlessDriver::~HeadlessDriver() {
  // No notices at tear-down: listeners may refer to things already gone.
  loop_->setFrameHooks(nullptr);
  resetServices();
  setHeadless(wasHeadless_);
  // Gone while the trace capture still records what their tear-down traces.
  root_.reset();
  stage_.reset();
  loop_.reset();
}

void HeadlessDriver::settleNetwork() {
  // Real time passes on the network while the virtual clock stands still: transfers started
  // by the last tick are finished here, before the clock moves, so their events come in the
  // next tick at the time of their request on any machine. Transfers that already outlasted
  // one wait are only moved on, not waited for again.
  const bool fresh = net::pendingTransfers() > stalledTransfers_;
  net::pumpUntilIdle(fresh ? options_.httpWaitMs : 0);
  stalledTransfers_ = net::pendingTransfers();
}

void HeadlessDriver::step() {
  settleNetwork();
  loop_->tick();
}

void HeadlessDriver::tick() { step(); }

void HeadlessDriver::advanceFrames(int n) {
  if (n <= 0) return;
  if (loop_->frameRate() <= 0) {
    step();
    return;
  }
  const std::uint64_t target = loop_->frameCount() + static_cast<std::uint64_t>(n);
  for (int guard = 0; loop_->frameCount() < target && guard < 100000000; ++guard) {
    settleNetwork();
    clock_->advanceTo(loop_->nextWakeMs());
    loop_->tick();
    // An exit ends the run; a suspension on the way (the exit path suspends first) stops the
    // frames, and waiting for one would only spin the timers.
    if (exitCode() || loop_->frameRate() <= 0) break;
  }
}

void HeadlessDriver::advanceMs(double ms) {
  const double end = clock_->elapsedMs() + std::max(0.0, ms);
  for (int guard = 0; guard < 100000000; ++guard) {
    settleNetwork();
    const double next = std::min(loop_->nextWakeMs(), end);
    clock_->advanceTo(next);
    loop_->tick();
    if (next >= end) break;
  }
}

void HeadlessDriver::input(std::function<void()> fn) {
  loop_->queueInput(std::move(fn));
  step();
}

void HeadlessDriver::pointerDown(double x, double y) {
  input([this, x, y] { stage_->pointerDown(x, y); });
}
void HeadlessDriver::pointerMove(double x, double y) {
  input([this, x, y] { stage_->pointerMove(x, y); });
}
void HeadlessDriver::pointerUp(double x, double y) {
  input([this, x, y] { stage_->pointerUp(x, y); });
}
void HeadlessDriver::pointerLeave() {
  input([this] { stage_->pointerLeave(); });
}

void HeadlessDriver::tap(double x, double y) {
  loop_->queueInput([this, x, y] { stage_->pointerDown(x, y); });
  loop_->queueInput([this, x, y] { stage_->pointerUp(x, y); });
  step();
}

void HeadlessDriver::tapObject(const std::string& path) {
  const auto o = find(path);
  if (!o) throw Error("tapObject: no display object at \"" + path + "\"");
  if (o->stage() != stage_.get()) throw Error("tapObject: \"" + path + "\" is not on the stage");
  const auto c = visibleCentre(*o);
  if (!c) throw Error("tapObject: \"" + path + "\" shows nothing");
  tap(c->x, c->y);
}

void HeadlessDriver::keyDown(std::uint32_t keyCode, std::uint32_t charCode) {
  input([this, keyCode, charCode] { stage_->keyDown(keyCode, charCode); });
}
void HeadlessDriver::keyUp(std::uint32_t keyCode, std::uint32_t charCode) {
  input([this, keyCode, charCode] { stage_->keyUp(keyCode, charCode); });
}
void HeadlessDriver::pressKey(std::uint32_t keyCode, std::uint32_t charCode) {
  loop_->queueInput([this, keyCode, charCode] { stage_->keyDown(keyCode, charCode); });
  loop_->queueInput([this, keyCode, charCode] { stage_->keyUp(keyCode, charCode); });
  step();
}
void HeadlessDriver::typeText(const std::string& utf8) {
  input([this, utf8] { stage_->textInput(utf8); });
}

void HeadlessDriver::composeText(const std::string& utf8, int cursor) {
  input([this, utf8, cursor] { stage_->textEditing(utf8, cursor); });
}
void HeadlessDriver::wheel(double x, double y, int lines) {
  input([this, x, y, lines] { stage_->pointerWheel(x, y, lines); });
}

void HeadlessDriver::deactivate() {
  input([] { NativeApplication::nativeApplication().deactivate(); });
}
void HeadlessDriver::activate() {
  input([] { NativeApplication::nativeApplication().activate(); });
}
void HeadlessDriver::requestExit() {
  input([] { NativeApplication::nativeApplication().requestExit(); });
}
std::optional<int> HeadlessDriver::exitCode() const {
  const auto& app = NativeApplication::nativeApplication();
  if (!app.exitRequested()) return std::nullopt;
  return app.exitCode();
}

const std::vector<std::string>& HeadlessDriver::openedUrls() const { return rt::openedUrls(); }

void HeadlessDriver::setFreeSpace(std::optional<std::uint64_t> bytes) {
  File::setFreeSpaceOverride(bytes);
}

std::string HeadlessDriver::writeSharedImage(const std::vector<std::uint8_t>& png) {
  // Decoded and encoded again through BitmapData, so every file left behind is a whole PNG,
  // and written as every runtime file is (temporary name, fsync, rename).
  const auto picture = BitmapData::decodePng(png);
  if (!picture) throw Error("the shared image is not a readable PNG");
  const std::string file =
      options_.shareImageDir + "/share-" + std::to_string(++sharedImages_) + ".png";
  fs::writeFileAtomic(file, picture->encodePng());
  return file;
}

std::shared_ptr<DisplayObject> HeadlessDriver::find(const std::string& path) const {
  if (auto* c = root_ ? root_->asContainer() : nullptr) {
    if (auto o = c->findPath(path)) return o;
  }
  return stage_->findPath(path);
}

bool HeadlessDriver::capturePng(const std::string& file) {
  return Renderer::shared().capturePng(*stage_, file);
}

}  // namespace rt
