/*
 * Each tick this moves playing clips on by one frame and remembers which frame each one landed on,
 * so that its script can run later in the tick. advanceClips stamps the clips found on the stage
 * with a fresh visit number and adds playing clips that lack the stamp. It fills entered_, which
 * runFrameScripts then drains, so advancing has to come first.
 */
#include "runtime/display/FrameStep.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {
std::uint64_t g_visit = 0;
}  // namespace

// The playing clips of the tree in pre-order; every clip met is marked as on the tree.
void FrameStep::collect(DisplayObject& o, std::uint64_t visit,
                        std::vector<std::shared_ptr<MovieClip>>& out) {
  // The result of asContainer is used untested, so o must be a container; the recursion checks
  // each child first.
  for (const auto& child : o.asContainer()->children()) {
    if (auto* mc = child->asMovieClip()) {
      mc->visit_ = visit;
      if (mc->isPlaying()) out.push_back(std::static_pointer_cast<MovieClip>(child));
    }
    if (child->asContainer()) collect(*child, visit, out);
  }
}

FrameStep& FrameStep::instance() {
  static FrameStep step;
  return step;
}

void FrameStep::install(RunLoop& loop) { loop.setFrameHooks(this); }

std::uint64_t FrameStep::currentTick() {
  return RunLoop::exists() ? RunLoop::current().tickCount() : 0;
}

void FrameStep::clipStartedPlaying(MovieClip& clip) {
  offTreeOrder_.push_back({clip.weak_from_this(), clip.playSeq_});
}

void FrameStep::advanceClips() {
  const std::uint64_t tick = currentTick();
  const std::uint64_t visit = ++g_visit;
  std::vector<std::shared_ptr<MovieClip>> order;
  if (Stage* stage = Stage::current()) collect(*stage, visit, order);
  // Clips outside the tree, in the order they started playing; stale entries go.
  std::vector<Playing> kept;
  kept.reserve(offTreeOrder_.size());
  for (auto& entry : offTreeOrder_) {
    auto clip = std::static_pointer_cast<MovieClip>(entry.clip.lock());
    if (!clip || !clip->playing_ || clip->playSeq_ != entry.seq) continue;
    // Clips on the tree already stand in order, yet their entry is kept in case they leave it
    // while playing.
    if (clip->visit_ != visit) order.push_back(clip);
    kept.push_back(std::move(entry));
  }
  offTreeOrder_ = std::move(kept);

  for (const auto& clip : order) {
    // The mark is compared with tick + 1, so a value of 0 matches not even tick 0.
    if (!clip->playing_ || clip->touchedTick_ == tick + 1) continue;
    const int total = clip->totalFrames();
    if (total <= 1) continue;
    clip->showFrame(clip->currentFrame_ >= total ? 1 : clip->currentFrame_ + 1);
    entered_.push_back({clip, clip->entrySerial_});
  }
}

void FrameStep::runFrameScripts() {
  std::vector<Entered> entered;
  // Emptied before any script runs, so entries added meanwhile wait for the next call.
  entered.swap(entered_);
  for (const auto& e : entered) {
    auto clip = e.clip.lock();
    if (clip && clip->entrySerial_ == e.serial) clip->runFrameActions();
  }
}

void FrameStep::render() {
  // Cleared before drawing, so a change marked by the renderer itself survives.
  dirty_ = false;
  if (renderer_) renderer_();
}

}  // namespace rt
