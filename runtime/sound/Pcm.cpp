#include "runtime/sound/Pcm.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace rt::audio {

std::int64_t framesForMs(double ms) {
  if (!(ms > 0)) return 0;
  return static_cast<std::int64_t>(std::llround(ms * kRate / 1000.0));
}

Pcm makeTone(double hz, double maxMs, double amplitude) {
  Pcm pcm;
  const std::int64_t frames = framesForMs(maxMs);
  pcm.samples.resize(static_cast<std::size_t>(frames) * kChannels);
  const double attack = std::min<double>(static_cast<double>(frames), kRate * 0.005);
  for (std::int64_t i = 0; i < frames; ++i) {
    // Linear attack, then a linear decay to silence so the beep neither clicks nor rings.
    const double env = i < attack ? i / attack
                                  : 1.0 - (static_cast<double>(i) - attack) /
                                              std::max(1.0, static_cast<double>(frames) - attack);
    const double s = amplitude * env * std::sin(2 * std::numbers::pi * hz * i / kRate);
    const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0));
    pcm.samples[static_cast<std::size_t>(i) * 2] = v;
    pcm.samples[static_cast<std::size_t>(i) * 2 + 1] = v;
  }
  return pcm;
}

std::optional<Pcm> loadWav(const std::string& path, std::string* error) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                      kChannels, kRate);
  if (built < 0) {
    if (error) *error = SDL_GetError();
    SDL_FreeWAV(buf);
    return std::nullopt;
  }
  std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (built > 0 && SDL_ConvertAudio(&cvt) < 0) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  const std::size_t bytes = built > 0 ? static_cast<std::size_t>(cvt.len_cvt) : len;
  Pcm pcm;
  pcm.samples.resize(bytes / sizeof(std::int16_t) / kChannels * kChannels);
  std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * sizeof(std::int16_t));
  return pcm;
}

}  // namespace rt::audio
