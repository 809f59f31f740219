#pragma once
// Shared by the asset library tests: the fixture library and a frame driver on a virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/assets/Library.h"
#include "runtime/display/FrameStep.h"
#include "runtime/display/Stage.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/RunLoop.h"

namespace assets_test {

inline std::string fixtureDir() {
  return std::string(TOFFIL_SOURCE_DIR) + "/tests/fixtures/library";
}

// A run loop at 30 fps with the display's frame step and a stage.
struct Frames {
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock, 30};
  std::shared_ptr<rt::Stage> stage;
  Frames() {
    rt::FrameStep::instance().install(loop);
    stage = rt::make<rt::Stage>();
    loop.tick();
  }
  void advance(int n = 1) {
    for (int i = 0; i < n; ++i) {
      const auto before = loop.frameCount();
      while (loop.frameCount() == before) {
        clock->advanceTo(std::max(loop.nextWakeMs(), clock->elapsedMs()));
        loop.tick();
        if (loop.frameCount() == before) clock->advanceBy(1);
      }
    }
  }
};

// The fixture library loaded into its own instance, its sounds into their own registry.
struct LibraryTest : ::testing::Test {
  Frames frames;
  rt::SoundLibrary sounds;
  rt::Library lib;
  void SetUp() override {
    lib.setDirectory(fixtureDir());
    lib.setSoundLibrary(&sounds);
    lib.load();
  }
};

}  // namespace assets_test
