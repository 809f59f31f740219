// The share dialog: the shared text and the picture for each tag, the meal widget, the snapshot,
// the rectangle ad around it, and the title's share button handing text and snapshot to the
// share sheet, which writes the picture as a PNG.
#include "game/pop/SharePop.h"

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/TitleScene.h"
#include "game/clips/MealMC.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MainShori.h"
#include "game/system/MyShare.h"
#include "runtime/display/Bitmap.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/fs/AtomicFile.h"
#include "runtime/render/BitmapData.h"
#include "tests/support/AdEnv.h"
#include "tests/support/ShellEnv.h"
#include "tests/support/TempDir.h"

namespace {

using toffil_test::ShellEnv;

const std::string kApp = "トフィルー　～ぽかぽかカフェ日和だね！～";
const std::string kTags = "#トフィルー #フワン #カフェフワ";

struct ShareEnv : ShellEnv {
  ShareEnv() : ShellEnv(30) {
    buildState();
    main->bitmapDataMaster = std::make_shared<game::BitmapDataMaster>(main.get());
    main->domain = "game.example.jp";
    toffil_test::makeAdManager(*main);
  }
  ~ShareEnv() { rt::ShareSheet::service().reset(); }
  std::shared_ptr<game::SharePop> open(std::int32_t tag, std::int32_t no = 0,
                                       std::int32_t point = 0) {
    auto pop = game::SharePop::create();
    main->addChild(pop);
    pop->_start(tag, no, point);
    return pop;
  }
};

TEST(SharePopTest, EachTagSharesFourLinesAndItsPicture) {
  ShareEnv env;
  struct Case {
    std::int32_t tag, no, point;
    const char* message;
    std::int32_t frame;
    std::int32_t meal;  // the meal shown; 0: the widget hidden
  };
  const Case cases[] = {
      {1, 0, 0, "現在プレイ中！", 4, 0},
      {2, 2, 0, "クッキー完成！", 1, 2},
      {3, 3, 0, "【メニューNo.3】マフィン", 1, 3},
      {2, 0, 0, "現在プレイ中！", 1, 1},
      {3, 109, 0, "現在プレイ中！", 1, 1},
      {4, 0, 0, "クッキングしたよ！", 2, 0},
      {5, 2, 1234, "デリバリーしたよ！【スコア】1234ポイント（難易度：ふつう）", 3, 0},
      {5, 4, 0, "デリバリーしたよ！【スコア】0ポイント（難易度：スペシャル）", 3, 0},
      {5, 0, 50, "現在プレイ中！", 3, 0},
      {5, 5, 50, "現在プレイ中！", 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tag " + std::to_string(c.tag) + ", no " + std::to_string(c.no));
    auto pop = env.open(c.tag, c.no, c.point);
    EXPECT_EQ(pop->shareTextValue(),
              kApp + "\nアプリ→https://game.example.jp/zq-toffil\n" + c.message + "\n" + kTags);
    EXPECT_EQ(pop->picture->currentFrame(), c.frame);
    EXPECT_EQ(pop->meal->isDisp(), c.meal != 0);
    EXPECT_EQ(pop->meal->dispId(), c.meal);
    if (c.meal) {
      // The meal's picture centred on the widget.
      const auto& bmp = pop->meal->bmp;
      ASSERT_TRUE(bmp->bitmapData());
      EXPECT_EQ(bmp->x(), -bmp->bitmapData()->width() / 2.0);
      EXPECT_EQ(bmp->y(), -bmp->bitmapData()->height() / 2.0);
    }
    ASSERT_TRUE(pop->shareBitmapData);
    EXPECT_EQ(pop->shareBitmapData->width(), static_cast<int>(pop->pictureMC->width()));
    EXPECT_EQ(pop->shareBitmapData->height(), static_cast<int>(pop->pictureMC->height()));
    pop->_delete();
    env.main->removeChild(pop.get());
  }
  // A host setting with its own scheme is used as it stands.
  EXPECT_EQ(game::SharePop::appLink("http://127.0.0.1:8123", "zq-toffil"),
            "http://127.0.0.1:8123/zq-toffil");
}

// Review mode, which also keeps the rectangle away, cannot be set on the desktop; the ad
// manager's own tests cover it.
TEST(SharePopTest, TheRectangleReturnsAfterACookingResultBeforeTheCloseCallback) {
  struct Case {
    std::int32_t tag;
    bool shownAtCallback;
  };
  for (const auto& c : {Case{4, true}, Case{1, false}}) {
    SCOPED_TRACE(c.tag);
    ShareEnv env;
    auto& ads = *env.main->adManager;
    ads.showRectan();
    auto pop = env.open(c.tag);
    EXPECT_FALSE(ads.isShownRectan()) << "the dialog takes the rectangle down";
    std::optional<bool> atCallback;
    pop->setCallBackFunction([&] { atCallback = ads.isShownRectan(); });
    env.driver.advanceFrames(6);
    pop->closeCommon();
    env.driver.advanceFrames(6);
    EXPECT_FALSE(pop->isOpen());
    ASSERT_TRUE(atCallback);
    EXPECT_EQ(*atCallback, c.shownAtCallback);
  }
}

TEST(SharePopTest, TheTitlesShareButtonOpensTheDialogAndSharesTextAndSnapshot) {
  ShareEnv env;
  testsupport::TempDir dir;
  auto& sheet = rt::ShareSheet::service();
  int written = 0;
  sheet.imageWriter = [&](const std::vector<std::uint8_t>& png) {
    const std::string file = dir.file("share-" + std::to_string(++written) + ".png");
    rt::fs::writeFileAtomic(file, png);
    return file;
  };
  env.main->mainShori = std::make_shared<game::MainShori>();
  env.main->mainShori->share = std::make_shared<game::MyShare>();
  auto* shori = env.main->mainShori.get();
  std::vector<std::string> life;
  env.main->mainShori->share->suspendGame = [&, shori] {
    life.push_back("suspend");
    shori->deactivate(true);
  };
  env.main->mainShori->share->resumeGame = [&, shori] {
    life.push_back("resume");
    shori->activate(true);
  };

  auto title = game::TitleScene::create();
  title->setName("title");
  env.main->addChild(title);
  title->_start();
  // The first title after start shows the house full-screen ad over it; the player closes it.
  ASSERT_TRUE(env.main->adManager->isShownJishaZengamen());
  env.main->adManager->closeJishaZengamen();
  ASSERT_TRUE(title->find<rt::DisplayObject>("shareButton"));
  env.driver.tapObject("title.shareButton");
  env.driver.advanceFrames(3);
  auto pop = title->sharePop;
  ASSERT_TRUE(pop);
  pop->setName("sharePop");
  env.driver.advanceFrames(6);  // open
  auto saved = pop->get<rt::TextField>("mc_dialog.savedText");
  EXPECT_EQ(saved->text(), "");
  env.driver.tapObject("title.sharePop.mc_dialog.shareButton");
  env.driver.advanceFrames(3);
  ASSERT_EQ(sheet.requests().size(), 1u);
  EXPECT_EQ(sheet.requests().at(0).text, pop->shareTextValue());
  env.driver.advanceMs(100);  // the sheet closes in the next tick
  EXPECT_EQ(life, (std::vector<std::string>{"suspend", "resume"}));
  EXPECT_EQ(env.main->chudanFlg, 0);
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(std::filesystem::exists(dir.file("share-1.png")));
  EXPECT_TRUE(title->sharePop);  // the dialog stays open
  // With no sheet to see, the dialog says where the picture went.
  EXPECT_EQ(saved->text(), "画像を保存しました\r" + dir.file("share-1.png"));

  env.driver.tapObject("title.sharePop.mc_dialog.closeButton");
  env.driver.advanceFrames(10);
  EXPECT_FALSE(title->sharePop);
  EXPECT_FALSE(pop->parent());
  title->_remove();
  title->_delete();
}

}  // namespace
