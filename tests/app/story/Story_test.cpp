// The toffil binary, headless, against toffil-server in process: a new player logs in, the cafe
// glides in and the opening story plays; taps on its window read it through and it closes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/render/BitmapData.h"
#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;

struct StoryRun : toffil_test::AppRun {
  StoryRun() : AppRun("toffil_story_", "story-run-key") {}
};

// The login of a new player (the first title's house ad closed at 3 s, Start at 3.5 s, the terms
// agreed at 6 s), then from 36 s a tap on the story's window every 0.6 s: the opening story,
// and once the first customer has been served, the tutorial's story.
std::string storyScript() {
  std::string s = R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                      {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
                      {"atMs": 6000, "type": "tap", "x": 440, "y": 700})";
  for (int i = 0; i < 130; ++i)
    s += ",\n{\"atMs\": " + std::to_string(36000 + 600 * i) +
         R"(, "type": "tap", "x": 320, "y": 1000})";
  return s + "]";
}

// The story's background colour.
constexpr std::uint32_t kStoryBackground = 0xFFFFF1DEu;

TEST_F(StoryRun, ANewPlayerReadsTheOpeningStoryToItsEnd) {
  const fs::path in = dir / "in.json";
  std::ofstream(in) << storyScript();

  // At 35 s the opening story is up.
  const fs::path open = dir / "open.png";
  ASSERT_EQ(toffil("--frames 1060 --input " + in.string() + " --at-frame 1050 --screenshot " +
                   open.string()),
            0);
  keep(open, "StoryRun-open");
  auto a = rt::BitmapData::loadPng(open.string());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->getPixel32(10, 300), kStoryBackground) << log();

  // Read through from a fresh save: at 58 s the story has closed on the cafe and the first
  // customer walks in.
  fs::remove_all(dir / "save");
  const fs::path closed = dir / "closed.png";
  ASSERT_EQ(toffil("--frames 1740 --input " + in.string() + " --screenshot " + closed.string()), 0);
  keep(closed, "StoryRun-closed");
  auto b = rt::BitmapData::loadPng(closed.string());
  ASSERT_TRUE(b);
  EXPECT_NE(b->getPixel32(10, 300), kStoryBackground) << log();

  // Again from a fresh save to 120 s: the tutorial's story read through, the opening tutorial is
  // done and saved, and the screen entered again.
  fs::remove_all(dir / "save");
  const fs::path done = dir / "done.png";
  ASSERT_EQ(toffil("--frames 3600 --input " + in.string() + " --screenshot " + done.string()), 0);
  keep(done, "StoryRun-done");
  withSave([](game::MySqlLite& store) {
    const rt::Value* finished = store.data.get("isFinishedOpTutorial");
    EXPECT_TRUE(finished && finished->toBoolean());
  });
  EXPECT_EQ(srv->requests("/api/v1/user/login").size(), 3u);
}

}  // namespace
