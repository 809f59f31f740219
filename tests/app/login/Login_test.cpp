// The toffil binary, headless, against toffil-server in process: it starts at the title, asks
// for the terms, logs in and reaches the main screen, driven by an input script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "runtime/render/BitmapData.h"
#include "tests/app/login/AppRun.h"

namespace {

namespace fs = std::filesystem;
using apprun::LoginRun;

// The house full-screen ad of the first title closed at 3 s, Start at 3.5 s, the prompt's agree
// button at 6 s.
constexpr const char* kScript = R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                                    {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
                                    {"atMs": 6000, "type": "tap", "x": 440, "y": 700}])";

TEST_F(LoginRun, StartsAtTheTitleAgreesToTheTermsLogsInAndReachesTheMainScreen) {
  const fs::path script = dir / "in.json";
  std::ofstream(script) << kScript;

  // The prompt, before the agreement.
  const fs::path terms = dir / "terms.png";
  ASSERT_EQ(toffil("--frames 180 --input " + script.string() + " --at-frame 170 --screenshot " +
                   terms.string()),
            0);
  keep(terms, "terms");
  auto a = rt::BitmapData::loadPng(terms.string());
  ASSERT_TRUE(a);
  EXPECT_NE(a->getPixel32(10, 1000), 0xFFFFE9C7u) << "no dialog dims the title";
  EXPECT_EQ(srv->requests("/api/v1/user/login").size(), 0u);

  // A fresh save folder: the whole way to the main screen.
  fs::remove_all(dir / "save");
  const fs::path main = dir / "main.png";
  ASSERT_EQ(toffil("--frames 660 --input " + script.string() + " --screenshot " + main.string()),
            0);
  keep(main, "main");
  EXPECT_EQ(srv->requests("/api_v1/app_launch.php").size(), 1u);
  EXPECT_EQ(srv->requests("/api/v1/user/login").size(), 1u);
  auto b = rt::BitmapData::loadPng(main.string());
  ASSERT_TRUE(b);
  // The title's background is gone.
  EXPECT_NE(b->getPixel32(10, 1000), 0xFFFFE9C7u);
  EXPECT_NE(log().find("MainScene"), std::string::npos) << log();
}

}  // namespace
