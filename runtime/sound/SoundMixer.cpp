#include "runtime/sound/SoundMixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "runtime/app/Trace.h"
#include "runtime/sound/Mixer.h"
#include "runtime/sound/Sound.h"
#include "runtime/stage/RunLoop.h"

namespace rt {
namespace {

struct State {
  std::vector<std::shared_ptr<SoundChannel>> active;  // in play order
  SoundTransform global;
  int maxChannels = SoundMixer::kDefaultMaxChannels;
  bool refuse = false;

  SDL_AudioDeviceID device = 0;
  audio::Mixer mixer;
  RunLoop* pollLoop = nullptr;
  RunLoop::Id pollId = 0;
};

State& state() {
  static State s;
  return s;
}

extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib writes each error of a device it cannot open to stderr ("ALSA lib confmisc.c:..."),
// a line for each device SDL probes on a machine without a sound card; the outcome reaches the
// trace once, as "sound is silent". Its handler is set in the very library SDL opens, held
// open so that the handler stays. Without alsa-lib there is nothing to quiet.
void quietAlsa() {
  static const bool quieted = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    const auto setHandler =
        reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    return setHandler && setHandler(&dropAlsaMessage) == 0;
  }();
  (void)quieted;
}

// Runs fn with the audio callback held off, when a device is open.
template <class F>
void withDevice(F&& fn) {
  auto& s = state();
  if (!s.device) return;
  SDL_LockAudioDevice(s.device);
  fn(s.mixer);
  SDL_UnlockAudioDevice(s.device);
}

void audioCallback(void*, Uint8* stream, int len) {
  state().mixer.mix(reinterpret_cast<std::int16_t*>(stream),
                    static_cast<std::size_t>(len) / (sizeof(std::int16_t) * audio::kChannels));
}

double finiteOr0(double v) { return std::isfinite(v) ? v : 0; }

// Balance-style pan: the far side fades out, the near side keeps its level.
void gains(const SoundTransform& t, double& left, double& right) {
  const double vol = std::max(0.0, finiteOr0(t.volume));
  const double pan = std::clamp(finiteOr0(t.pan), -1.0, 1.0);
  left = vol * std::min(1.0, 1.0 - pan);
  right = vol * std::min(1.0, 1.0 + pan);
}

audio::VoiceSpec voiceOf(const std::shared_ptr<const SoundData>& data, double offsetMs,
                         double passMs, int passes, const SoundTransform& transform) {
  audio::VoiceSpec v;
  v.pcm = data->pcm();
  v.offsetFrames = audio::framesForMs(offsetMs);
  v.passFrames = audio::framesForMs(passMs);
  v.passes = passes;
  double l, r, gl, gr;
  gains(transform, l, r);
  gains(state().global, gl, gr);
  v.left = static_cast<float>(l * gl);
  v.right = static_cast<float>(r * gr);
  return v;
}

}  // namespace

void SoundMixer::stopAll() {
  auto playing = state().active;
  for (auto& ch : playing) ch->stop();
}

SoundTransform SoundMixer::soundTransform() { return state().global; }

void SoundMixer::setSoundTransform(const SoundTransform& t) {
  state().global = t;
  for (auto& ch : state().active) updateGains(*ch);
}

int SoundMixer::maxChannels() { return state().maxChannels; }
void SoundMixer::setMaxChannels(int n) { state().maxChannels = std::max(0, n); }
bool SoundMixer::refusePlays() { return state().refuse; }
void SoundMixer::setRefusePlays(bool on) { state().refuse = on; }
int SoundMixer::activeChannels() { return static_cast<int>(state().active.size()); }

bool SoundMixer::admit() {
  const auto& s = state();
  return !s.refuse && static_cast<int>(s.active.size()) < s.maxChannels;
}

void SoundMixer::started(const std::shared_ptr<SoundChannel>& ch) {
  state().active.push_back(ch);
  if (!state().device) return;
  // Decoding happens here, outside the device lock.
  auto spec = voiceOf(ch->data_, ch->offsetMs_, ch->passMs_, ch->passes_, ch->transform_);
  withDevice([&](audio::Mixer& m) { ch->voice_ = m.add(std::move(spec)); });
}

void SoundMixer::ended(SoundChannel* ch) {
  if (ch->voice_) {
    withDevice([&](audio::Mixer& m) { m.remove(ch->voice_); });
    ch->voice_ = 0;
  }
  auto& a = state().active;
  std::erase_if(a, [&](const auto& p) { return p.get() == ch; });
}

void SoundMixer::updateGains(const SoundChannel& ch) {
  if (!ch.voice_) return;
  double l, r, gl, gr;
  gains(ch.transform_, l, r);
  gains(state().global, gl, gr);
  withDevice([&](audio::Mixer& m) {
    m.setGains(ch.voice_, static_cast<float>(l * gl), static_cast<float>(r * gr));
  });
}

void SoundMixer::syncVoices() {
  const double now = RunLoop::current().now();
  withDevice([&](audio::Mixer& m) {
    for (auto& ch : state().active)
      if (ch->voice_) m.sync(ch->voice_, audio::framesForMs(now - ch->startClock_));
  });
}

bool SoundMixer::openAudioDevice() {
  auto& s = state();
  if (s.device) return true;
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    trace(std::string("[SoundMixer] no audio (") + SDL_GetError() + "); sound is silent");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = audio::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = audio::kChannels;
  want.samples = 1024;
  want.callback = audioCallback;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware takes.
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!s.device) {
    trace(std::string("[SoundMixer] no audio device (") + SDL_GetError() + "); sound is silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Channels already playing join the mix where the clock puts them.
  const double now = RunLoop::current().now();
  for (auto& ch : s.active)
    ch->voice_ =
        s.mixer.add(voiceOf(ch->data_, ch->offsetMs_, ch->passMs_, ch->passes_, ch->transform_),
                    audio::framesForMs(now - ch->startClock_));
  s.pollLoop = &RunLoop::current();
  s.pollId = s.pollLoop->addPoller([] { syncVoices(); });
  SDL_PauseAudioDevice(s.device, 0);
  return true;
}

void SoundMixer::closeAudioDevice() {
  auto& s = state();
  if (!s.device) return;
  SDL_CloseAudioDevice(s.device);
  s.device = 0;
  s.mixer.clear();
  for (auto& ch : s.active) ch->voice_ = 0;
  if (s.pollLoop && RunLoop::exists() && &RunLoop::current() == s.pollLoop)
    s.pollLoop->removePoller(s.pollId);
  s.pollLoop = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundMixer::audioDeviceOpen() { return state().device != 0; }

}  // namespace rt
