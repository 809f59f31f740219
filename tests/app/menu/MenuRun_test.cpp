// The toffil binary, headless, against toffil-server in process: from the title to the main
// screen of a save past its tutorials, then through the header's menu button to the news list,
// driven by an input script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/manager/StatusManager.h"
#include "runtime/render/BitmapData.h"
#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;

struct MenuRun : toffil_test::AppRun {
  MenuRun() : AppRun("toffil_menu_", "menu-run-key") {}
};

// Into the main screen (kToMainScreen), then the header's menu button at 11.5 s and the menu's
// news button at 13.5 s.
std::string menuAndNews() {
  return toffil_test::AppRun::tapHeader(11500, "headerTop.menuButton") +
         R"({"atMs": 13500, "type": "tap", "x": 450, "y": 520}])";
}

TEST_F(MenuRun, OpensTheMenuFromTheMainScreenAndTheNewsListFromTheMenu) {
  editSave([](game::StatusManager& sm) {
    pastTutorials(sm);
    sm.checkKiyakuDoui();
  });
  const fs::path shot = dir / "news.png";
  ASSERT_EQ(toffil("--frames 540 --input " +
                   script("in.json", std::string(kToMainScreen) + menuAndNews()).string() +
                   " --screenshot " + shot.string()),
            0)
      << log();
  keep(shot, "MenuRun-news");
  EXPECT_EQ(srv->requests("/api/v1/user/login").size(), 1u);
  EXPECT_EQ(srv->requests("/api/v1/message/list").size(), 1u) << log();
  auto png = loadStage(shot);
  ASSERT_TRUE(png);
}

}  // namespace
