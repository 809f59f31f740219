#pragma once
// The shipped clip declarations (templates, effects, timeline clips) loaded into a library of
// the test's own, with the effect classes bound, and a headless driver to play them on.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/lib/TapEffect/registerEffectClips.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/stage/HeadlessDriver.h"

namespace clips_test {

inline std::string shippedLibraryFile(const std::string& name) {
  std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/library/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::pair<std::string, std::string>> shippedClipSources() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* f : {"effects.json", "mainclips.json", "templates.json"})
    files.emplace_back(f, shippedLibraryFile(f));
  return files;
}

// What a clip is doing, for tables of expected states.
struct ClipState {
  int frame = 1;
  bool playing = false;
  bool visible = true;
  bool operator==(const ClipState&) const = default;
};

inline ClipState stateOf(const rt::MovieClip& c) {
  return {c.currentFrame(), c.isPlaying(), c.visible()};
}

inline std::ostream& operator<<(std::ostream& o, const ClipState& s) {
  return o << "{frame " << s.frame << (s.playing ? ", playing" : ", stopped")
           << (s.visible ? ", shown}" : ", hidden}");
}

struct ClipLibraryTest : ::testing::Test {
  void SetUp() override {
    rt::setTraceToStdout(false);
    lib.setSoundLibrary(&sounds);
    auto files = shippedClipSources();
    files.insert(files.end(), extraSources.begin(), extraSources.end());
    lib.loadSources(files);
    game::registerEffectClips(lib);
  }
  void TearDown() override { rt::setTraceToStdout(true); }

  // Frames of the run loop, each with an optional owner's call after it.
  void frames(int n) { driver.advanceFrames(n); }

  std::vector<std::pair<std::string, std::string>> extraSources;
  rt::HeadlessDriver driver;
  rt::SoundLibrary sounds;
  rt::Library lib;
};

}  // namespace clips_test
