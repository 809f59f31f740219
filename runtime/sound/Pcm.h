#pragma once
// Sample data in the one format the software mixer works in: signed 16-bit,
// interleaved stereo, 44100 frames a second. Files are converted on load.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt::audio {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

struct Pcm {
  std::vector<std::int16_t> samples;  // left, right, left, right, ...
  std::size_t frames() const { return samples.size() / kChannels; }
  double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / kRate; }
};

// Frames covering ms milliseconds (rounded to the nearest frame).
std::int64_t framesForMs(double ms);

// A short sine beep (attack and decay) of at most maxMs; silent beyond it.
Pcm makeTone(double hz, double maxMs, double amplitude = 0.25);

// Reads a WAV file and converts it to the mixing format; nullopt (with the reason in
// *error) when the file is missing or cannot be read.
std::optional<Pcm> loadWav(const std::string& path, std::string* error = nullptr);
// The same for an Ogg Vorbis file.
std::optional<Pcm> loadOgg(const std::string& path, std::string* error = nullptr);

}  // namespace rt::audio
