#pragma once
// Runs the runtime in an SDL2 window on the real clock.
//
// The stage keeps its logical portrait size (640 × 1120) and, with the margins of its visible
// display around it (Stage::setDisplaySize), is scaled uniformly to fit the window, centred,
// with black bars; in the unscaled mode it takes the window's size.
// It is drawn at the window's pixel size, so text stays sharp at any scale.
//
// The picture is kept between frames and only what changed is redrawn and sent to the
// window; a frame in which nothing changed presents nothing, and between frames the driver
// sleeps until the next one is due or the window has something to say.
//
// Everything is drawn on the processor by Cairo, so the picture goes to the screen through
// SDL's window surface, not a renderer: Cairo draws straight into the surface's pixels and
// only the redrawn rectangles are sent (on X11 a shared-memory put of each). No GL stack is
// loaded for it, which on a machine without a GPU saves a software rasteriser's threads, its
// memory and a full-window textured copy each frame.
//
// Input: the mouse and the first finger of a touch screen are the one pointer (mouse
// events that SDL makes from touches are dropped); Escape and the system back key are
// the Back key; typed text comes from SDL text input (with the input method). The
// window's close button (and SIGINT/SIGTERM) asks the application to exit, once per close
// (EXITING may refuse), and losing or gaining the focus deactivates or activates it.
//
//   rt::WindowDriver driver;            // throws rt::Error when no window can open
//   driver.boot<Main>();
//   return driver.run();                // until the application exits
#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geom.h"
#include "runtime/display/Stage.h"
#include "runtime/render/RetainedFrame.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/DriverBase.h"
#include "runtime/stage/RunLoop.h"

namespace rt {

class WindowDriver : public DriverBase {
 public:
  struct Options {
    double fps = 30;
    double stageWidth = 640;
    double stageHeight = 1120;
    // The visible display around the stage (0: the stage's size); the window takes its aspect.
    double displayWidth = 0;
    double displayHeight = 0;
    // 0: a portrait window as tall as most of the screen.
    int windowWidth = 0;
    int windowHeight = 0;
    std::string title = "toffil";
    bool openAudio = true;
    // SIGINT and SIGTERM ask the application to exit, as the close button does.
    bool handleSignals = true;
    // null: the real clock.
    std::shared_ptr<Clock> clock;
    std::uint32_t background = 0xFFFFFF;
    // A debug aid: tint the regions each frame redraws (TOFFIL_TINT_REDRAWS=1 turns it on).
    bool tintRedraws = tintRedrawsFromEnvironment();
    // A measuring aid: every second of frames, one line on stderr with the frames shown and
    // the stage pixels redrawn so far (TOFFIL_REDRAW_STATS=1 turns it on).
    bool redrawStats = redrawStatsFromEnvironment();
  };
  static bool tintRedrawsFromEnvironment();
  static bool redrawStatsFromEnvironment();

  WindowDriver();
  explicit WindowDriver(const Options& options);
  ~WindowDriver();
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  // Runs until the application exits, or until maxFrames more frames have been shown
  // (0: no limit). Returns the exit code (0 when stopped by the frame limit).
  int run(std::uint64_t maxFrames = 0);
  // Handles the window's pending events and runs one tick. False once the application
  // has asked to exit.
  bool step();

  // Frames the window shows so far (drawn, or unchanged from the one before).
  std::uint64_t framesShown() const { return framesShown_; }
  // Times a picture was sent to the screen (changed frames and exposures).
  std::uint64_t framesPresented() const { return framesPresented_; }
  // Stage pixels redrawn so far, and the stage's size in pixels now: their ratio over the
  // frames shown is the share of the picture a frame redraws.
  std::uint64_t pixelsRedrawn() const { return pixelsRedrawn_; }
  long stagePixels() const { return long(surfaceW_) * surfaceH_; }
  // Where the visible display lies in the window, in window coordinates.
  Rectangle viewport() const { return viewport_; }
  // A window point in stage coordinates.
  Point toStage(double windowX, double windowY) const;
  SDL_Window* window() const { return window_; }

 private:
  void handle(const SDL_Event& e);
  // Asks the application to exit at the next tick, once however many events asked for it.
  void queueExitRequest();
  void layout();
  // Points the stage's picture at the window surface's pixels (or a picture of its own
  // when the surface's format is not Cairo's), after the window surface changed.
  void attachSurface();
  void present();
  void renderFrame();
  void placeCandidates();

  Options options_;
  std::shared_ptr<Clock> clock_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* windowSurface_ = nullptr;  // owned by the window
  cairo_surface_t* surface_ = nullptr;    // the stage's picture
  bool direct_ = false;                   // surface_ is a view of windowSurface_'s pixels
  std::unique_ptr<RetainedFrame> frame_;
  int surfaceW_ = 0, surfaceH_ = 0;
  std::vector<SDL_Rect> dirty_;  // window pixels to send at the next present
  bool presentAll_ = true;       // the whole window (bars included) goes at the next present
  Rectangle viewport_;           // window coordinates
  SDL_Rect target_{};            // output pixels
  double pixelScale_ = 1;        // output pixels per window coordinate
  std::string laidOutMode_;      // the stage's scale mode at the last layout
  bool needsPresent_ = true;
  std::uint64_t framesShown_ = 0;
  std::uint64_t framesPresented_ = 0;
  std::uint64_t pixelsRedrawn_ = 0;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  bool exitQueued_ = false;            // an exit request waits for the next tick
  SDL_Rect candidates_{-1, -1, 0, 0};  // where the input method was last told the caret is
};

}  // namespace rt
