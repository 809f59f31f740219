/*
 * Sums the voices in float and clamps once at the end, so the voices are not clipped one by one
 * before they are added. The editing calls only change the voice map; mix() moves the voices
 * forward and acts on a pending sync. Ids that are not in the map are ignored, or read as position
 * 0.
 */
#include "runtime/sound/Mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt::audio {

Mixer::VoiceId Mixer::add(VoiceSpec spec, std::int64_t elapsedFrames) {
  const VoiceId id = nextId_++;
  Voice v;
  v.spec = std::move(spec);
  v.spec.passes = std::max(1, v.spec.passes);
  v.elapsed = std::max<std::int64_t>(0, elapsedFrames);
  voices_.emplace(id, std::move(v));
  return id;
}

void Mixer::remove(VoiceId id) { voices_.erase(id); }

void Mixer::setGains(VoiceId id, float left, float right) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.spec.left = left;
  it->second.spec.right = right;
}

void Mixer::sync(VoiceId id, std::int64_t elapsedFrames) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.synced = true;
  it->second.syncElapsed = elapsedFrames;
  it->second.syncRendered = rendered_;
}

std::int64_t Mixer::elapsedFrames(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0 : it->second.elapsed;
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
  std::vector<float> acc(frames * kChannels, 0.0f);
  for (auto& [id, v] : voices_) {
    if (v.synced) {
      // The clock's view, carried forward by what was mixed since it was given.
      const std::int64_t expected =
          v.syncElapsed + static_cast<std::int64_t>(rendered_ - v.syncRendered);
      // The threshold is 4410 frames, 100 ms: at 5000 off the voice jumps, at 3000 it plays on,
      // since a jump breaks the waveform.
      if (std::llabs(expected - v.elapsed) > kMaxDriftFrames) v.elapsed = expected;
      v.synced = false;
    }
    const auto& s = v.spec;
    const std::int64_t total = s.passFrames * s.passes;
    // NaN has to go here: clamp would let it through to the integer cast.
    const float gl = std::isfinite(s.left) ? std::max(0.0f, s.left) : 0.0f;
    const float gr = std::isfinite(s.right) ? std::max(0.0f, s.right) : 0.0f;
    const std::int64_t dataFrames = s.pcm ? static_cast<std::int64_t>(s.pcm->frames()) : 0;
    for (std::size_t i = 0; i < frames; ++i) {
      const std::int64_t e = v.elapsed + static_cast<std::int64_t>(i);
      if (e >= total) break;
      if (e < 0 || dataFrames == 0 || (gl == 0 && gr == 0)) continue;
      // With offset 100, 1000 frames a pass and 2 passes, frame 1500 reads 600 and frame 2000 ends
      // the voice. A zero pass length never reaches the modulo, because total is then 0.
      const std::int64_t src = s.offsetFrames + e % s.passFrames;
      if (src < 0 || src >= dataFrames) continue;
      acc[i * 2] += gl * s.pcm->samples[static_cast<std::size_t>(src) * 2];
      acc[i * 2 + 1] += gr * s.pcm->samples[static_cast<std::size_t>(src) * 2 + 1];
    }
    // Counts on through silence and past the end; a finished voice stays in the map until removed.
    v.elapsed += static_cast<std::int64_t>(frames);
  }
  for (std::size_t i = 0; i < frames * kChannels; ++i) {
    const float x = std::clamp(std::round(acc[i]), -32768.0f, 32767.0f);
    out[i] = static_cast<std::int16_t>(x);
  }
  rendered_ += frames;
}

}  // namespace rt::audio
