// The house full-screen ad and the house app wall, loading their pages from toffil-server: the
// page addresses, the shows at the title, the 3000 ms time-out, the page test (its words found
// from the title's first character), taps inside a page (only http and https leave the app),
// and the wall's kept page.
#include <filesystem>

#include "game/Appjisha.h"
#include "game/TitleScene.h"
#include "game/Zengamen.h"
#include "game/common/AdAppJisha.h"
#include "game/common/AdZengamen.h"
#include "game/common/HouseAdPage.h"
#include "game/system/Ad/InterAdMC.h"
#include "game/system/Ad/NativeWebViewPackage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/webview/StageWebView.h"
#include "tests/game/system/Ad/AdFixture.h"

namespace {

using adtest::AdFixture;

// The version comes from the game's own constant, so the expected addresses below follow it when
// it changes.
std::string version() { return game::MainShori::vNo; }

// The buttons in these tests answer to the mouse going down, so one MOUSE_DOWN dispatched straight
// at the object stands for a tap; no screen position is involved.
void press(const std::shared_ptr<rt::DisplayObject>& o) {
  o->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN));
}

// Screenshots for people, in the build tree.
void shoot(rt::HeadlessDriver& driver, const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::path(TOFFIL_BINARY_DIR) / "screenshots" / "ads";
  // Made before the capture so that a fresh build tree works too; directories that already exist
  // are left as they are.
  std::filesystem::create_directories(dir);
  driver.capturePng((dir / (name + ".png")).string());
}

TEST(HouseAdPageTest, FailureWordsCountFromTheFirstCharacter) {
  struct Row {
    const char* title;
    bool failed;
  };
  // An empty title counts as a failure, so a page without a title is not taken for a good one. The
  // failure words count at index 0 ("404 Not Found") as well as further in ("エラー: 404" has its
  // word at index 5), while "note" shows that sharing the first letters of "Not Found" is not
  // enough.
  for (const Row& r :
       {Row{"", true}, Row{"404 Not Found", true}, Row{"404", true}, Row{"Not Found", true},
        Row{"ページが見つかりません", true}, Row{"エラー: 404", true}, Row{"トフィルー", false},
        Row{"おすすめアプリ", false}, Row{"note", false}}) {
    EXPECT_EQ(game::HouseAdPage::isFailedTitle(r.title), r.failed) << r.title;
  }
}

TEST(HouseAdPageTest, DisplaySizesFollowTheScreenAndTheWallCapsItsHeight) {
  struct Row {
    double rx, ry;
    bool desktop;
    int w, h, wallH;
  };
  // Off the desktop the 640 x 1120 stage is the minimum and one side grows: 1080 x 2400 keeps the
  // width and gets 640 * 2400 / 1080 = 1422, while 1536 x 2048 keeps the height and gets 1120 *
  // 1536 / 2048 = 840. The desktop row stays at 640 x 1120 although its screen is wide. The wall
  // differs in one row, where 1422 is cut to 1280.
  for (const Row& r :
       {Row{640, 1120, false, 640, 1120, 1120}, Row{1080, 2400, false, 640, 1422, 1280},
        Row{1536, 2048, false, 840, 1120, 1120}, Row{1920, 1080, true, 640, 1120, 1120}}) {
    SCOPED_TRACE(testing::Message() << r.rx << "x" << r.ry);
    std::int32_t w = 0, h = 0;
    game::Zengamen::displaySize(r.rx, r.ry, r.desktop, w, h);
    EXPECT_EQ(w, r.w);
    EXPECT_EQ(h, r.h);
    game::Appjisha::displaySize(r.rx, r.ry, r.desktop, w, h);
    EXPECT_EQ(w, r.w);
    EXPECT_EQ(h, r.wallH);
  }
}

TEST_F(AdFixture, PageAddressesCarryTheAppTheDisplayAndTheVersion) {
  ads->showJishaZengamen();
  const auto& z = *ads->zengamen()->loader();
  EXPECT_EQ(z.adUrl, srv->baseUrl() +
                         "/app_cm/300x250_disp_ver2.php?app_id=225&d_h=1120&d_w=640&v_no=" +
                         version() + "&airVer=0&platform=native");
  // With position 0, rfind is a prefix test: the second address must be the first one plus an xram
  // parameter, whose value is left open.
  EXPECT_EQ(z.adUrl_ram.rfind(z.adUrl + "&xram=", 0), 0u);
  ads->showJishaWall();
  const auto& w = *ads->appjisha()->loader();
  // The wall asks for a page smaller than the display: 640 - 20 = 620 wide and 1120 - 120 = 1000
  // high. The same margins give 1280 - 120 = 1160 for the tall phone below.
  EXPECT_EQ(w.adUrl, srv->baseUrl() + "/prof/index_ver3.php?app_id=225&v_no=" + version() +
                         "&width=620&height=1000&airVer=0&platform=native");
  // A tall phone's wall is capped: 620 wide, 1160 high.
  game::AdAppJisha tall(nullptr, "game.example", 225, "1.0.0", 640, 1280, "ja");
  EXPECT_EQ(tall.adUrl,
            "https://game.example/prof/index_ver3.php?app_id=225&v_no=1.0.0&width=620"
            "&height=1160&airVer=0&platform=native");
}

TEST_F(AdFixture, FullScreenAdShowsItsPageInTheFrameAndClosesWithItsButton) {
  ads->showFooter();
  ads->showJishaZengamen();
  auto z = ads->zengamen();
  ASSERT_TRUE(z);
  EXPECT_EQ(ads->zengamenCnt, 1);
  EXPECT_TRUE(ads->isShownJishaZengamen());
  EXPECT_EQ(z->parent(), main.get());
  EXPECT_FALSE(z->find("mc_adFrame")->visible());  // no close button while loading
  EXPECT_TRUE(z->find("anim_loading")->visible());
  pump();
  ASSERT_EQ(z->stat, game::Zengamen::STAT_SUCCESS);
  EXPECT_TRUE(z->find("mc_adFrame")->visible());
  EXPECT_FALSE(z->find("anim_loading")->visible());
  const auto view = z->loader()->webView()->webView();
  EXPECT_EQ(view->title(), "トフィルー");
  EXPECT_EQ(view->viewPort(), (rt::Rectangle{80, 340, 480, 400}));  // inside the frame
  shoot(driver, "zengamen");
  press(z->find<rt::DisplayObjectContainer>("mc_adFrame")->find("button_close"));
  EXPECT_FALSE(ads->isShownJishaZengamen());
  EXPECT_EQ(z->parent(), nullptr);
  // The page's view has a viewport of its own, so taking the clip off the stage is not enough; a
  // negative y shows that the view was moved above the top edge as well.
  EXPECT_LT(view->viewPort().y, 0);
}

TEST_F(AdFixture, FullScreenAdEndsAfterThreeSecondsWithoutAPageAndIgnoresALatePage) {
  srv->switches().set("/app_cm/300x250_disp_ver2.php", server::Fault::held(), 1);
  ads->showJishaZengamen();
  // The clip is held here because its stat and parent are still read after the time-out has taken
  // it off the stage.
  auto z = ads->zengamen();
  // The two steps pin the limit from both sides: still open at 2999 ms, gone at 3000 ms. The held
  // request keeps the page from answering in between.
  driver.advanceMs(2999);
  EXPECT_TRUE(ads->isShownJishaZengamen());
  driver.advanceMs(1);
  EXPECT_FALSE(ads->isShownJishaZengamen());
  EXPECT_EQ(z->parent(), nullptr);
  // The page is let go only after the ad has ended. It must neither turn stat into success nor put
  // the clip back on the stage.
  srv->switches().releaseHeld();
  rt::net::pumpUntilIdle(3000);
  pump();
  EXPECT_NE(z->stat, game::Zengamen::STAT_SUCCESS);
  EXPECT_EQ(z->parent(), nullptr);
}

TEST_F(AdFixture, FailingPagesCloseTheFullScreenAdWithoutShowingIt) {
  for (const char* title : {"404 Not Found", "Not Found", "ページが見つかりません", ""}) {
    SCOPED_TRACE(title);
    srv->switches().editContent([&](server::Content& c) { c.fullScreenAd.title = title; });
    ads->showJishaZengamen();
    auto z = ads->zengamen();
    pump();
    EXPECT_EQ(z->stat, game::Zengamen::STAT_FAILURE);
    EXPECT_FALSE(ads->isShownJishaZengamen());
    // A failed clip can still be reached through the manager, but it is parked at x -3000 and
    // reported as not shown. The close ends the round, so that the next title begins with a new
    // show.
    EXPECT_EQ(z->x(), -3000);
    ads->closeJishaZengamen();
  }
  // A page the server does not have is an error event.
  srv->switches().set("/app_cm/300x250_disp_ver2.php", server::Fault::httpStatus(404), 1);
  ads->showJishaZengamen();
  pump();
  EXPECT_EQ(ads->zengamen()->stat, game::Zengamen::STAT_FAILURE);
}

TEST_F(AdFixture, TapsInsideAPageOpenOnlyWebAddressesOutsideTheApp) {
  ads->showJishaZengamen();
  auto view = ads->zengamen()->loader()->webView()->webView();
  // Before the page has completed a move stays inside the view.
  EXPECT_TRUE(driver.openedUrls().empty());
  pump();
  ASSERT_EQ(ads->zengamen()->stat, game::Zengamen::STAT_SUCCESS);
  // Remembered because a tap must not replace the page inside the ad: the https target lands in
  // openedUrls while the view stays at this address.
  const std::string shown = view->location();
  view->navigate("https://127.0.0.1/app_cm/jump");
  pump();
  EXPECT_EQ(driver.openedUrls(), (std::vector<std::string>{"https://127.0.0.1/app_cm/jump"}));
  EXPECT_EQ(view->location(), shown);
  for (const char* target :
       {"file:///etc/passwd", "javascript:alert(1)", "zq-toffil://open", "intent://x#Intent;end"}) {
    SCOPED_TRACE(target);
    view->navigate(target);
    pump();
    // The list still holds the one https address from above, so a size of 1 means that this target
    // was not handed out.
    EXPECT_EQ(driver.openedUrls().size(), 1u);
    EXPECT_EQ(view->location(), shown);
  }
  // One trace line for each of the four refused targets; the https jump adds none.
  EXPECT_EQ(traced("locationChanging() @ http/https 以外の遷移先は開きません。"), 4);
}

TEST_F(AdFixture, FullScreenAdAtTheFirstTitleAfterStartAndAfterEachRebootOnly) {
  // Plays one visit to the title and tells whether the ad came up. The flag is read before
  // closeAllAdsAndJisha, which would clear it, and closing here means that a true on the next
  // visit comes from a new show and not from an ad left open.
  auto title = [&] {
    auto t = game::TitleScene::create();
    main->addChild(t);
    t->_start();
    const bool shown = ads->isShownJishaZengamen();
    ads->closeAllAdsAndJisha();
    t->_remove();
    main->removeChild(t.get());
    return shown;
  };
  EXPECT_TRUE(title());
  EXPECT_FALSE(title());
  EXPECT_FALSE(ads->getHouchiOn());  // the title switches the idle detector off
  main->mainShori->reboot(main.get());
  // A show raises zengamenCnt to 1. The reboot puts it back to 0, and the next title shows the ad
  // again.
  EXPECT_EQ(ads->zengamenCnt, 0);
  EXPECT_TRUE(title());
  EXPECT_FALSE(title());
}

TEST_F(AdFixture, StillInterstitialAndVideoCloseTheHouseAds) {
  start();
  ads->showJishaZengamen();
  ASSERT_TRUE(ads->isShownInterAdMC() == false && ads->isShownJishaZengamen());
  ads->showInterAdMC("Any");
  EXPECT_FALSE(ads->isShownJishaZengamen());
  // The manager has let go of the clip, not merely hidden it.
  EXPECT_EQ(ads->zengamen(), nullptr);
  shoot(driver, "inter_ad");
  ads->closeInterAdMC();
  ads->showJishaWall();
  ads->playInterstitial("SceneChange", nullptr);
  EXPECT_FALSE(ads->isShownJishaWall());
  toffil_test::tapVideoButton(*ads, "closeButton");
}

TEST_F(AdFixture, WallKeepsItsPageBetweenShowsAndReloadsAfterADrop) {
  ads->showFooter();
  ads->showJishaWall();
  auto w = ads->appjisha();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->find("button_close")->visible());  // closable while loading
  EXPECT_TRUE(w->find("anim_loading")->visible());
  pump();
  ASSERT_EQ(w->stat, game::Appjisha::STAT_SUCCESS);
  EXPECT_FALSE(w->find("anim_loading")->visible());
  const auto view = w->loader()->webView()->webView();
  EXPECT_EQ(view->title(), "アプリ一覧");
  EXPECT_EQ(view->viewPort().y, 100);
  shoot(driver, "appjisha");
  // Counts the requests for the wall's page by path alone, so the query does not matter; a true
  // comparison adds 1. This number tells a kept page from a reloaded one, which look the same on
  // the screen.
  auto pages = [&] {
    int n = 0;
    for (const auto& r : srv->requests()) n += r.path == "/prof/index_ver3.php";
    return n;
  };
  EXPECT_EQ(pages(), 1);
  // Its own close button parks it and keeps the page.
  press(w->find("button_close"));
  EXPECT_FALSE(ads->isShownJishaWall());
  EXPECT_EQ(w->x(), -3000);
  EXPECT_EQ(w->parent(), main.get());
  EXPECT_LT(view->viewPort().y, 0);
  ads->showJishaWall();
  // The same clip comes back and its view returns to y 100. The count stays at 1 even after the
  // pump, so the show used the page already loaded.
  EXPECT_EQ(ads->appjisha(), w);
  EXPECT_TRUE(ads->isShownJishaWall());
  EXPECT_EQ(view->viewPort().y, 100);
  pump();
  EXPECT_EQ(pages(), 1);
  // The manager's close drops it; the next show loads the page again.
  ads->closeJishaWall();
  EXPECT_EQ(w->parent(), nullptr);
  ads->showJishaWall();
  pump();
  EXPECT_EQ(pages(), 2);
}

TEST_F(AdFixture, FailedWallPageLeavesTheWallOpenWithoutAPageUntilClosed) {
  srv->switches().editContent([](server::Content& c) { c.appWall.title = "404 Not Found"; });
  ads->showJishaWall();
  auto w = ads->appjisha();
  pump();
  EXPECT_EQ(w->stat, game::Appjisha::STAT_FAILURE);
  EXPECT_TRUE(ads->isShownJishaWall());
  // Unlike the full-screen ad, a wall whose page failed is not parked: x stays 0 and the loading
  // animation goes on, with only the view kept above the screen. The close button is still the way
  // out.
  EXPECT_EQ(w->x(), 0);
  EXPECT_TRUE(w->find("anim_loading")->visible());
  EXPECT_LT(w->loader()->webView()->webView()->viewPort().y, 0);
  // Opened again with the same clip, the page is asked for anew.
  press(w->find("button_close"));
  srv->switches().editContent([](server::Content& c) { c.appWall.title = "アプリ一覧"; });
  ads->showJishaWall();
  pump();
  // This is the same clip that failed before, so a parked wall reuses its page only after a good
  // load; after a failure the next show loads again.
  EXPECT_EQ(w->stat, game::Appjisha::STAT_SUCCESS);
}

}  // namespace
