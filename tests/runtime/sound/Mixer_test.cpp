/*
 * Feeds the mixer voices built from known samples, pulls frames out and compares them with values
 * worked out in the tests. Samples are interleaved 16-bit stereo, so frame i has its left sample
 * at i * 2 and its right one at i * 2 + 1. Constant data makes gains and sums visible, while a
 * ramp tells which frame was played. Each mix call moves the voices on, so a second call in the
 * same test continues where the first stopped.
 */
#include "runtime/sound/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using rt::audio::Mixer;
using rt::audio::Pcm;
using rt::audio::VoiceSpec;

std::shared_ptr<const Pcm> constant(std::int16_t left, std::int16_t right, std::size_t frames) {
  auto p = std::make_shared<Pcm>();
  for (std::size_t i = 0; i < frames; ++i) {
    p->samples.push_back(left);
    p->samples.push_back(right);
  }
  return p;
}

// Frame i of the data holds i on both sides, so the output shows which frame played.
std::shared_ptr<const Pcm> ramp(std::size_t frames) {
  auto p = std::make_shared<Pcm>();
  for (std::size_t i = 0; i < frames; ++i) {
    p->samples.push_back(static_cast<std::int16_t>(i));
    p->samples.push_back(static_cast<std::int16_t>(i));
  }
  return p;
}

// The frame count is read before pcm is moved into the spec; after the move the pointer is null.
VoiceSpec voice(std::shared_ptr<const Pcm> pcm, float left = 1, float right = 1) {
  VoiceSpec v;
  v.passFrames = static_cast<std::int64_t>(pcm->frames());
  v.pcm = std::move(pcm);
  v.left = left;
  v.right = right;
  return v;
}

// The buffer is pre-filled with 1234, so a sample that the mixer leaves unwritten cannot pass for
// silence.
std::vector<std::int16_t> mix(Mixer& m, std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2, 1234);
  m.mix(out.data(), frames);
  return out;
}

TEST(Mixer, TwoGeneratedTonesSumAndClip) {
  const auto a = std::make_shared<const Pcm>(rt::audio::makeTone(440, 50, 0.7));
  const auto b = std::make_shared<const Pcm>(rt::audio::makeTone(660, 50, 0.7));
  Mixer m;
  m.add(voice(a));
  m.add(voice(b, 0.5f, 1.0f));
  const auto out = mix(m, a->frames());
  int clipped = 0;
  for (std::size_t i = 0; i < a->frames(); ++i) {
    // The sum is rounded once, after the gains. With a = 1 and b = -1 the left sum is 0.5, which
    // gives 1, while rounding each voice first would give 1 - 1 = 0.
    const float l = a->samples[i * 2] + 0.5f * b->samples[i * 2];
    const float r = a->samples[i * 2 + 1] + 1.0f * b->samples[i * 2 + 1];
    EXPECT_EQ(out[i * 2], std::clamp(std::round(l), -32768.0f, 32767.0f)) << i;
    EXPECT_EQ(out[i * 2 + 1], std::clamp(std::round(r), -32768.0f, 32767.0f)) << i;
    clipped += r > 32767 || r < -32768;
  }
  EXPECT_GT(clipped, 0);  // the right side's peaks went past full scale
}

TEST(Mixer, GainsAndClippingAtBothEnds) {
  struct Case {
    std::int16_t a, b;
    float gain;
    std::int16_t expected;
  };
  // Clipping comes after the gains: 20000 and 15000 at 0.5 give 17500, although the raw sum of
  // 35000 is out of range. A negative gain counts as zero and does not invert the wave.
  const std::vector<Case> cases = {
      {10000, 5000, 1, 15000},     {20000, 15000, 1, 32767}, {-20000, -15000, 1, -32768},
      {20000, 15000, 0.5f, 17500}, {1000, 1000, 2.5f, 5000}, {12000, 12000, 0, 0},
      {12000, 12000, -1, 0},
  };
  for (const auto& c : cases) {
    Mixer m;
    m.add(voice(constant(c.a, c.a, 4), c.gain, c.gain));
    m.add(voice(constant(c.b, c.b, 4), c.gain, c.gain));
    const auto out = mix(m, 4);
    for (auto s : out) EXPECT_EQ(s, c.expected) << c.a << "+" << c.b << " x" << c.gain;
  }
}

TEST(Mixer, EmptyMixIsSilence) {
  Mixer m;
  for (auto s : mix(m, 16)) EXPECT_EQ(s, 0);
}

TEST(Mixer, PassesRestartAtTheOffsetAndTheVoiceFallsSilentAtItsEnd) {
  Mixer m;
  VoiceSpec v = voice(ramp(10));
  v.offsetFrames = 6;
  v.passFrames = 4;
  v.passes = 2;
  m.add(v);
  const auto out = mix(m, 10);
  const std::vector<std::int16_t> expected = {6, 7, 8, 9, 6, 7, 8, 9, 0, 0};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(out[i * 2], expected[i]) << i;
}

TEST(Mixer, DataShorterThanThePassPlaysSilenceForTheRest) {
  Mixer m;
  VoiceSpec v = voice(ramp(3));
  v.passFrames = 6;
  m.add(v);
  const auto out = mix(m, 6);
  const std::vector<std::int16_t> expected = {0, 1, 2, 0, 0, 0};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(out[i * 2], expected[i]) << i;
}

TEST(Mixer, SyncMovesOnlyVoicesThatDriftedTooFar) {
  Mixer m;
  // With 30000 frames the ramp stays below 32767, so a sample still names its frame.
  const auto id = m.add(voice(ramp(30000)), 0);
  mix(m, 100);
  EXPECT_EQ(m.elapsedFrames(id), 100);
  // A small difference is left alone: the device and the clock jitter against each other.
  m.sync(id, 100 + Mixer::kMaxDriftFrames / 2);
  // Had the sync moved the voice, the count would be 110 plus half the allowed drift.
  mix(m, 10);
  EXPECT_EQ(m.elapsedFrames(id), 110);
  // A large one is corrected, counting what was mixed since the clock's word.
  m.sync(id, 20000);
  const auto out = mix(m, 1);
  EXPECT_EQ(out[0], 20000);
  EXPECT_EQ(m.elapsedFrames(id), 20001);
}

TEST(Mixer, RemovedVoicesAndGainChanges) {
  Mixer m;
  const auto a = m.add(voice(constant(100, 100, 8)));
  const auto b = m.add(voice(constant(10, 10, 8)));
  // Left becomes 0 * 100 + 10 = 10 and right 2 * 100 + 10 = 210, so the new gains touch voice a
  // alone.
  m.setGains(a, 0, 2);
  auto out = mix(m, 2);
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(out[1], 210);
  m.remove(a);
  m.remove(b);
  EXPECT_EQ(m.voiceCount(), 0u);
  out = mix(m, 2);
  EXPECT_EQ(out[0], 0);
}

}  // namespace
