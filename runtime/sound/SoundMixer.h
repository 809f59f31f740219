#pragma once
// The global side of sound: stop everything, one transform over every channel, the
// platform's limits, and the audio output (SDL2 when a device opens, else a null sink
// that plays nothing while positions and notices go on unchanged).
#include <memory>
#include <vector>

#include "runtime/sound/SoundTransform.h"

namespace rt {

class SoundChannel;
namespace audio {
class Mixer;
}

class SoundMixer {
 public:
  static constexpr int kDefaultMaxChannels = 32;

  // Stops every playing channel; none sends its end notice.
  static void stopAll();
  static SoundTransform soundTransform();
  static void setSoundTransform(const SoundTransform& t);

  // Plays beyond this many at once are refused (Sound::play gives null).
  static int maxChannels();
  static void setMaxChannels(int n);
  // Tests: refuse every play, as a phone does under a screen-time limit.
  static bool refusePlays();
  static void setRefusePlays(bool on);
  static int activeChannels();

  // Opens the default SDL audio device and mixes into it; false (null sink) when none opens.
  static bool openAudioDevice();
  static void closeAudioDevice();
  static bool audioDeviceOpen();

 private:
  friend class Sound;
  friend class SoundChannel;
  static bool admit();
  static void started(const std::shared_ptr<SoundChannel>& ch);
  static void ended(SoundChannel* ch);
  static void updateGains(const SoundChannel& ch);
  static void syncVoices();
};

}  // namespace rt
