#pragma once
// The display layer's part of a frame (the run loop's FrameHooks):
//   (a) advanceClips: every playing clip advances one frame (the last wraps to 1) — clips in the
//       stage tree in pre-order, then clips outside it in the order they started playing; a clip
//       created or jumped in this tick does not also advance. Each landing shows its frame.
//   (b) the run loop's per-frame callbacks (ENTER_FRAME listeners among them);
//   (c) runFrameScripts: the ops and scripts of the frames entered in (a), for clips still
//       standing on them (not moved since);
//   (d) render: the renderer installed by the driver (none headless: the picture is marked dirty).
// So an owner polling in (b) sees a clip on the frame it just entered before that frame's script.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/stage/RunLoop.h"

namespace rt {

class DisplayObject;
class MovieClip;

class FrameStep : public FrameHooks {
 public:
  static FrameStep& instance();

  // Plugs the frame step into a loop (drivers and tests call it once per loop).
  void install(RunLoop& loop);
  void setRenderer(std::function<void()> fn) { renderer_ = std::move(fn); }
  // Whether something changed since the last render.
  bool dirty() const { return dirty_; }
  void markDirty() { dirty_ = true; }

  void advanceClips() override;
  void runFrameScripts() override;
  void render() override;

  // The tick the run loop is in (clips record it when created or jumped).
  static std::uint64_t currentTick();

 private:
  friend class MovieClip;
  void clipStartedPlaying(MovieClip& clip);
  static void collect(DisplayObject& o, std::uint64_t visit,
                      std::vector<std::shared_ptr<MovieClip>>& out);
  struct Entered {
    std::weak_ptr<MovieClip> clip;
    std::uint64_t serial;
  };
  struct Playing {
    std::weak_ptr<DisplayObject> clip;
    std::uint64_t seq;  // valid while it equals the clip's play sequence
  };
  std::vector<Playing> offTreeOrder_;  // playing clips by start order
  std::vector<Entered> entered_;
  std::function<void()> renderer_;
  bool dirty_ = true;
};

}  // namespace rt
