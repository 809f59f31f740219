#include "runtime/sound/SoundLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <numbers>

#include <vorbis/vorbisenc.h>

#include "runtime/app/Trace.h"
#include "runtime/sound/Sound.h"

namespace {

namespace fs = std::filesystem;

// A minimal PCM WAV: 8-bit mono at 22050 Hz, so loading must convert rate, depth and layout.
void writeWav(const fs::path& path, std::uint32_t frames) {
  std::ofstream f(path, std::ios::binary);
  // WAV fields are little-endian and these helpers copy the integer's memory as it is, so they
  // rely on a little-endian host.
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for the WAVE tag, 24 for the fmt chunk, 8
  // for the data header, then one byte per frame.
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
  // The samples lie 96 steps below and above the midpoint 0x80. The low one comes first, which
  // lets a test check the sign of sample 0.
  for (std::uint32_t i = 0; i < frames; ++i) f.put(static_cast<char>(i % 2 ? 0xE0 : 0x20));
}

// An Ogg Vorbis file of a 440 Hz tone: stereo at 22050 Hz, so loading must resample too.
void writeOgg(const fs::path& path, int frames) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  ASSERT_EQ(vorbis_encode_init_vbr(&vi, 2, 22050, 0.4f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::ofstream f(path, std::ios::binary);
  ogg_page og;
  ogg_packet op;
  // A pageout yields a page once enough packets have gathered, while a flush forces out whatever
  // is left. The flush is needed after the headers and at the end of the stream.
  auto flushPages = [&](bool all) {
    while (all ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      f.write(reinterpret_cast<const char*>(og.header), og.header_len);
      f.write(reinterpret_cast<const char*>(og.body), og.body_len);
    }
  };
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  // Vorbis audio must begin on a fresh page, so the three header packets are flushed before any
  // sound is encoded.
  flushPages(true);
  float** buffer = vorbis_analysis_buffer(&vd, frames);
  for (int i = 0; i < frames; ++i) {
    const float v = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * i / 22050));
    buffer[0][i] = v;
    buffer[1][i] = v;
  }
  vorbis_analysis_wrote(&vd, frames);
  // A write of zero samples marks the end of the stream; without it the encoder would wait for
  // more input and hold back the last block.
  vorbis_analysis_wrote(&vd, 0);
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &op)) {
      ogg_stream_packetin(&os, &op);
      flushPages(false);
    }
  }
  flushPages(true);
  // The info struct goes last because the encoder state set up from it still refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
}

class SoundLibraryTest : public ::testing::Test {
 protected:
  // The process id keeps test runs that go on at the same time out of each other's folder.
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
  // The declared 300 ms is wrong on purpose: 11025 frames at 22050 Hz last 500 ms, and that is the
  // length expected below.
  ASSERT_TRUE(lib.registerFile("se_bell", (dir / "se_bell.wav").string(), 300));
  auto data = lib.find("se_bell");
  EXPECT_NEAR(data->lengthMs(), 500, 0.1);
  auto pcm = data->pcm();
  ASSERT_TRUE(pcm);
  // Half a second comes out as 22050 frames, which means the library's data runs at 44100 Hz.
  EXPECT_NEAR(static_cast<double>(pcm->frames()), 22050, 2);
  // Unsigned 8-bit around 0x80 becomes signed 16-bit: 0x20 is well below zero.
  EXPECT_LT(pcm->samples[0], -10000);
  EXPECT_EQ(pcm->samples[0], pcm->samples[1]);  // mono spread to both sides
  EXPECT_DOUBLE_EQ(rt::Sound::fromLibrary("se_bell")->length(), data->lengthMs());
}

TEST_F(SoundLibraryTest, OggFilesAreDecodedAndResampled) {
  writeOgg(dir / "bgm_main1.ogg", 11025);  // half a second at 22050 Hz
  ASSERT_TRUE(lib.registerFile("bgm_main1", (dir / "bgm_main1.ogg").string(), 9999));
  auto data = lib.find("bgm_main1");
  auto pcm = data->pcm();
  ASSERT_TRUE(pcm);
  EXPECT_NEAR(data->lengthMs(), 500, 2);  // the file's own length wins over the declared one
  // The tone was written at 0.5 of full scale, about 16384. The bounds leave room for what lossy
  // coding and resampling do to the peak.
  const auto peak = *std::max_element(pcm->samples.begin(), pcm->samples.end());
  EXPECT_GT(peak, 10000);  // the tone survives decoding at about half of full scale
  EXPECT_LT(peak, 24000);
}

TEST_F(SoundLibraryTest, UnreadableFilesFallBackToThePlaceholderOfTheDeclaredLength) {
  { std::ofstream(dir / "broken.wav") << "not a wav"; }
  { std::ofstream(dir / "bgm.ogg") << "OggS"; }
  struct Case {
    const char* name;
    fs::path file;
  };
  // Three ways to be unusable: no file at all, content that is no WAV, and an Ogg page marker with
  // nothing behind it.
  const Case cases[] = {
      {"missing", dir / "missing.wav"}, {"broken", dir / "broken.wav"}, {"ogg", dir / "bgm.ogg"}};
  for (const auto& c : cases) {
    rt::TraceCapture trace;
    // Registration succeeds even for these files; the problem shows up as one trace line and a
    // placeholder. The capture is made anew for each case, so the count below belongs to one file.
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
  // A silent placeholder carries no sample data, so callers must expect a null pcm beside a valid
  // length.
  EXPECT_FALSE(lib.find("quiet")->pcm());
  EXPECT_DOUBLE_EQ(lib.find("quiet")->lengthMs(), 30000);
  // The beep is short whatever the length; the rest of the sound is silence.
  auto beep = lib.find("beep")->pcm();
  ASSERT_TRUE(beep);
  EXPECT_LE(beep->lengthMs(), 200);
  EXPECT_DOUBLE_EQ(lib.find("beep")->lengthMs(), 30000);
  // A sound shorter than the beep cuts it: 40 ms of sound gives 40 ms of tone.
  EXPECT_NEAR(lib.find("blip")->pcm()->lengthMs(), 40, 0.1);
  auto peak = *std::max_element(beep->samples.begin(), beep->samples.end());
  EXPECT_GT(peak, 1000);
  EXPECT_EQ(beep->samples.front(), 0);  // starts without a click
}

TEST_F(SoundLibraryTest, PcmEntriesTakeTheirLengthFromTheData) {
  lib.registerPcm("made", rt::audio::makeTone(440, 250));
  // The tolerance of 0.05 ms is about two frames at 44100 Hz, since a length has to be a whole
  // number of frames.
  EXPECT_NEAR(lib.find("made")->lengthMs(), 250, 0.05);
  // The name is taken and the data is empty; the call is refused and the library still holds one
  // entry.
  EXPECT_FALSE(lib.registerPcm("made", rt::audio::Pcm{}));
  EXPECT_EQ(lib.size(), 1u);
}

}  // namespace
