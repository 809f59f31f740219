// The toffil binary, headless, against toffil-server in process: it starts at the title, asks
// for the terms, logs in and reaches the main screen, driven by an input script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/render/BitmapData.h"
#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;

struct LoginRun : toffil_test::AppRun {
  LoginRun() : AppRun("toffil_login_", "login-run-key") {}
};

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
  keep(terms, "LoginRun-terms");
  auto a = rt::BitmapData::loadPng(terms.string());
  ASSERT_TRUE(a);
  EXPECT_NE(a->getPixel32(10, 1000), 0xFFFFE9C7u) << "no dialog dims the title";
  EXPECT_EQ(srv->requests("/api/v1/user/login").size(), 0u);

  // A fresh save folder: the whole way to the main screen.
  fs::remove_all(dir / "save");
  const fs::path main = dir / "main.png";
  ASSERT_EQ(toffil("--frames 660 --input " + script.string() + " --screenshot " + main.string()),
            0);
  keep(main, "LoginRun-main");
  EXPECT_EQ(srv->requests("/api_v1/app_launch.php").size(), 1u);
  EXPECT_EQ(srv->requests("/api/v1/user/login").size(), 1u);
  auto b = rt::BitmapData::loadPng(main.string());
  ASSERT_TRUE(b);
  // The title's background is gone.
  EXPECT_NE(b->getPixel32(10, 1000), 0xFFFFE9C7u);
  EXPECT_NE(log().find("MainScene"), std::string::npos) << log();
}

// Past the opening tutorial and the terms: close the first title's house ad at 3 s, Start at
// 3.5 s, Back on the main screen at 9 s, the quit confirmation's OK at 10 s.
constexpr const char* kQuitScript = R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                                        {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
                                        {"atMs": 9000, "type": "key", "keyCode": 27},
                                        {"atMs": 10000, "type": "tap", "x": 440, "y": 640}])";

TEST_F(LoginRun, FromASavedGameTheMainScreenQuitsOnBackAndSavesFirst) {
  withSave([](game::MySqlLite& store) {
    store.data.set("kiyakuDoui", rt::Value(1));
    store.data.set("loadOK", rt::Value(1));
    store.data.set("isFinishedOpTutorial", rt::Value(true));
    store.data.set("isFinishedCookingTutorial", rt::Value(true));
    ASSERT_TRUE(store.flush());
  });
  const fs::path script = dir / "quit.json";
  std::ofstream(script) << kQuitScript;
  // The frame limit is far past the quit: a picture at its end means the run never quit.
  const fs::path late = dir / "late.png";
  EXPECT_EQ(toffil("--frames 900 --at-frame 890 --input " + script.string() + " --screenshot " +
                   late.string()),
            0);
  EXPECT_FALSE(fs::exists(late)) << "the run went on to its frame limit";
  EXPECT_NE(log().find("MainScene"), std::string::npos) << log();
  EXPECT_EQ(srv->requests("/api/v1/user/login").size(), 1u);
  // The main screen saved the state before the application ended.
  withSave([](game::MySqlLite& store) {
    const rt::Value* review = store.data.get("isFinishedReview");
    EXPECT_TRUE(review && !review->isNullish());
    EXPECT_TRUE(store.data.get("money"));
  });
}

}  // namespace
