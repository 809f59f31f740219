/*
 * Plays sounds as spans of run-loop time: play() fixes a channel's start and end, positions are
 * computed from them on request, and a timer brings the end. A channel leaves the playing state
 * through stop() or finish(); both freeze the position and tell SoundMixer, but only finish()
 * sends the event.
 */
#include "runtime/sound/Sound.h"

#include <algorithm>
#include <cmath>

#include "runtime/sound/SoundMixer.h"
#include "runtime/stage/RunLoop.h"

namespace rt {

std::shared_ptr<Sound> Sound::fromLibrary(const std::string& name) {
  return SoundLibrary::instance().create(name);
}

Sound::Sound(std::shared_ptr<const SoundData> data) : data_(std::move(data)) {}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops,
                                          const SoundTransform& transform) {
  if (!SoundMixer::admit()) return nullptr;
  auto& loop = RunLoop::current();
  std::shared_ptr<SoundChannel> ch(new SoundChannel());
  const double len = length();
  ch->data_ = data_;
  ch->transform_ = transform;
  // NaN is tested first because clamp would pass it on. For a 3000 ms sound, start 1000 and 3
  // loops give 2000 ms passes and an end after 6000 ms.
  ch->offsetMs_ = std::isnan(startMs) ? 0 : std::clamp(startMs, 0.0, len);
  ch->passMs_ = len - ch->offsetMs_;
  ch->passes_ = std::max(1, loops);
  ch->startClock_ = loop.now();
  ch->endClock_ = ch->startClock_ + ch->passMs_ * ch->passes_;
  ch->playing_ = true;
  SoundMixer::started(ch);

  // The timer wakes the loop at the end; the notice itself goes out with the tick's
  // async completions, after the timers of that tick.
  std::weak_ptr<SoundChannel> weak = ch;
  loop.schedule(ch->endClock_ - ch->startClock_, [weak] {
    auto c = weak.lock();
    if (!c || !c->playing_) return;
    RunLoop::current().post([weak] {
      // Checked again, as the channel may be stopped or released between the timer and this
      // completion.
      if (auto c = weak.lock(); c && c->playing_) c->finish();
    });
  });
  return ch;
}

SoundChannel::~SoundChannel() = default;

double SoundChannel::positionAt(double now) const {
  if (!playing_) return frozenPos_;
  const double e = now - startClock_;
  // Without this the last pass would wrap to the start offset, and an empty pass would divide by
  // zero in fmod.
  if (e >= endClock_ - startClock_ || passMs_ <= 0) return offsetMs_ + passMs_;
  if (e <= 0) return offsetMs_;
  return offsetMs_ + std::fmod(e, passMs_);
}

double SoundChannel::position() const { return positionAt(RunLoop::current().now()); }

void SoundChannel::setSoundTransform(const SoundTransform& t) {
  transform_ = t;
  if (playing_) SoundMixer::updateGains(*this);
}

void SoundChannel::stop() {
  if (!playing_) return;
  // Must come before playing_ is cleared, since positionAt() then returns the frozen value.
  frozenPos_ = positionAt(RunLoop::current().now());
  playing_ = false;
  auto keep = shared_from_this();
  SoundMixer::ended(this);
}

void SoundChannel::finish() {
  auto keep = shared_from_this();
  frozenPos_ = offsetMs_ + passMs_;
  playing_ = false;
  SoundMixer::ended(this);
  dispatchEvent(std::make_shared<Event>(Event::SOUND_COMPLETE));
}

}  // namespace rt
