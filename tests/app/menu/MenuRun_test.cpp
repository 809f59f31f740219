// The toffil binary, headless, against toffil-server in process: from the title to the main
// screen of a save past its tutorials, then through the header's menu button to the news list,
// and to a support mail typed past its limit, driven by input scripts.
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

TEST_F(MenuRun, ASupportMailPastItsLimitIsRefusedAndNotSent) {
  editSave([](game::StatusManager& sm) {
    pastTutorials(sm);
    sm.checkKiyakuDoui();
  });
  // The menu at 11.5 s, support at 13.5 s, the purchase category at 15.5 s and its notice's OK
  // at 17.5 s; the text area at 19.5 s, 340 characters typed after the prepared 71 at 20.5 s,
  // 確認する at 22 s.
  std::string events = std::string(kToMainScreen) + tapHeader(11500, "headerTop.menuButton") +
                       tapOn(13500, "MenuPop", "mc_dialog.inquiryButton") +
                       tapOn(15500, "InquiryPop", "mc_dialog.listContainer.inquiryBillingButton") +
                       tapOn(17500, "MailSendAlertPop", "mc_dialog.okButton") +
                       tapOn(19500, "MailSendPop", "mc_dialog.inputHitArea") +
                       R"({"atMs": 20500, "type": "text", "text": ")" + std::string(340, 'a') +
                       R"("},)" + tapOn(22000, "MailSendPop", "mc_dialog.sendButton");
  events.back() = ']';
  const fs::path shot = dir / "mail.png";
  ASSERT_EQ(toffil("--frames 720 --input " + script("mail.json", events).string() +
                   " --screenshot " + shot.string()),
            0)
      << log();
  keep(shot, "MenuRun-mail-over");
  EXPECT_EQ(srv->requests("/api/v1/message/inquiry").size(), 0u) << log();
}

}  // namespace
