#pragma once
// The software mixer: sums the voices of the playing channels into one stereo
// buffer, with a gain per side, clipping to 16 bits. It owns no clock: the run
// loop tells each voice where it should be (sync), and the mixer follows when it
// has drifted, so what is heard keeps to the positions the game reads.
//
// Not thread-safe by itself: the audio output calls mix() under the device lock
// and the run-loop side edits voices under the same lock.
#include <cstdint>
#include <map>
#include <memory>

#include "runtime/sound/Pcm.h"

namespace rt::audio {

struct VoiceSpec {
  std::shared_ptr<const Pcm> pcm;  // null plays silence
  std::int64_t offsetFrames = 0;   // where each pass starts in the data
  std::int64_t passFrames = 0;     // frames in one pass (from the library length)
  int passes = 1;
  float left = 1, right = 1;  // gains, volume and pan applied
};

class Mixer {
 public:
  using VoiceId = std::uint64_t;

  // A voice drifting further than this from where the clock puts it is moved there.
  static constexpr std::int64_t kMaxDriftFrames = kRate / 10;

  VoiceId add(VoiceSpec spec, std::int64_t elapsedFrames = 0);
  void remove(VoiceId id);
  void clear() { voices_.clear(); }
  void setGains(VoiceId id, float left, float right);
  // Where the voice should be now, in frames since it started.
  void sync(VoiceId id, std::int64_t elapsedFrames);
  std::size_t voiceCount() const { return voices_.size(); }
  std::int64_t elapsedFrames(VoiceId id) const;

  // Mixes `frames` stereo frames into out (overwriting it).
  void mix(std::int16_t* out, std::size_t frames);

 private:
  struct Voice {
    VoiceSpec spec;
    std::int64_t elapsed = 0;  // frames rendered since the voice started, across passes
    bool synced = false;
    std::int64_t syncElapsed = 0;
    std::uint64_t syncRendered = 0;
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  std::uint64_t rendered_ = 0;  // frames mixed since the mixer was made
};

}  // namespace rt::audio
