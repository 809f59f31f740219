#pragma once
// Library sounds and the channels that play them. Every position comes from the
// run loop's clock, never from the audio device, so headless runs and windowed
// runs read the same positions and get the same end-of-pass notices.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/events/Event.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/sound/SoundTransform.h"

namespace rt {

class SoundChannel;

class Sound {
 public:
  // The named library sound; null when the library has no such name.
  static std::shared_ptr<Sound> fromLibrary(const std::string& name);

  explicit Sound(std::shared_ptr<const SoundData> data);

  const std::string& name() const { return data_->name(); }
  // Length in ms.
  double length() const { return data_->lengthMs(); }

  // Plays from startMs, one pass per loop (0 and 1 both play once; every pass starts at
  // startMs). Null when the platform refuses: no free channel, or refusal switched on.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0,
                                     const SoundTransform& transform = SoundTransform());

 private:
  std::shared_ptr<const SoundData> data_;
};

// One play of a sound. SOUND_COMPLETE (Event::SOUND_COMPLETE) arrives through the run
// loop's completions at the end of the last pass; a stopped channel sends nothing.
class SoundChannel : public EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
 public:
  ~SoundChannel() override;

  // Position in ms in the sound: from the start offset through the current pass; it
  // stays where it was after a stop, and at the sound's end after the last pass.
  double position() const;
  SoundTransform soundTransform() const { return transform_; }
  void setSoundTransform(const SoundTransform& t);
  void stop();
  // True from play until stop or the end notice.
  bool isPlaying() const { return playing_; }

 private:
  friend class Sound;
  friend class SoundMixer;
  SoundChannel() = default;
  double positionAt(double now) const;
  void finish();  // the end notice: no longer playing, then SOUND_COMPLETE

  std::shared_ptr<const SoundData> data_;
  SoundTransform transform_;
  double startClock_ = 0;  // run-loop time of the play
  double offsetMs_ = 0;
  double passMs_ = 0;
  int passes_ = 1;
  double endClock_ = 0;
  bool playing_ = false;
  double frozenPos_ = 0;
  std::uint64_t voice_ = 0;  // device voice, 0 when none
};

}  // namespace rt
