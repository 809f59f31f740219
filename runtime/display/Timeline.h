#pragma once
// The data a timeline clip plays: frame count, labels, what each frame shows and what each
// frame does. One Timeline is shared by every instance of a library symbol, so everything in
// it refers to the clip it runs on through its argument.
//
// When the play head lands on frame f (by advance or by jump):
//   1. every track applies its state for f (span visibility, keyframe values), then
//      onFrameShown(clip, f) runs (per-frame looks);
//   2. with the frame's script: ops[f - 1] run in order, then the script registered with
//      addFrameScript(f). A jump does step 2 at once; an advance does it after the frame's
//      per-frame callbacks (see FrameStep.h). A jump to the current frame does neither.
// Because a jump may land on f from any frame, step 1 must set the whole animated state of f.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class MovieClip;

struct FrameLabel {
  std::string name;
  int frame = 1;
};

// One property value at a keyframe; between two keyframes values are interpolated linearly
// (when the earlier one tweens), before the first and after the last they hold.
struct Keyframe {
  int frame = 1;
  std::optional<double> x, y, scaleX, scaleY, alpha, rotation;
  bool tween = true;  // false: the values hold until the next keyframe
};

// A named child's life on the timeline.
struct ChildTrack {
  std::string child;  // the child's name in the clip
  // The frames on which the child is shown; outside them it is hidden. The visibility is only
  // written when the play head crosses into or out of the span (or on the first frame shown),
  // so code that hides or shows the child inside the span keeps its say.
  int firstFrame = 1;
  int lastFrame = 0;  // 0: to the last frame; firstFrame 1 and lastFrame 0 mean always there
  std::vector<Keyframe> keys;  // sorted by frame; empty: the timeline never moves the child
};

struct Timeline {
  using Op = std::function<void(MovieClip&)>;

  int totalFrames = 1;
  std::vector<FrameLabel> labels;  // in frame order
  std::vector<ChildTrack> tracks;
  std::function<void(MovieClip&, int frame)> onFrameShown;
  std::vector<std::vector<Op>> ops;  // ops[f - 1]: frame f's ops; may be shorter than totalFrames

  // 0 when there is no such label.
  int frameOfLabel(const std::string& name) const {
    for (const auto& l : labels)
      if (l.name == name) return l.frame;
    return 0;
  }
};

}  // namespace rt
