/*
 * Fills Pcm objects from a computed sine or from a WAV or Ogg Vorbis file. Both loaders decode to
 * raw bytes and pass them to convert(), where SDL settles rate, channels and sample width.
 * Failures come back as nullopt, with the reason written only if the caller gave a string for it.
 */
#include "runtime/sound/Pcm.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace rt::audio {

std::int64_t framesForMs(double ms) {
  // Written as a negation so that NaN also gives 0, like zero and negative times.
  if (!(ms > 0)) return 0;
  return static_cast<std::int64_t>(std::llround(ms * kRate / 1000.0));
}

Pcm makeTone(double hz, double maxMs, double amplitude) {
  Pcm pcm;
  const std::int64_t frames = framesForMs(maxMs);
  pcm.samples.resize(static_cast<std::size_t>(frames) * kChannels);
  // The attack lasts 5 ms, 220.5 frames, or the whole tone if that is shorter. For 120 ms, 5292
  // frames, the envelope peaks near frame 220 and is back at about one half by frame 2756.
  const double attack = std::min<double>(static_cast<double>(frames), kRate * 0.005);
  for (std::int64_t i = 0; i < frames; ++i) {
    // Linear attack, then a linear decay to silence so the beep neither clicks nor rings.
    const double env = i < attack ? i / attack
                                  : 1.0 - (static_cast<double>(i) - attack) /
                                              std::max(1.0, static_cast<double>(frames) - attack);
    const double s = amplitude * env * std::sin(2 * std::numbers::pi * hz * i / kRate);
    // Fits 16 bits as long as amplitude stays within -1 to 1; the default 0.25 peaks near 8192.
    const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0));
    pcm.samples[static_cast<std::size_t>(i) * 2] = v;
    pcm.samples[static_cast<std::size_t>(i) * 2 + 1] = v;
  }
  return pcm;
}

namespace {

// Converts raw samples of any SDL format, channel count and rate to the mixing format.
std::optional<Pcm> convert(SDL_AudioFormat format, int channels, int rate, const Uint8* data,
                           std::size_t len, std::string* error) {
  SDL_AudioCVT cvt;
  // SDL answers negative for a format it cannot convert, 0 when the data already fits, and
  // positive when a conversion has to run. The 0 case skips SDL_ConvertAudio below and copies the
  // bytes as they are.
  const int built =
      SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kChannels, kRate);
  if (built < 0) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  // SDL converts in place and may need len_mult times the input on the way, so the buffer is sized
  // for that and not for the result.
  std::vector<Uint8> work(len * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  if (len) std::memcpy(work.data(), data, len);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (built > 0 && SDL_ConvertAudio(&cvt) < 0) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  const std::size_t bytes = built > 0 ? static_cast<std::size_t>(cvt.len_cvt) : len;
  Pcm pcm;
  // Rounds down to whole stereo frames, so that left and right stay paired: 10 bytes are 5
  // samples, of which 4 are kept.
  pcm.samples.resize(bytes / sizeof(std::int16_t) / kChannels * kChannels);
  std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * sizeof(std::int16_t));
  return pcm;
}

}  // namespace

std::optional<Pcm> loadWav(const std::string& path, std::string* error) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  auto pcm = convert(spec.format, spec.channels, spec.freq, buf, len, error);
  // The result holds its own copy of the samples, so SDL's buffer can go whether or not the
  // conversion worked.
  SDL_FreeWAV(buf);
  return pcm;
}

std::optional<Pcm> loadOgg(const std::string& path, std::string* error) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    if (error) *error = "not a readable Ogg Vorbis file";
    return std::nullopt;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1) {
    ov_clear(&vf);
    if (error) *error = "unsupported Ogg Vorbis stream";
    return std::nullopt;
  }
  // Copied out because info points into the decoder's state, which ov_clear() releases before
  // convert() needs the values.
  const int channels = info->channels;
  const int rate = static_cast<int>(info->rate);
  // Library sounds are short effects and music tracks; a cap keeps a hostile file from
  // exhausting memory (about 12 minutes of stereo at 48 kHz).
  constexpr std::size_t kMaxBytes = 256u << 20;
  std::vector<Uint8> raw;
  char chunk[16384];
  int section = 0;
  for (;;) {
    // Asks for signed 16-bit little endian on every host, which is why the data is labelled
    // AUDIO_S16LSB below. A call may return fewer bytes than the chunk holds.
    const long got = ov_read(&vf, chunk, sizeof chunk, 0 /* little endian */, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      if (got == OV_HOLE) continue;  // a gap in the stream: keep what follows
      ov_clear(&vf);
      if (error) *error = "damaged Ogg Vorbis data";
      return std::nullopt;
    }
    raw.insert(raw.end(), chunk, chunk + got);
    if (raw.size() > kMaxBytes) {
      ov_clear(&vf);
      if (error) *error = "Ogg Vorbis file too long";
      return std::nullopt;
    }
  }
  ov_clear(&vf);
  return convert(AUDIO_S16LSB, channels, rate, raw.data(), raw.size(), error);
}

}  // namespace rt::audio
