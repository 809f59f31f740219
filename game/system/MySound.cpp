/*
 * Plays one library sound through one held channel and steers that channel's volume. _play loads
 * the sound, drops the old channel, picks the starting volume and listens for the end of the pass;
 * passEnded then starts the next pass or marks the sound idle. In between, sound_loop moves a fade
 * or an envelope along as the playing position crosses 100 ms slots. _stop unloads the library
 * sound but keeps the position, the envelope and the fade steps, which lets _rePlay pick up where
 * _chudan left off.
 */
#include "game/system/MySound.h"

#include <algorithm>
#include <cmath>

#include "runtime/stage/RunLoop.h"
#include "runtime/value/Language.h"

namespace game {

MySound::MySound(std::string soundName, std::string soundClass, double startTimeTemp,
                 std::int32_t loopsTemp, double defVol)
    : loops(loopsTemp < 1 ? 1 : loopsTemp),
      SoundClass(std::move(soundClass)),
      _soundName(std::move(soundName)),
      _defVol(defVol),
      _currentVol(defVol),
      startTime(startTimeTemp) {}

MySound::~MySound() {
  // A pass still playing must not call back into a sound that is gone.
  if (_soundChannel) unlisten(*_soundChannel);
}

void MySound::load() {
  if (sound) return;
  sound = rt::Sound::fromLibrary(SoundClass);
  const double length = sound ? sound->length() : 0;
  // Slots count from the start offset: 3000 ms of sound with offset 500 give 25, so volumeArr gets
  // 26 entries. A missing sound gives 0. Once an envelope exists the array is left alone, so a
  // reload after _stop keeps its points.
  _soundLen = std::max(0, rt::toInt32((length - startTime) / 100));
  if (namiFlg == 0) volumeArr.assign(static_cast<std::size_t>(_soundLen) + 1, -1);
}

void MySound::listen(const std::shared_ptr<rt::SoundChannel>& channel) {
  // The weak pointer needs this sound to be owned by a shared_ptr, as it is in the mixer's maps;
  // otherwise the end of a pass would go unnoticed.
  std::weak_ptr<MySound> weak = weak_from_this();
  channel->addEventListener(rt::Event::SOUND_COMPLETE, [weak](rt::Event& e) {
    if (auto self = weak.lock()) self->passEnded(dynamic_cast<rt::SoundChannel*>(e.target()));
  });
}

void MySound::unlisten(rt::SoundChannel& channel) {
  channel.removeEventListeners(rt::Event::SOUND_COMPLETE);
}

void MySound::dropChannel(bool stop) {
  if (!_soundChannel) return;
  // The member is emptied and the listener removed before the stop, so that stopping cannot count
  // as a finished pass in passEnded.
  auto channel = std::move(_soundChannel);
  _soundChannel.reset();
  unlisten(*channel);
  if (stop) channel->stop();
}

double MySound::volAt(std::int32_t slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= volumeArr.size()) return -1;
  return volumeArr[static_cast<std::size_t>(slot)];
}

double MySound::channelVol() const {
  return _soundChannel ? _soundChannel->soundTransform().volume : 0;
}

void MySound::makeFadeSteps() {
  fadeArray.assign(static_cast<std::size_t>(fadeLen) + 1, 0);
  for (std::int32_t i = 0; i <= fadeLen; ++i) {
    // Needs fadeLen above 0, as it divides by it. With fadeVol 1 and fadeLen 4 a fade-in gives 0,
    // 0.25, 0.5, 0.75, 1 and a fade-out the same values backwards.
    const double step = fadeVol / fadeLen * i;
    fadeArray[static_cast<std::size_t>(i)] =
        fadeFlg == FADE_IN ? std::min(step, fadeVol) : std::max(fadeVol - step, 0.0);
  }
}

void MySound::applyVol(double vol) {
  // The wanted volume is stored even while muted; soundTran picks what the channel gets, so
  // mute(false) can bring it back.
  _soundTran = rt::SoundTransform(vol);
  if (_soundChannel) _soundChannel->setSoundTransform(soundTran());
}

void MySound::_play(double msec) {
  load();
  dropChannel(true);
  double vol = 0;
  if (volumeOffFlg == 0) {
    // A resume keeps currentPos, so an envelope goes on from its old slot.
    if (rePlayFlg == 0) currentPos = 0;
    if (namiFlg > 0) {
      vol = volAt(currentPos) * masterVol;
    } else if (msec > 0) {
      // 1000 ms make 10 steps; the sound starts at 0 and sound_loop raises it.
      fadeLen = rt::toInt32(msec / 100);
      if (fadeLen <= 0) {
        // Too short for one 100 ms step: the sound starts at its volume at once.
        fadeFlg = FADE_NONE;
        vol = _currentVol;
      } else {
        fadeFlg = FADE_IN;
        fadeCnt = 0;
        fadeVol = _currentVol;
        makeFadeSteps();
        vol = 0;
      }
    } else if (fadeFlg != FADE_NONE) {
      // A fade carried over a suspension or into a further pass continues at its present step.
      vol = static_cast<std::size_t>(fadeCnt) < fadeArray.size()
                ? fadeArray[static_cast<std::size_t>(fadeCnt)]
                : _currentVol;
    } else {
      vol = _currentVol;
    }
  }
  _soundTran = rt::SoundTransform(vol);
  std::shared_ptr<rt::SoundChannel> channel;
  // The loop count given is 0 because passEnded counts the passes itself.
  if (sound) channel = sound->play(rePlayFlg > 0 ? chudan_position : startTime, 0, soundTran());
  if (!channel) {
    // Refused by the platform: not playing, nothing else changes.
    playFlg = 0;
    return;
  }
  _soundChannel = channel;
  listen(channel);
  playFlg = 1;
  rePlayFlg = 0;
  _lastPlayTime = rt::nowEpochMs();
}

void MySound::passEnded(rt::SoundChannel* channel) {
  // With loops 3, the first two ends start another pass and the third leaves the sound idle with
  // the count back at 0.
  ++loop_cnt;
  if (loop_cnt >= loops) {
    if (channel) unlisten(*channel);
    // After _reset_vol the held channel may be none or a newer one, which must not be dropped
    // here.
    if (_soundChannel.get() == channel) _soundChannel.reset();
    playFlg = 0;
    loop_cnt = 0;
    return;
  }
  _play(0);
}

void MySound::_stop() {
  playFlg = 0;
  chudanFlg = 0;
  loop_cnt = 0;
  fadeFlg = FADE_NONE;
  if (_soundChannel) {
    // Read before the channel goes; _rePlay starts from it.
    chudan_position = rt::toInt32(_soundChannel->position());
    dropChannel(true);
  }
  sound.reset();
  if (fadeCompletionCallback) {
    // Moved out first, so a callback that stops the sound again is not run twice. It also runs
    // when another stop cuts the fade-out short.
    auto callback = std::move(fadeCompletionCallback);
    fadeCompletionCallback = nullptr;
    callback();
  }
}

void MySound::_stop_fade(double msec, std::function<void()> callback) {
  if (!_soundChannel) {
    _stop();
    if (callback) callback();
    return;
  }
  fadeCompletionCallback = std::move(callback);
  const std::int32_t len = rt::toInt32(msec / 100);
  if (len <= 0) {
    // Too short for one 100 ms step: the sound stops at once.
    _stop();
    return;
  }
  fadeFlg = FADE_OUT;
  fadeCnt = 0;
  // Starts from the channel's present volume, so a fade-out begun during a fade-in makes no jump.
  fadeVol = channelVol();
  fadeLen = len;
  makeFadeSteps();
}

void MySound::_chudan() {
  if (playFlg == 0) return;
  // Noted before _stop, which clears both fadeFlg and chudanFlg; that is why they are set after
  // it.
  const bool fadingIn = fadeFlg == FADE_IN;
  _stop();
  chudanFlg = 1;
  // A fade-in carries on after the resume; a fade-out ended with the stop.
  if (fadingIn) fadeFlg = FADE_IN;
}

void MySound::_rePlay() {
  if (chudanFlg == 0) return;
  chudanFlg = 0;
  if (chudan_position >= 0) rePlayFlg = 1;
  _play(0);
}

void MySound::sound_loop() {
  if (!_soundChannel) return;
  // Position 250 ms is slot 3. Further ticks in the same slot do nothing, which ties a fade to the
  // playing position and not to the frame rate.
  const auto slot = static_cast<std::int32_t>(std::ceil(_soundChannel->position() / 100));
  if (slot == currentPos) return;
  const double playing = channelVol();
  if (volumeOffFlg > 0) {
    // Fades and envelopes stand still while the volume is off.
    if (playing != 0) applyVol(0);
    return;
  }
  currentPos = slot;
  if (fadeFlg == FADE_OUT) {
    ++fadeCnt;
    if (fadeCnt >= fadeLen) {
      // The stop takes the place of the last step, volume 0, and runs the callback.
      _stop();
    } else {
      applyVol(fadeArray[static_cast<std::size_t>(fadeCnt)]);
    }
  } else if (fadeFlg == FADE_IN) {
    ++fadeCnt;
    if (fadeCnt >= fadeLen) {
      applyVol(fadeVol);
      fadeFlg = FADE_NONE;
    } else {
      applyVol(fadeArray[static_cast<std::size_t>(fadeCnt)]);
    }
  } else {
    const double v = volAt(slot) * masterVol;
    if (playing != v) applyVol(v);
  }
}

void MySound::givePoint(std::int32_t slot, double vol) {
  // load has to come before namiFlg is set, because it fills volumeArr just while there is no
  // envelope.
  load();
  namiFlg = 1;
  if (vol < 0) vol = 0;
  if (slot < 0) slot = 0;
  if (static_cast<std::size_t>(slot) >= volumeArr.size())
    volumeArr.resize(static_cast<std::size_t>(slot) + 1, -1);
  volumeArr[static_cast<std::size_t>(slot)] = vol;
  // posArr stays sorted and without duplicates; a second point on a slot replaces the first.
  // rebuild relies on this, as b - a is then at least 1.
  const auto at = std::lower_bound(posArr.begin(), posArr.end(), slot);
  if (at == posArr.end() || *at != slot) posArr.insert(at, slot);
  rebuild();
}

void MySound::rebuild() {
  for (std::size_t i = 0; i + 1 < posArr.size(); ++i) {
    const std::int32_t a = posArr[i];
    const std::int32_t b = posArr[i + 1];
    const double va = volumeArr[static_cast<std::size_t>(a)];
    const double vb = volumeArr[static_cast<std::size_t>(b)];
    for (std::int32_t s = a; s <= b; ++s) {
      // A straight line between neighbours: 0 at slot 0 and 1 at slot 10 give 0.5 at slot 5.
      volumeArr[static_cast<std::size_t>(s)] = std::max(0.0, va + (vb - va) / (b - a) * (s - a));
    }
  }
  // Two equal points at the first and last slot leave this 0, and the mixer then skips the
  // envelope ticks.
  loopFlg =
      (posArr.size() > 2 || (!volumeArr.empty() && volumeArr.front() != volumeArr.back())) ? 1 : 0;
}

void MySound::_start_vol(double vol) { givePoint(0, vol); }

void MySound::_end_vol(double vol) {
  // Loaded here because _soundLen is read for the argument before givePoint gets to load.
  load();
  givePoint(_soundLen, vol);
}

void MySound::_insert_vol(double millisecond, double vol) {
  // Slot 0 is set by _start_vol, so the earliest slot here is 1.
  if (millisecond < 100) millisecond = 100;
  load();
  const std::int32_t slot = rt::toInt32(millisecond / 100);
  if (slot > _soundLen) {
    _end_vol(vol);
  } else {
    givePoint(slot, vol);
  }
}

void MySound::_reset_vol() {
  posArr.clear();
  volumeArr.clear();
  namiFlg = 0;
  loopFlg = 0;
  playFlg = 0;
  chudanFlg = 0;
  // Forgotten, not stopped: a pass still playing runs to its end, which is handled as usual.
  sound.reset();
  _soundChannel.reset();
}

double MySound::getCurrentVolumeArr() const { return volAt(currentPos); }

void MySound::changeMasterVol(double vol) {
  masterVol = vol;
  // Cut to thousandths: 0.5 * 0.333 = 0.1665 becomes 0.166.
  _currentVol = std::trunc(_defVol * vol * VOL_SIGNIFICANT_DIGIT) / VOL_SIGNIFICANT_DIGIT;
  const bool audible = !_isMuted && volumeOffFlg == 0;
  if (fadeFlg != FADE_NONE) {
    // A running fade keeps its step but gets new values: at step 2 of 4, a new volume of 0.5
    // continues at 0.25.
    fadeVol = _currentVol;
    if (fadeLen > 0) makeFadeSteps();
    if (audible && static_cast<std::size_t>(fadeCnt) < fadeArray.size())
      applyVol(fadeArray[static_cast<std::size_t>(fadeCnt)]);
  } else if (namiFlg > 0) {
    // The next tick applies the new master volume.
  } else if (playFlg > 0 && audible) {
    applyVol(_currentVol);
  }
}

void MySound::changeDefaultVol(double vol) {
  _defVol = vol;
  changeMasterVol(masterVol);
}

void MySound::changeSoundTranVol(double vol) { _soundTran = rt::SoundTransform(vol); }

void MySound::mute(bool m) {
  _isMuted = m;
  if (_soundChannel) _soundChannel->setSoundTransform(m ? mutedSoundTran : _soundTran);
}

void MySound::soundDelete() {
  if (!sound) return;
  _stop();
  _soundLen = 0;
  volumeArr.clear();
}

}  // namespace game
