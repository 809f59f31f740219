/*
 * Moves a clip's play head over a timeline. Entering a frame first shows it, setting the
 * visibility and keyed properties of the children, then runs its ops and last its script, so that
 * code finds the children already placed. Both jump() and constructed() keep this order through
 * showFrame() and runFrameActions(). Scripts may jump again from inside, so jumps nest, and one
 * depth count shared by all clips bounds them. Playing is a flag with a start number, and
 * FrameStep is told when a clip starts.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "runtime/app/Trace.h"
#include "runtime/display/FrameStep.h"
#include "runtime/value/Errors.h"

namespace rt {
namespace {
// Frame scripts may jump, and the scripts they reach may jump again; a cycle of jumps stops here.
constexpr int kMaxJumpDepth = 64;
// Counted across all clips, so a cycle that passes from one clip to another is bounded too.
int g_jumpDepth = 0;
std::uint64_t g_playSeq = 0;
MovieClip::Builder g_pending;

// Takes the place of a null timeline, so timeline_ can be dereferenced without a check.
const std::shared_ptr<const Timeline>& oneFrame() {
  static const auto t = std::make_shared<const Timeline>();
  return t;
}

// A lastFrame of 0 or less means up to the end: with firstFrame 5, lastFrame 0 and 20 frames, the
// span is 5 to 20.
bool inSpan(const ChildTrack& t, int frame, int total) {
  const int last = t.lastFrame <= 0 ? total : t.lastFrame;
  return frame >= t.firstFrame && frame <= last;
}

// The value of one keyed property at a frame: linear between keys, held outside them.
template <class Get>
std::optional<double> keyed(const std::vector<Keyframe>& keys, int frame, Get get) {
  const Keyframe* before = nullptr;
  const Keyframe* after = nullptr;
  // Needs keys in ascending frame order: before ends as the last key at or before the frame, after
  // is the first at or past it. Keys that lack this property are passed over.
  for (const auto& k : keys) {
    if (!get(k)) continue;
    if (k.frame <= frame) before = &k;
    if (k.frame >= frame && !after) after = &k;
  }
  if (!before && !after) return std::nullopt;
  if (!before) return *get(*after);
  if (!after || after == before || !before->tween) return *get(*before);
  // With x 0 at frame 1 and x 100 at frame 11, frame 6 gives t = 5 / 10, so x is 50.
  const double t = static_cast<double>(frame - before->frame) / (after->frame - before->frame);
  return *get(*before) + (*get(*after) - *get(*before)) * t;
}
}  // namespace

void MovieClip::setPendingBuilder(Builder fn) { g_pending = std::move(fn); }

MovieClip::MovieClip() : MovieClip(nullptr) {}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline)
    : timeline_(timeline ? std::move(timeline) : oneFrame()) {
  if (g_pending) {
    // Taken and cleared before it runs, so a clip constructed inside the builder does not pick it
    // up as well.
    Builder b = std::move(g_pending);
    g_pending = nullptr;
    b(*this);
  }
}

MovieClip::~MovieClip() = default;

void MovieClip::setTimeline(std::shared_ptr<const Timeline> t) {
  timeline_ = t ? std::move(t) : oneFrame();
  // A play head on frame 30 lands on 10 when the new timeline has 10 frames; the frame is neither
  // shown nor run here.
  currentFrame_ = std::clamp(currentFrame_, 1, totalFrames());
}

int MovieClip::totalFrames() const { return std::max(1, timeline_->totalFrames); }

std::string MovieClip::currentFrameLabel() const {
  for (const auto& l : timeline_->labels)
    if (l.frame == currentFrame_) return l.name;
  return {};
}

std::string MovieClip::currentLabel() const {
  const FrameLabel* best = nullptr;
  // The labels need not be sorted; of two on the same frame, the later in the list wins.
  for (const auto& l : timeline_->labels)
    if (l.frame <= currentFrame_ && (!best || l.frame >= best->frame)) best = &l;
  return best ? best->name : std::string{};
}

const std::vector<FrameLabel>& MovieClip::currentLabels() const { return timeline_->labels; }

int MovieClip::frameOfLabel(std::string_view label) const {
  for (const auto& l : timeline_->labels)
    if (l.name == label) return l.frame;
  return 0;
}

int MovieClip::labelFrameOrThrow(std::string_view label) const {
  const int f = frameOfLabel(label);
  if (f == 0)
    throw ArgumentError("Frame label " + std::string(label) + " not found in scene " + name() +
                        ".");
  return f;
}

void MovieClip::constructed() {
  // A jump made by the constructor already entered its frame.
  if (lastShown_ == 0) {
    touchedTick_ = FrameStep::currentTick() + 1;
    showFrame(currentFrame_);
    runFrameActions();
  }
  // The flag starts out true, but the clip is announced to FrameStep only here, when a shared
  // owner exists.
  if (playing_) setPlaying(true);
}

void MovieClip::play() { setPlaying(true); }
void MovieClip::stop() { setPlaying(false); }

void MovieClip::gotoAndPlay(int frame) { jump(frame, true); }
void MovieClip::gotoAndStop(int frame) { jump(frame, false); }
void MovieClip::gotoAndPlay(std::string_view label) { jump(labelFrameOrThrow(label), true); }
void MovieClip::gotoAndStop(std::string_view label) { jump(labelFrameOrThrow(label), false); }

void MovieClip::nextFrame() {
  if (currentFrame_ < totalFrames())
    jump(currentFrame_ + 1, false);
  else
    stop();
}

void MovieClip::prevFrame() {
  if (currentFrame_ > 1)
    jump(currentFrame_ - 1, false);
  else
    stop();
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
  if (fn)
    scripts_[frame] = std::make_shared<std::function<void()>>(std::move(fn));
  else
    scripts_.erase(frame);
}

void MovieClip::setPlaying(bool p) {
  if (!p) {
    playing_ = false;
    return;
  }
  // A constructor's play() is taken up by constructed(), once the clip can be handed out.
  if (weak_from_this().expired()) {
    playing_ = true;
    return;
  }
  // A zero playSeq_ means the flag was set during construction without telling FrameStep, so such
  // a clip must still go on.
  if (playing_ && playSeq_ != 0) return;
  playing_ = true;
  playSeq_ = ++g_playSeq;
  FrameStep::instance().clipStartedPlaying(*this);
}

void MovieClip::jump(int frame, bool play) {
  frame = std::clamp(frame, 1, totalFrames());
  touchedTick_ = FrameStep::currentTick() + 1;
  if (lastShown_ != 0 && frame == currentFrame_) {
    setPlaying(play);
    return;
  }
  // Set before the frame's actions run, so a stop() or play() in the script has the last word.
  setPlaying(play);
  showFrame(frame);
  // At the limit the frame has already been shown; only its ops and script are skipped.
  if (g_jumpDepth >= kMaxJumpDepth) {
    trace("[MovieClip] <ERROR> " + name() + ": frame scripts jump too deep at frame " +
              std::to_string(frame),
          TraceLevel::Error);
    return;
  }
  ++g_jumpDepth;
  try {
    runFrameActions();
  } catch (...) {
    --g_jumpDepth;
    throw;
  }
  --g_jumpDepth;
}

void MovieClip::showFrame(int frame) {
  const auto keep = weak_from_this().lock();
  const int previous = lastShown_;
  currentFrame_ = frame;
  ++entrySerial_;
  lastShown_ = frame;
  const int total = totalFrames();
  for (const auto& track : timeline_->tracks) {
    auto child = getChildByName(track.child);
    if (!child) continue;
    const bool always = track.firstFrame <= 1 && track.lastFrame <= 0;
    if (!always) {
      const bool in = inSpan(track, frame, total);
      // Written only on the first showing or when the span is entered or left, so visibility set
      // by code lasts in between. For a span of 5 to 10, going from 6 to 7 changes nothing and 10
      // to 11 hides the child.
      if (previous == 0 || in != inSpan(track, previous, total)) child->setVisible(in);
    }
    if (track.keys.empty()) continue;
    if (auto v = keyed(track.keys, frame, [](const Keyframe& k) { return k.x; })) child->setX(*v);
    if (auto v = keyed(track.keys, frame, [](const Keyframe& k) { return k.y; })) child->setY(*v);
    if (auto v = keyed(track.keys, frame, [](const Keyframe& k) { return k.scaleX; }))
      child->setScaleX(*v);
    if (auto v = keyed(track.keys, frame, [](const Keyframe& k) { return k.scaleY; }))
      child->setScaleY(*v);
    if (auto v = keyed(track.keys, frame, [](const Keyframe& k) { return k.alpha; }))
      child->setAlpha(*v);
    if (auto v = keyed(track.keys, frame, [](const Keyframe& k) { return k.rotation; }))
      child->setRotation(*v);
  }
  if (timeline_->onFrameShown) timeline_->onFrameShown(*this, frame);
  invalidate();
}

void MovieClip::runFrameActions() {
  // A script may take the clip out of its parent, the last owner; it lives until the script ends.
  const auto keep = weak_from_this().lock();
  // An op may call setTimeline(); this copy keeps the list being walked alive.
  const auto timeline = timeline_;
  // Fixed here: if an op jumps, the new frame's actions run nested, then the rest of this frame's
  // follow.
  const int frame = currentFrame_;
  if (frame - 1 < static_cast<int>(timeline->ops.size())) {
    for (const auto& op : timeline->ops[frame - 1]) op(*this);
  }
  auto it = scripts_.find(frame);
  if (it != scripts_.end()) {
    // Holding the function lets a script replace or remove itself while it runs.
    const auto script = it->second;
    (*script)();
  }
}

}  // namespace rt
