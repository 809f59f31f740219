#pragma once
// Volume and pan of a channel, or of everything through SoundMixer.
namespace rt {

struct SoundTransform {
  // 1 is the recorded level; values above 1 amplify (the mix clips), below 0 count as 0.
  double volume = 1;
  // -1 full left, 0 centre, 1 full right.
  double pan = 0;

  SoundTransform() = default;
  explicit SoundTransform(double vol, double panning = 0) : volume(vol), pan(panning) {}

  bool operator==(const SoundTransform&) const = default;
};

}  // namespace rt
