#include "runtime/sound/SoundLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "runtime/app/Trace.h"
#include "runtime/sound/Sound.h"

namespace {

namespace fs = std::filesystem;

// A minimal PCM WAV: 8-bit mono at 22050 Hz, so loading must convert rate, depth and layout.
void writeWav(const fs::path& path, std::uint32_t frames) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + frames);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);      // PCM
  u16(1);      // mono
  u32(22050);  // rate
  u32(22050);  // bytes per second
  u16(1);      // block align
  u16(8);      // bits
  f.write("data", 4);
  u32(frames);
  for (std::uint32_t i = 0; i < frames; ++i) f.put(static_cast<char>(i % 2 ? 0xE0 : 0x20));
}

class SoundLibraryTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("toffil_sound_" + std::to_string(::getpid()));
  rt::SoundLibrary& lib = rt::SoundLibrary::instance();
  void SetUp() override {
    fs::create_directories(dir);
    lib.clear();
    rt::setTraceToStdout(false);
  }
  void TearDown() override {
    fs::remove_all(dir);
    lib.clear();
    rt::setTraceToStdout(true);
  }
};

TEST_F(SoundLibraryTest, WavFileIsConvertedAndItsOwnLengthWins) {
  writeWav(dir / "se_bell.wav", 11025);  // half a second
  ASSERT_TRUE(lib.registerFile("se_bell", (dir / "se_bell.wav").string(), 300));
  auto data = lib.find("se_bell");
  EXPECT_NEAR(data->lengthMs(), 500, 0.1);
  auto pcm = data->pcm();
  ASSERT_TRUE(pcm);
  EXPECT_NEAR(static_cast<double>(pcm->frames()), 22050, 2);
  // Unsigned 8-bit around 0x80 becomes signed 16-bit: 0x20 is well below zero.
  EXPECT_LT(pcm->samples[0], -10000);
  EXPECT_EQ(pcm->samples[0], pcm->samples[1]);  // mono spread to both sides
  EXPECT_DOUBLE_EQ(rt::Sound::fromLibrary("se_bell")->length(), data->lengthMs());
}

TEST_F(SoundLibraryTest, UnreadableFilesFallBackToThePlaceholderOfTheDeclaredLength) {
  { std::ofstream(dir / "broken.wav") << "not a wav"; }
  { std::ofstream(dir / "bgm.ogg") << "OggS"; }
  struct Case {
    const char* name;
    fs::path file;
  };
  const Case cases[] = {
      {"missing", dir / "missing.wav"}, {"broken", dir / "broken.wav"}, {"ogg", dir / "bgm.ogg"}};
  for (const auto& c : cases) {
    rt::TraceCapture trace;
    ASSERT_TRUE(lib.registerFile(c.name, c.file.string(), 1200, rt::SoundPlaceholder::Tone));
    auto data = lib.find(c.name);
    EXPECT_DOUBLE_EQ(data->lengthMs(), 1200) << c.name;
    EXPECT_TRUE(data->pcm()) << c.name;
    ASSERT_EQ(trace.lines().size(), 1u) << c.name;  // once, however often it is asked
    EXPECT_NE(trace.lines()[0].find(c.file.string()), std::string::npos);
  }
}

TEST_F(SoundLibraryTest, PlaceholdersAreSilenceOrAShortTone) {
  lib.registerPlaceholder("quiet", 30000);
  lib.registerPlaceholder("beep", 30000, rt::SoundPlaceholder::Tone);
  lib.registerPlaceholder("blip", 40, rt::SoundPlaceholder::Tone);
  EXPECT_FALSE(lib.find("quiet")->pcm());
  EXPECT_DOUBLE_EQ(lib.find("quiet")->lengthMs(), 30000);
  // The beep is short whatever the length; the rest of the sound is silence.
  auto beep = lib.find("beep")->pcm();
  ASSERT_TRUE(beep);
  EXPECT_LE(beep->lengthMs(), 200);
  EXPECT_DOUBLE_EQ(lib.find("beep")->lengthMs(), 30000);
  EXPECT_NEAR(lib.find("blip")->pcm()->lengthMs(), 40, 0.1);
  auto peak = *std::max_element(beep->samples.begin(), beep->samples.end());
  EXPECT_GT(peak, 1000);
  EXPECT_EQ(beep->samples.front(), 0);  // starts without a click
}

TEST_F(SoundLibraryTest, PcmEntriesTakeTheirLengthFromTheData) {
  lib.registerPcm("made", rt::audio::makeTone(440, 250));
  EXPECT_NEAR(lib.find("made")->lengthMs(), 250, 0.05);
  EXPECT_FALSE(lib.registerPcm("made", rt::audio::Pcm{}));
  EXPECT_EQ(lib.size(), 1u);
}

}  // namespace
