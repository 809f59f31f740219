#pragma once
// Runs the runtime with no window: a virtual clock, the stage, the frame step and scripted
// input. Everything happens at the current virtual time, so runs repeat exactly.
//
// The services run their headless forms: the null audio sink, loopback HTTP finished on the
// network before every tick (a reply reports in the tick after its request), an in-memory
// clipboard, navigateToURL recorded and never launched, a fakeable free space, and shared
// images written as PNG files when a folder is given. The process-wide state behind them is
// reset when a driver is made and again when it is destroyed, so runs stay independent.
//
//   rt::HeadlessDriver d;
//   auto main = d.boot<Main>();
//   d.advanceFrames(30);
//   d.tapObject("menu.startButton");
//   d.advanceMs(1);  // taps reach handlers deferred by 1 ms
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app/Clipboard.h"
#include "runtime/app/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/DriverBase.h"
#include "runtime/stage/RunLoop.h"

namespace rt {

class HeadlessDriver : public DriverBase {
 public:
  struct Options {
    double fps = 30;
    double startEpochMs = 1767225600000.0;  // 2026-01-01T00:00:00Z
    std::uint64_t seed = 1;
    double stageWidth = 640;
    double stageHeight = 1120;
    // The visible display around the stage (Stage::setDisplaySize; 0: the stage's size). It is
    // the unscaled mode's window and what capturePng writes; input stays in stage coordinates.
    double displayWidth = 0;
    double displayHeight = 0;
    // Real time the driver waits before a tick for transfers started since the last wait to
    // finish. A peer silent that long stays pending and is not waited for again; the game's
    // own time-out timer then decides on the virtual clock.
    double httpWaitMs = 5000;
    // Where shared images go, as share-1.png, share-2.png, ...; empty: only recorded.
    std::string shareImageDir;
  };

  HeadlessDriver();
  explicit HeadlessDriver(const Options& options);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  VirtualClock& clock() { return *clock_; }
  // The object boot() made.
  const std::shared_ptr<DisplayObject>& root() const { return root_; }

  // Moves the clock from wake-up to wake-up until n more frames have run (at frame rate 0:
  // one tick at the current time). Stops early when the application exits or the frame rate
  // drops to 0 on the way.
  void advanceFrames(int n = 1);
  // Moves the clock by ms, ticking at every wake-up on the way and at the end.
  void advanceMs(double ms);
  // One tick at the current time (queued input, due timers, completions, a due frame).
  void tick();

  // Input in stage coordinates, dispatched at once in a tick at the current time.
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  void pointerLeave();
  // Press and release at one point.
  void tap(double x, double y);
  // Taps the centre of the visible bounds of the object at that dotted path (from the root,
  // else from the stage); throws rt::Error when it is absent, off the stage or not visible.
  void tapObject(const std::string& path);
  void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
  void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);
  // Key down and up.
  void pressKey(std::uint32_t keyCode, std::uint32_t charCode = 0);
  // Text for the focused text field, as an input method commits it.
  void typeText(const std::string& utf8);
  // What an input method is still composing for the focused text field, shown at its caret
  // with the cursor that many characters in (-1: at its end); an empty text ends it.
  void composeText(const std::string& utf8, int cursor = -1);
  // The mouse wheel turned by lines over a stage point (positive: down).
  void wheel(double x, double y, int lines);

  // The application's life cycle through NativeApplication: ACTIVATE, DEACTIVATE, EXITING
  // (cancelable: a listener that prevents it keeps the application running).
  void deactivate();
  void activate();
  void requestExit();
  // The code the application exited with, none while it runs.
  std::optional<int> exitCode() const;

  // Trace lines since the driver was made.
  const std::vector<std::string>& trace() const { return trace_.lines(); }
  TraceCapture& traceCapture() { return trace_; }

  // The in-memory clipboard the application's Clipboard uses.
  Clipboard& clipboard() { return Clipboard::generalClipboard(); }
  // The URLs navigateToURL was asked to open since the driver was made (none was launched).
  const std::vector<std::string>& openedUrls() const;
  // The free space every File::spaceAvailable() reports; nullopt gives the real one back.
  void setFreeSpace(std::optional<std::uint64_t> bytes);

  // The object at a dotted path from the root (else from the stage), or null.
  std::shared_ptr<DisplayObject> find(const std::string& path) const;
  template <class T>
  std::shared_ptr<T> find(const std::string& path) const {
    return std::dynamic_pointer_cast<T>(find(path));
  }
  // Writes the visible display (Stage::displayRect) as a PNG through the renderer; false when it
  // cannot be written.
  bool capturePng(const std::string& file);

 private:
  void input(std::function<void()> fn);
  // Lets the network finish what the last tick started (before the clock moves on).
  void settleNetwork();
  // settleNetwork(), then a tick at the current time.
  void step();
  std::string writeSharedImage(const std::vector<std::uint8_t>& png);

  TraceCapture trace_;
  Options options_;
  bool wasHeadless_ = true;
  std::size_t stalledTransfers_ = 0;
  int sharedImages_ = 0;
  std::shared_ptr<VirtualClock> clock_;
};

}  // namespace rt
