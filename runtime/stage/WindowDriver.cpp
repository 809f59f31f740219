#include "runtime/stage/WindowDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/app/Capabilities.h"
#include "runtime/app/Clipboard.h"
#include "runtime/app/Headless.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/display/FrameStep.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/render/Renderer.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/value/Errors.h"

namespace rt {
namespace {

// SDL key symbols to the key codes the game compares against.
std::uint32_t keyCodeOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return std::uint32_t('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return std::uint32_t(k);
  if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + std::uint32_t(k - SDLK_F1);
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Keyboard::BACK;
    case SDLK_MENU:
      return Keyboard::MENU;
    case SDLK_AC_SEARCH:
      return Keyboard::SEARCH;
    case SDLK_BACKSPACE:
      return Keyboard::BACKSPACE;
    case SDLK_TAB:
      return Keyboard::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Keyboard::ENTER;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Keyboard::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Keyboard::CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return 18;
    case SDLK_SPACE:
      return Keyboard::SPACE;
    case SDLK_PAGEUP:
      return Keyboard::PAGE_UP;
    case SDLK_PAGEDOWN:
      return Keyboard::PAGE_DOWN;
    case SDLK_END:
      return Keyboard::END;
    case SDLK_HOME:
      return Keyboard::HOME;
    case SDLK_LEFT:
      return Keyboard::LEFT;
    case SDLK_UP:
      return Keyboard::UP;
    case SDLK_RIGHT:
      return Keyboard::RIGHT;
    case SDLK_DOWN:
      return Keyboard::DOWN;
    case SDLK_DELETE:
      return Keyboard::DELETE_KEY;
    default:
      return 0;
  }
}

std::uint32_t charCodeOf(SDL_Keycode k, std::uint16_t mod) {
  if (k >= SDLK_a && k <= SDLK_z) {
    return std::uint32_t((mod & KMOD_SHIFT) ? 'A' + (k - SDLK_a) : k);
  }
  if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return 13;
  if (k >= 32 && k < 127) return std::uint32_t(k);
  return 0;
}

}  // namespace

namespace {
bool switchedOn(const char* name) {
  const char* v = std::getenv(name);
  return v && std::string(v) == "1";
}
}  // namespace

bool WindowDriver::tintRedrawsFromEnvironment() { return switchedOn("TOFFIL_TINT_REDRAWS"); }
bool WindowDriver::redrawStatsFromEnvironment() { return switchedOn("TOFFIL_REDRAW_STATS"); }

WindowDriver::WindowDriver() : WindowDriver(Options{}) {}

WindowDriver::WindowDriver(const Options& options)
    : options_(options), clock_(options.clock ? options.clock : std::make_shared<RealClock>()) {
  // Touches arrive as touches; mice stay mice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Compositions of any length arrive whole (the game draws them in its own fields).
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // With nothing naming a display there is none to find, and SDL's probing of each driver
  // would only print the complaints of their client libraries before our one line.
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  const bool driverNamed = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverNamed && !x11 && !wayland)
    throw Error("there is no display: neither DISPLAY nor WAYLAND_DISPLAY names one");
  // A Wayland display named by a relative WAYLAND_DISPLAY is a socket in XDG_RUNTIME_DIR; without
  // that folder the client library cannot reach it and prints its own complaint first.
  const char* runtimeDir = SDL_getenv("XDG_RUNTIME_DIR");
  const bool waylandReachable = wayland && (wayland[0] == '/' || (runtimeDir && *runtimeDir));
  if (!driverNamed && !x11 && !waylandReachable)
    throw Error(std::string("there is no display: WAYLAND_DISPLAY=") + wayland +
                " is a socket in XDG_RUNTIME_DIR, which is not set");
  // For the same reason only the systems the environment names are tried: a Wayland probe with
  // DISPLAY naming an X server that cannot be reached would print its complaint of
  // XDG_RUNTIME_DIR first.
  const char* systems = !x11 ? "wayland" : waylandReachable ? "x11,wayland" : "x11";
  if (!driverNamed) SDL_SetHint(SDL_HINT_VIDEODRIVER, systems);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!driverNamed)
      throw Error(
          std::string("there is no display: cannot reach ") +
          (x11 ? std::string("DISPLAY=") + x11 + (waylandReachable ? " or " : "") : std::string()) +
          (waylandReachable ? std::string("WAYLAND_DISPLAY=") + wayland : std::string()) + " (" +
          SDL_GetError() + ")");
    throw Error(std::string("cannot start the video driver: ") + SDL_GetError());
  }
  // Without a display SDL falls back to a driver that shows nothing; a run there would go on
  // unseen for ever. Only a caller who named that driver in SDL_VIDEODRIVER gets it.
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || std::string_view(asked) != driver) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw Error(std::string("there is no display: SDL found none to open and fell back to its ") +
                  driver + " driver");
    }
  }
  int w = options.windowWidth, h = options.windowHeight;
  if (w <= 0 || h <= 0) {
    const double shownW = std::max(options.displayWidth, options.stageWidth);
    const double shownH = std::max(options.displayHeight, options.stageHeight);
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 540, 960};
    h = std::max(240, int(usable.h * 0.9));
    w = int(std::lround(h * shownW / shownH));
    if (w > usable.w && usable.w > 0) {
      w = usable.w;
      h = int(std::lround(w * shownH / shownW));
    }
  }
  // The window surface in the system's own form (on X11 a shared-memory image) rather than a
  // texture of a renderer: SDL would otherwise probe OpenGL to decide, loading the GL stack
  // (and on a machine without a GPU a software rasteriser) only to copy our pixels through
  // it. SDL_FRAMEBUFFER_ACCELERATION in the environment still overrides it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) windowSurface_ = SDL_GetWindowSurface(window_);
  if (!window_ || !windowSurface_) {
    const std::string why = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    throw Error("cannot open a window: " + why);
  }

  // The display the window opened on, as Capabilities reports it (headless keeps the stage).
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
    float ddpi = 0;
    const double dpi = SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0
                           ? std::round(ddpi)
                           : Capabilities::screenDPI();
    Capabilities::setScreen(bounds.w, bounds.h, dpi);
  }

  start(clock_, options.fps, options.stageWidth, options.stageHeight);
  stage_->setDisplaySize(options.displayWidth, options.displayHeight);
  setHeadless(false);
  frame_ = std::make_unique<RetainedFrame>();
  frame_->setTint(options.tintRedraws);
  FrameStep::instance().setRenderer([this] { renderFrame(); });

  Clipboard::generalClipboard().setBackend(
      {[](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
       []() -> std::optional<std::string> {
         if (!SDL_HasClipboardText()) return std::nullopt;
         char* t = SDL_GetClipboardText();
         std::string s = t ? t : "";
         SDL_free(t);
         return s;
       },
       [] { SDL_SetClipboardText(""); }});
  NativeApplication::nativeApplication().setIdleModeHandler([](const std::string& mode) {
    if (mode == SystemIdleMode::KEEP_AWAKE) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  });
  if (options.handleSignals) NativeApplication::installSignalHandlers();
  if (options.openAudio) SoundMixer::openAudioDevice();
  SDL_StartTextInput();
  layout();
}

WindowDriver::~WindowDriver() {
  FrameStep::instance().setRenderer(nullptr);
  loop_->setFrameHooks(nullptr);
  SDL_StopTextInput();
  if (options_.openAudio) SoundMixer::closeAudioDevice();
  Clipboard::generalClipboard().resetBackend();
  NativeApplication::nativeApplication().setIdleModeHandler(nullptr);
  setHeadless(true);
  if (surface_) cairo_surface_destroy(surface_);
  SDL_DestroyWindow(window_);
  // SDL video stays initialised until the process ends: its X11 back end frees its state
  // only in part when it quits, and the next driver starts faster.
}

void WindowDriver::layout() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // A resized window has a new surface (SDL makes it when asked again).
  windowSurface_ = SDL_GetWindowSurface(window_);
  if (ww <= 0 || wh <= 0 || !windowSurface_) return;
  const int pw = windowSurface_->w;
  pixelScale_ = pw > 0 ? double(pw) / ww : 1;
  stage_->setWindowSize(ww, wh);
  laidOutMode_ = stage_->scaleMode();
  if (stage_->scaleMode() == StageScaleMode::NO_SCALE) {
    viewport_ = Rectangle(0, 0, ww, wh);
  } else {
    const Rectangle shown = stage_->displayRect();
    const double s = std::min(ww / shown.width, wh / shown.height);
    const double vw = shown.width * s, vh = shown.height * s;
    viewport_ = Rectangle((ww - vw) / 2, (wh - vh) / 2, vw, vh);
  }
  target_ = {int(std::lround(viewport_.x * pixelScale_)),
             int(std::lround(viewport_.y * pixelScale_)),
             std::max(1, int(std::lround(viewport_.width * pixelScale_))),
             std::max(1, int(std::lround(viewport_.height * pixelScale_)))};
  attachSurface();
  if (frame_) frame_->redrawAll();
  needsPresent_ = true;
  loop_->invalidate();
  FrameStep::instance().markDirty();
}

void WindowDriver::attachSurface() {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  // The stage inside the window's pixels, cut to them.
  SDL_Surface* ws = windowSurface_;
  target_.w = std::max(1, std::min(target_.w, ws->w - std::max(0, target_.x)));
  target_.h = std::max(1, std::min(target_.h, ws->h - std::max(0, target_.y)));
  target_.x = std::clamp(target_.x, 0, std::max(0, ws->w - 1));
  target_.y = std::clamp(target_.y, 0, std::max(0, ws->h - 1));
  surfaceW_ = target_.w;
  surfaceH_ = target_.h;
  // The bars around the stage.
  SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
  // Cairo's ARGB32 is a native-endian 32-bit word, as SDL's ARGB8888 and (its top byte
  // unused) RGB888: there Cairo draws straight into the window's pixels.
  const Uint32 f = ws->format->format;
  direct_ = (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && ws->pitch % 4 == 0 &&
            !SDL_MUSTLOCK(ws);
  if (direct_) {
    auto* pixels = static_cast<unsigned char*>(ws->pixels) + std::size_t(target_.y) * ws->pitch +
                   std::size_t(target_.x) * 4;
    surface_ = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, surfaceW_,
                                                   surfaceH_, ws->pitch);
  } else {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surfaceW_, surfaceH_);
  }
  dirty_.clear();
  presentAll_ = true;
}

Point WindowDriver::toStage(double wx, double wy) const {
  const Rectangle shown = stage_->displayRect();
  if (viewport_.width <= 0 || viewport_.height <= 0) return {wx, wy};
  return {shown.x + (wx - viewport_.x) * shown.width / viewport_.width,
          shown.y + (wy - viewport_.y) * shown.height / viewport_.height};
}

void WindowDriver::renderFrame() {
  if (stage_->scaleMode() != laidOutMode_) layout();
  if (!surface_) return;
  const Matrix base = stage_->displayMatrix(surfaceW_, surfaceH_);
  frame_->setTarget(surface_, base, options_.background);
  const auto& redrawn = frame_->update(*stage_);
  ++framesShown_;
  for (const PixelRect& r : redrawn) pixelsRedrawn_ += std::uint64_t(r.area());
  if (options_.redrawStats &&
      framesShown_ % std::max<std::uint64_t>(1, std::llround(options_.fps)) == 0)
    std::fprintf(stderr, "toffil: redraw stats: frames %llu pixels %llu window %dx%d\n",
                 static_cast<unsigned long long>(framesShown_),
                 static_cast<unsigned long long>(pixelsRedrawn_), surfaceW_, surfaceH_);
  if (redrawn.empty()) return;
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (const PixelRect& r : redrawn) {
    const SDL_Rect rect{target_.x + r.x, target_.y + r.y, r.w, r.h};
    if (!direct_) {
      // Into the window's own pixel format, rectangle by rectangle.
      SDL_Surface* ws = windowSurface_;
      if (SDL_MUSTLOCK(ws)) SDL_LockSurface(ws);
      SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888,
                        data + std::size_t(r.y) * stride + std::size_t(r.x) * 4, stride,
                        ws->format->format,
                        static_cast<unsigned char*>(ws->pixels) + std::size_t(rect.y) * ws->pitch +
                            std::size_t(rect.x) * ws->format->BytesPerPixel,
                        ws->pitch);
      if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
    }
    dirty_.push_back(rect);
  }
  needsPresent_ = true;
}

void WindowDriver::present() {
  // Only the rectangles redrawn since the last present travel, unless the window needs all.
  if (presentAll_ || dirty_.empty()) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, dirty_.data(), int(dirty_.size()));
  }
  dirty_.clear();
  presentAll_ = false;
  needsPresent_ = false;
  ++framesPresented_;
}

void WindowDriver::handle(const SDL_Event& e) {
  Stage* stage = stage_.get();
  switch (e.type) {
    case SDL_QUIT:
      queueExitRequest();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          queueExitRequest();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          loop_->queueInput([] { NativeApplication::nativeApplication().activate(); });
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          loop_->queueInput([] { NativeApplication::nativeApplication().deactivate(); });
          break;
        case SDL_WINDOWEVENT_LEAVE:
          loop_->queueInput([stage] { stage->pointerLeave(); });
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          layout();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          needsPresent_ = true;
          presentAll_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        const Point p = toStage(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          loop_->queueInput([stage, p] { stage->pointerDown(p.x, p.y); });
        } else {
          loop_->queueInput([stage, p] { stage->pointerUp(p.x, p.y); });
        }
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      {
        const Point p = toStage(e.motion.x, e.motion.y);
        loop_->queueInput([stage, p] { stage->pointerMove(p.x, p.y); });
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the pointer until it lifts; others are ignored.
      if (e.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
        break;
      }
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      const Point p = toStage(e.tfinger.x * ww, e.tfinger.y * wh);
      if (e.type == SDL_FINGERDOWN) {
        loop_->queueInput([stage, p] { stage->pointerDown(p.x, p.y); });
      } else if (e.type == SDL_FINGERMOTION) {
        loop_->queueInput([stage, p] { stage->pointerMove(p.x, p.y); });
      } else {
        fingerDown_ = false;
        loop_->queueInput([stage, p] { stage->pointerUp(p.x, p.y); });
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const std::uint32_t code = keyCodeOf(e.key.keysym.sym);
      const std::uint32_t ch = charCodeOf(e.key.keysym.sym, e.key.keysym.mod);
      if (code == 0 && ch == 0) break;
      const bool down = e.type == SDL_KEYDOWN;
      // The system's modifier state, which stays right when a key's up went to another window.
      const std::uint16_t mod = e.key.keysym.mod;
      loop_->queueInput([stage, code, ch, down, mod] {
        stage->setModifiers(mod & KMOD_SHIFT, mod & KMOD_CTRL, mod & KMOD_ALT);
        if (down) {
          stage->keyDown(code, ch);
        } else {
          stage->keyUp(code, ch);
        }
      });
      break;
    }
    case SDL_TEXTINPUT: {
      const std::string text = e.text.text;
      loop_->queueInput([stage, text] { stage->textInput(text); });
      break;
    }
    case SDL_TEXTEDITING: {
      const std::string text = e.edit.text;
      const int cursor = e.edit.start;
      loop_->queueInput([stage, text, cursor] { stage->textEditing(text, cursor); });
      break;
    }
    case SDL_TEXTEDITING_EXT: {
      // A composition too long for the plain event.
      const std::string text = e.editExt.text ? e.editExt.text : "";
      SDL_free(e.editExt.text);
      const int cursor = e.editExt.start;
      loop_->queueInput([stage, text, cursor] { stage->textEditing(text, cursor); });
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
      const int lines = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.y : -e.wheel.y;
      loop_->queueInput([stage, lines] {
        const Point p = stage->pointer();
        stage->pointerWheel(p.x, p.y, lines);
      });
      break;
    }
    default:
      break;
  }
}

void WindowDriver::queueExitRequest() {
  // Closing the last window sends both the window's close and SDL_QUIT: one close is one
  // request, so the exit path runs once. A refused exit clears the flag, and the next close
  // asks again.
  if (exitQueued_) return;
  exitQueued_ = true;
  loop_->queueInput([this] {
    exitQueued_ = false;
    NativeApplication::nativeApplication().requestExit();
  });
}

void WindowDriver::placeCandidates() {
  // The input method's candidate list opens under the focused field's caret.
  const auto* field = dynamic_cast<const TextField*>(stage_->focus().get());
  if (!field || field->type() != TextFieldType::INPUT || !field->stage() || viewport_.width <= 0 ||
      viewport_.height <= 0)
    return;
  const auto caret = field->layout().caretAt(field->caretByte(), field->boxWidth() - 4);
  const double h = caret.height > 0 ? caret.height : field->defaultTextFormat().size.value_or(12);
  const Rectangle r = field->concatenatedMatrix().transformRect(
      Rectangle(2 + caret.x, 2 + caret.y - field->scrollOffset(), 1, h));
  const Rectangle shown = stage_->displayRect();
  const double kx = viewport_.width / shown.width;
  const double ky = viewport_.height / shown.height;
  SDL_Rect rect{int(viewport_.x + (r.x - shown.x) * kx), int(viewport_.y + (r.y - shown.y) * ky),
                std::max(1, int(r.width * kx)), std::max(1, int(r.height * ky))};
  if (rect.x == candidates_.x && rect.y == candidates_.y && rect.h == candidates_.h) return;
  candidates_ = rect;
  SDL_SetTextInputRect(&rect);
}

bool WindowDriver::step() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  loop_->tick();
  placeCandidates();
  if (needsPresent_) present();
  return !NativeApplication::nativeApplication().exitRequested();
}

int WindowDriver::run(std::uint64_t maxFrames) {
  const std::uint64_t stopAt = maxFrames ? loop_->frameCount() + maxFrames : 0;
  auto& app = NativeApplication::nativeApplication();
  for (;;) {
    if (!step()) return app.exitCode();
    if (stopAt && loop_->frameCount() >= stopAt) return 0;
    // Sleep until the loop next needs to run or the window has something to say.
    const double wait = loop_->nextWakeMs() - loop_->now();
    if (wait > 0) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, std::clamp(int(std::ceil(wait)), 1, 100))) handle(e);
    }
  }
}

}  // namespace rt
