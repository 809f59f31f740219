// The title scene over the shipped library and data files, logging in to toffil-server in
// process: the terms gate, the update notices, the jewel reconciliation, the failures and the
// quit confirmation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/TitleScene.h"
#include "game/lib/Debug/BalanceDebugger.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/manager/StatusManager.h"
#include "game/pop/RegalAgreePop.h"
#include "game/pop/RegalPop.h"
#include "game/pop/TestTitleParmPop.h"
#include "game/pop/UpdateOptionalPop.h"
#include "game/pop/UpdateRequiredPop.h"
#include "game/pop/account/HikitugiDataSaveCompletePop.h"
#include "game/pop/account/HikitugiIdPwConfirmPop.h"
#include "game/pop/account/HikitugiIdPwCopyCompletePop.h"
#include "game/pop/account/HikitugiLoadCompletePop.h"
#include "game/pop/account/HikitugiLoadFailedPop.h"
#include "game/pop/account/HikitugiLoadIdPwInputPop.h"
#include "game/pop/account/HikitugiPop.h"
#include "game/pop/account/HikitugiPublishPop.h"
#include "game/pop/account/HikitugiPwInputPop.h"
#include "game/pop/account/HikitugiPwUpdateConfirmPop.h"
#include "game/pop/common/DialogPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/pop/common/MaintenanceErrorPop.h"
#include "game/pop/common/NetworkErrorGotoTitlePop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "game/system/SceneController.h"
#include "runtime/app/Clipboard.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/stage/HeadlessDriver.h"
#include "server/Server.h"
#include "server/Storage.h"
#include "tests/support/GameEnv.h"
#include "tests/support/ShellEnv.h"

namespace {

// Both sides use this key: SetUp gives it to the server's Config and to main->apiKey, and a test
// that starts a second server must set it again.
constexpr const char* kApiKey = "title-test-key";
// The tests use this path both to plant a fault on the login and to count the login requests the
// server received, so the two must stay the same string.
constexpr const char* kLogin = "/api/v1/user/login";

// A text as a text field holds it (line breaks as carriage returns).
std::string field(std::string s) {
  // The argument is taken by value, so the caller's text stays as it was. Each break is swapped
  // one for one: "a\nb" becomes "a\rb" and the length does not change.
  for (auto& c : s)
    if (c == '\n') c = '\r';
  return s;
}

// At 20 frames a second one frame is 50 ms, so frames(20) stands for about a second of the game.
// SetUp gives main->fps the same figure; change both together, and then look again at the frame
// counts in the tests.
rt::HeadlessDriver::Options driverOptions() {
  rt::HeadlessDriver::Options o;
  o.fps = 20;
  o.httpWaitMs = 2000;
  return o;
}

// GoogleTest builds a new fixture for each test, so the server, the store, the driver and the
// scenes start afresh. The tests work on the game from both ends: they plant faults and content in
// srv, drive frames and taps through driver, and then read the scene, the state and the store.
class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::setTraceToStdout(false);
    // The application object is shared by the whole process. It is reset here and in TearDown, so
    // that an exit requested in one test is not still set in the next.
    rt::NativeApplication::nativeApplication().reset();
    toffil_test::loadShippedLibrary();
    server::Config config;
    config.apiKey = kApiKey;
    srv = std::make_unique<server::Server>(config);
    // The server has to run before main is set up, because its base URL is read from it further
    // down.
    srv->start();

    main = driver.boot<game::Main>(game::Main::Settings::holderOnly());
    main->fps = 20;
    // The game and the fixture share this one store, so a test can plant a key before the title
    // starts and read what the game wrote without any saving step between.
    main->so = store;
    main->myClickManager = std::make_shared<game::MyClickManager>(-0.3);
    main->mcInBmpDisposer = std::make_shared<game::McInBmpDisposer>();
    main->dataTables = std::make_shared<game::Tables>();
    // The data tables are fed from the files in the source tree. They are read as binary so the
    // bytes arrive unchanged on every platform, and a file that cannot be opened is fed as an
    // empty text under its name.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& name : game::Tables::DATA_FILE_NAMES) {
      std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/textfile/" + name,
                       std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      files.emplace_back(name, ss.str());
    }
    main->dataTables->feed(files);
    // Both addresses point at the in-process server, so requests under /api_v1 and under /api/v1
    // end up in the same request log.
    main->domain = main->apiServer = srv->baseUrl();
    main->apiKey = kApiKey;
    main->serverAccess = std::make_shared<game::MyServerAccessManager>(false);
    main->pro = std::make_shared<game::Pro>(main.get());
    sc = std::make_shared<game::SceneController>(
        main.get(), [](const std::string&, const std::string&) { return false; });
    main->sceneController = sc;
    sc->registScence({"TitleScene", [] { return game::TitleScene::create(); }});
    // The scene factory keeps a plain pointer to the fixture's list. That holds because TearDown
    // lets go of the controller, and with it the factory, before the members are destroyed.
    auto* log = &calls;
    // The main screen is a RecordingScene registered under the real scene's name. Reaching it is
    // enough for atMain(), and none of the real main screen's set-up is needed.
    sc->registScence(
        {"MainScene", [log] { return rt::make<toffil_test::RecordingScene>("MainScene", log); }});
  }

  // The order matters. Held replies are released first, so that the pump can run the transfers to
  // their end instead of waiting out its limit; then the scenes go, and the server stops last.
  void TearDown() override {
    srv->switches().releaseHeld();
    rt::net::pumpUntilIdle(3000);
    // main and the fixture each hold the controller, so both have to let go before it can be
    // destroyed.
    main->sceneController.reset();
    sc.reset();
    srv->stop();
    rt::NativeApplication::nativeApplication().reset();
  }

  // Asks the controller for the title, runs frames until it is the start scene and keeps it in
  // title. The reference returned lasts as long as something holds that scene, so a later
  // startTitle() may end the life of the one before it.
  game::TitleScene& startTitle() {
    sc->toScene("TitleScene");
    until([&] { return sc->getStartClass() == "TitleScene"; });
    title = std::dynamic_pointer_cast<game::TitleScene>(sc->getStartScene());
    // GoogleTest's ASSERT macros need a function returning void, so a title that never came is
    // reported by an exception. The result of the wait above is not looked at; this check covers
    // it.
    if (!title) throw std::logic_error("the title did not start");
    return *title;
  }

  // Frames until pred holds (false past the limit).
  bool until(const std::function<bool()>& pred, int limit = 400) {
    // The condition is tested before each frame, so one that already holds costs no frame. With
    // the default limit a miss runs 401 frames, about 20 seconds of game time, and the state after
    // the last of them is not tested again.
    for (int n = 0; n <= limit; ++n) {
      if (pred()) return true;
      driver.advanceFrames(1);
    }
    return false;
  }
  void frames(int n) { driver.advanceFrames(n); }
  // Past a dialog's open animation, so its body takes taps.
  void opened() { frames(8); }

  // Taps the middle of the target's bounds on the stage. The tap is sent to a position and not to
  // the object, so a dialog lying on top or a disabled button shows its effect, unlike in tests
  // that set buttonFlg. A null target fails the test but leaves only this helper; the test itself
  // runs on.
  void tap(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_TRUE(target);
    auto b = target->getBounds(main->stage());
    driver.tap(b.x + b.width / 2, b.y + b.height / 2);
    driver.advanceMs(2);
    frames(1);
  }

  bool atMain() const { return sc->getStartClass() == "MainScene"; }
  game::StatusManager& sm() { return *main->pro->statusManager; }
  // Agrees to the terms beforehand, so the start button logs in at once.
  void agreed() {
    // Both places are written because some tests call this before startTitle() and others after
    // it: the store for what is read later, and the status manager for the state already in
    // memory.
    store->data.set("kiyakuDoui", rt::Value(1));
    sm().kiyakuDoui = 1;
  }
  // Presses start and lets the login run until the scene has answered.
  void pressStartAndLogIn() {
    // Sets the scene's start bit in place of a tap, so neither hit testing nor an animation has a
    // part in it. The single frame lets the scene read the bit and begin its calls; without it the
    // wait below could find nothing running and end at once.
    title->buttonFlg |= 1;
    frames(1);
    // Both calls are watched, since a start makes an app_launch request as well as the login. A
    // wait that runs out is not reported here, so the callers check the outcome themselves.
    until([&] {
      return !main->serverAccess->isRunning("login") &&
             !main->serverAccess->isRunning("app_launch");
    });
    frames(2);
  }
  // Counted at the server, so a zero shows that no login request arrived and not merely that the
  // scene shows none.
  std::size_t logins() const { return srv->requests(kLogin).size(); }

  void shot(const std::string& name) {
    // Pictures are taken only when TOFFIL_SHOTS_DIR is set and not empty, so an ordinary run
    // writes no files. With the variable set to /tmp/s, shot("terms") writes
    // /tmp/s/Title-terms.png.
    const char* dir = std::getenv("TOFFIL_SHOTS_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    driver.capturePng(std::string(dir) + "/Title-" + name + ".png");
  }

  // Declared first and so destroyed last: main and the scenes that it booted are gone before the
  // driver is.
  rt::HeadlessDriver driver{driverOptions()};
  std::unique_ptr<server::Server> srv;
  // The save folder in use. TransferTest::device() puts another store here and in main->so
  // together; the two must stay the same object, or the tests would read a folder the game does
  // not write to.
  std::shared_ptr<toffil_test::MemoryStore> store = std::make_shared<toffil_test::MemoryStore>();
  std::shared_ptr<game::Main> main;
  std::shared_ptr<game::SceneController> sc;
  // This is an owning pointer, so it keeps a title alive after the controller has moved on. Tests
  // that leave the title and care about its release reset it.
  std::shared_ptr<game::TitleScene> title;
  std::vector<std::string> calls;
};

TEST_F(TitleTest, ShowsTheVersionAndTheUserIdOnceTheServerAssignedOne) {
  startTitle();
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test: "Ver:1" gives 0, while "xVer:1" gives npos.
  EXPECT_EQ(title->versionText->text().rfind("Ver:", 0), 0u);
  EXPECT_EQ(title->userIdText->text(), "");
  agreed();
  pressStartAndLogIn();
  ASSERT_TRUE(main->serverAccess->userId());
  EXPECT_TRUE(until([&] { return atMain(); }));
}

TEST_F(TitleTest, AStoredStackTraceIsReportedOnceAndRemoved) {
  // The stack trace is sent only while the server's content asks for debug data, so the switch is
  // set before the login that delivers the content.
  srv->switches().editContent([](server::Content& c) { c.sendDebug = 1; });
  store->data.set("stack_trace", rt::Value("at frame 12"));
  agreed();
  startTitle();
  pressStartAndLogIn();
  ASSERT_TRUE(until([&] { return atMain(); }));
  // The report is a request of its own, which may still be on its way when the main screen is up.
  // It is pumped through before the server's log is read.
  rt::net::pumpUntilIdle(3000);
  const auto reports = srv->requests("/api_v1/send_debug_data.php");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE((reports[0].body + reports[0].rawQuery).find("StackTrace"), std::string::npos)
      << reports[0].rawQuery << " " << reports[0].body;
  EXPECT_NE(reports[0].body.find("at frame 12"), std::string::npos);
  // A key that is gone and a key holding null both count as removed.
  const rt::Value* left = store->data.get("stack_trace");
  EXPECT_TRUE(!left || left->isNullish());
}

TEST_F(TitleTest, FirstStartAsksForTheTermsClosingStaysAndAgreeingLogsInToTheMainScreen) {
  startTitle();
  frames(10);
  // The first prompt is opened with a real tap on the start button; the second one below sets the
  // button's flag instead. Both have to lead to the same prompt.
  tap(title->get<rt::DisplayObject>("startButton"));
  ASSERT_TRUE(title->regalAgreePop);
  opened();
  shot("terms");
  EXPECT_EQ(logins(), 0u);

  // Closing leaves the game at the title; the start button asks again.
  title->regalAgreePop->buttonFlg |= 1;
  // Fifteen frames are 0.75 s, time for the closing animation to end and for the scene to clear
  // its pointer to the dialog.
  frames(15);
  EXPECT_FALSE(title->regalAgreePop);
  EXPECT_EQ(logins(), 0u);
  title->buttonFlg |= 1;
  frames(1);
  ASSERT_TRUE(title->regalAgreePop);
  opened();

  tap(title->regalAgreePop->get<rt::DisplayObject>("mc_dialog.okButton"));
  // The agreement is in the store before any reply.
  EXPECT_EQ(store->data.get("kiyakuDoui")->toInt32(), 1);
  ASSERT_TRUE(until([&] { return atMain(); }));
  EXPECT_EQ(logins(), 1u);
  // These three fields are what the login hands on to the main screen.
  // ALateReplyToATitleAlreadyLeftDoesNothing relies on the first of them staying 0 when no login
  // was acted on.
  EXPECT_EQ(main->pro->titleSceneToMainScene, 1);
  EXPECT_EQ(main->pro->listOpenNo, 0);
  EXPECT_TRUE(main->pro->loginAt.has_value());
}

TEST_F(TitleTest, TheTermsPromptShowsTheLegalTextsOnTheTermsTab) {
  startTitle();
  title->buttonFlg |= 1;
  frames(1);
  ASSERT_TRUE(title->regalAgreePop);
  opened();
  tap(title->regalAgreePop->get<rt::DisplayObject>("mc_dialog.legalButton"));
  auto legal = title->regalPop;
  ASSERT_TRUE(legal);
  EXPECT_EQ(legal->selectedTab, 1);
  // Children with a higher index are drawn above the others, so the legal texts have to come after
  // the prompt to cover it.
  EXPECT_GT(title->getChildIndex(legal.get()), title->getChildIndex(title->regalAgreePop.get()));
  opened();
  shot("legal");
  tap(legal->tabHitArea[2]);
  EXPECT_EQ(legal->selectedTab, 2);
  EXPECT_EQ(legal->buttonNo, 0);
  tap(legal->get<rt::DisplayObject>("mc_dialog.closeButton"));
  frames(14);
  EXPECT_FALSE(title->regalPop);
  EXPECT_TRUE(title->regalAgreePop) << "the prompt stays";
  EXPECT_EQ(logins(), 0u);
}

TEST_F(TitleTest, TheAdTestButtonOnlyInDebugBuildsBringsVideoAdsBackOnce) {
  // SetUp leaves main without an ad manager, so this test brings its own, before the first title
  // starts.
  main->adManager = std::make_shared<game::AdManager>("ja");
  // The house full-screen ad has had its show.
  main->adManager->zengamenCnt = 1;
  startTitle();
  EXPECT_FALSE(title->get<rt::DisplayObject>("cmButton")->visible());
  // The button was hidden when this title started. The test therefore goes to the main screen and
  // back, so that a new title is built with DEBUG_MODE on.
  main->DEBUG_MODE = true;
  main->adManager->enableVideoAdSkipMode();
  sc->toScene("MainScene");
  ASSERT_TRUE(until([&] { return atMain(); }));
  title.reset();
  startTitle();
  auto cm = title->get<rt::DisplayObjectContainer>("cmButton");
  ASSERT_TRUE(cm->visible());
  frames(10);
  shot("debug");
  tap(cm);
  EXPECT_FALSE(main->adManager->isVideoAdSkipMode());
  // After one tap the button is dimmed to half and takes no more input, which is what makes it
  // work once.
  EXPECT_DOUBLE_EQ(cm->alpha(), 0.5);
  EXPECT_FALSE(cm->mouseEnabled());
  main->adManager.reset();
}

TEST_F(TitleTest, TheAgreementIsKeptWhenTheLoginFails) {
  srv->switches().set(kLogin, server::Fault::httpStatus(500, ""));
  startTitle();
  title->buttonFlg |= 1;
  frames(1);
  opened();
  // On this prompt bit 2 agrees, while bit 1 closes it without agreeing.
  title->regalAgreePop->buttonFlg |= 2;
  frames(1);
  // The failure reaches the scene some frames after the agreement, so the test waits for the
  // dialog and not for a fixed number of frames.
  until([&] { return title->networkErrorPop != nullptr; });
  ASSERT_TRUE(title->networkErrorPop);
  EXPECT_EQ(store->data.get("kiyakuDoui")->toInt32(), 1);
  EXPECT_EQ(sm().kiyakuDoui, 1);
  EXPECT_FALSE(atMain());
}

TEST_F(TitleTest, RequiredUpdateStopsBeforeTheLoginTimeAndTheButtonKeepsTheNotice) {
  srv->switches().editContent([](server::Content& c) { c.update = "required"; });
  agreed();
  startTitle();
  pressStartAndLogIn();
  ASSERT_TRUE(title->updateRequiredPop);
  opened();
  shot("update-required");
  EXPECT_EQ(title->updateRequiredPop->okText->text(), "Google Playへ");
  // No login time means that the handling of the reply stopped at the notice. The optional update
  // below is the opposite case: there the time is set although the notice is up.
  EXPECT_FALSE(main->pro->loginAt.has_value());
  title->updateRequiredPop->buttonFlg |= 1;
  // Other notices in these tests are gone after 12 to 15 frames, so one that is still open after
  // 20 did not react to the button by closing.
  frames(20);
  ASSERT_TRUE(title->updateRequiredPop);
  EXPECT_TRUE(title->updateRequiredPop->isOpen());
  EXPECT_EQ(driver.openedUrls().size(), 1u);
  EXPECT_NE(driver.openedUrls().back().find("/api_v1/review.php?app_id=225"), std::string::npos);
  EXPECT_FALSE(atMain());
}

TEST_F(TitleTest, OptionalUpdateLaterStartsTheGameAndUpdateStaysAtTheTitle) {
  srv->switches().editContent([](server::Content& c) { c.update = "optional"; });
  agreed();
  startTitle();
  pressStartAndLogIn();
  ASSERT_TRUE(title->updateOptionalPop);
  opened();
  shot("update-optional");
  // The rest of the login has run: the login time is set, the game waits for the notice.
  EXPECT_TRUE(main->pro->loginAt.has_value());
  EXPECT_FALSE(atMain());

  // On this notice bit 2 is the update button and bit 1 is later. Updating opens the page and
  // closes the notice but does not go on to the main screen.
  title->updateOptionalPop->buttonFlg |= 2;
  frames(15);
  EXPECT_FALSE(title->updateOptionalPop);
  EXPECT_FALSE(atMain());
  EXPECT_EQ(driver.openedUrls().size(), 1u);

  // The next start logs in again and shows the notice again; later goes on.
  pressStartAndLogIn();
  ASSERT_TRUE(title->updateOptionalPop);
  opened();
  title->updateOptionalPop->buttonFlg |= 1;
  EXPECT_TRUE(until([&] { return atMain(); }));
  EXPECT_EQ(logins(), 2u);
}

// One row of the table: what the server reports, what the phone holds and what the phone must hold
// after the login. In FreeHigherPaidLower the server's 400 free and 0 paid meet 100 and 50 on the
// phone, and the result is 400 and 50: each kind is compared on its own and a lower figure takes
// nothing away.
struct Balances {
  // Also used as the end of the test's name, where GoogleTest accepts only letters, digits and
  // underscores, so it must have no spaces.
  const char* name;
  long long serverFree, serverPaid;
  int localFree, localPaid;
  int wantFree, wantPaid;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// Balances. Failures then print the row's name and not its bytes.
void PrintTo(const Balances& b, std::ostream* os) { *os << b.name; }

// TitleTest is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class Reconciliation : public TitleTest, public ::testing::WithParamInterface<Balances> {};

TEST_P(Reconciliation, LocalBalancesAreOnlyRaisedToTheServersAndCapped) {
  const Balances& b = GetParam();
  // In the reply dia carries the paid jewels and dia_free the free ones. ServerHigher therefore
  // sends dia 300 and dia_free 500; swapping the two would still compile and would compare the
  // wrong kinds.
  srv->switches().set(
      kLogin, server::Fault::replaceBody(
                  R"({"code":200,"accessToken":"t","data":{"update":"none","user_info":{"dia":)" +
                  std::to_string(b.serverPaid) + R"(,"dia_free":)" + std::to_string(b.serverFree) +
                  R"(},"gacha_info":[]}})"));
  agreed();
  // A saved game, so the state's start-up makes no first-run grant over the balances.
  store->data.set("loadOK", rt::Value(1));
  // The balances can be added to but are not set directly here, so the difference from the present
  // value is added. Whatever the state starts with, the sum is the row's figure: from 0 to 100
  // adds 100, and from 30 it would add 70.
  sm().addFreeJewel(b.localFree - sm().freeJewel());
  sm().addPaidJewel(b.localPaid - sm().paidJewel());
  startTitle();
  pressStartAndLogIn();
  ASSERT_TRUE(until([&] { return atMain(); }));
  EXPECT_EQ(sm().freeJewel(), b.wantFree);
  EXPECT_EQ(sm().paidJewel(), b.wantPaid);
}

// In the last row the server reports 2147483647 of both kinds. Free is raised to that figure and
// paid stays at 0, so the two together do not pass the largest int.
INSTANTIATE_TEST_SUITE_P(Title, Reconciliation,
                         ::testing::Values(Balances{"ServerHigher", 500, 300, 100, 50, 500, 300},
                                           Balances{"ServerLower", 10, 20, 100, 50, 100, 50},
                                           Balances{"FreeHigherPaidLower", 400, 0, 100, 50, 400,
                                                    50},
                                           Balances{"CappedAtTheLargestInt", 2147483647, 2147483647,
                                                    10, 0, 2147483647, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleTest, FailuresShowTheirCodeAndText) {
  struct Case {
    const char* name;
    server::Fault fault;
    std::string code, text;
  };
  // The text shown when the failure brings none of its own to show. Code 5000 has a separate text;
  // the other codes here and the bare HTTP failures share this one, and the HTML of the 502 reply
  // must not appear.
  const std::string tmpl =
      "通信エラーが発生しました。\nネットワーク接続を確認して、\nもう一度お試しください。";
  const Case cases[] = {
      {"withdrawn", server::Fault::jsonCode(rt::Value(5000)), "エラーコード: 5000",
       "データを取得できませんでした。"},
      {"other code", server::Fault::jsonCode(rt::Value(1400)), "エラーコード: 1400", tmpl},
      {"no body", server::Fault::httpStatus(500, ""), "エラーコード: 500", tmpl},
      {"not JSON", server::Fault::httpStatus(502, "<html>bad gateway</html>"), "エラーコード: 502",
       tmpl},
  };
  // The cases share one title on purpose: each failure has to leave the scene able to close its
  // dialog and log in again.
  agreed();
  startTitle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    srv->switches().set(kLogin, c.fault);
    pressStartAndLogIn();
    ASSERT_TRUE(title->networkErrorPop);
    EXPECT_EQ(title->networkErrorPop->erroeCodeText->text(), c.code);
    // The expected text is written with line feeds while the text field gives back carriage
    // returns, hence the conversion.
    EXPECT_EQ(title->networkErrorPop->dialogText->text(), field(c.text));
    EXPECT_FALSE(atMain());
    opened();
    title->networkErrorPop->buttonFlg |= 1;
    frames(12);
    EXPECT_FALSE(title->networkErrorPop);
    // Clears this case's fault, so that the next one starts with none but its own.
    srv->switches().clearAll();
  }
}

TEST_F(TitleTest, NoAnswerAtAllShowsTheDashCode) {
  agreed();
  startTitle();
  // The title is started first and the server stopped after it, so the request goes to an address
  // where nothing answers. There is no status and no code to show, which leaves the dash.
  srv->stop();
  pressStartAndLogIn();
  until([&] { return title->networkErrorPop != nullptr; });
  ASSERT_TRUE(title->networkErrorPop);
  EXPECT_EQ(title->networkErrorPop->erroeCodeText->text(), "エラーコード: -");
}

TEST_F(TitleTest, MaintenanceShowsTheNoticeWhoseOkOpensTheOfficialPageAndStays) {
  // A start makes both calls and either may answer with maintenance, so each is tried with the
  // other working.
  for (const char* path : {"/api_v1/app_launch.php", kLogin}) {
    SCOPED_TRACE(path);
    // Without this the second pass would still carry the first pass's fault on app_launch and
    // would not show that the login's own answer is handled.
    srv->switches().clearAll();
    srv->switches().set(path, server::Fault::maintenance());
    agreed();
    startTitle();
    pressStartAndLogIn();
    ASSERT_TRUE(title->maintenanceErrorPop);
    EXPECT_FALSE(title->networkErrorPop);
    opened();
    shot("maintenance");
    // The driver's list of opened addresses grows through both passes, so the test compares with
    // the count just before the tap.
    const auto before = driver.openedUrls().size();
    // Bit 2 is OK, which opens the page and leaves the notice up; bit 1, used further down, is the
    // one that closes it.
    title->maintenanceErrorPop->buttonFlg |= 2;
    frames(20);
    ASSERT_TRUE(title->maintenanceErrorPop);
    ASSERT_EQ(driver.openedUrls().size(), before + 1);
    EXPECT_EQ(driver.openedUrls().back(), main->officialPageUrl);
    title->maintenanceErrorPop->buttonFlg |= 1;
    frames(15);
    EXPECT_FALSE(title->maintenanceErrorPop);
  }
}

TEST_F(TitleTest, BackOpensOneQuitConfirmationAndOkEndsWithoutSaving) {
  startTitle();
  title->onBackKey();
  // A second owner of the dialog, kept so that the second back key can be shown to leave the same
  // object in place and not an equal new one.
  auto first = title->gameEndConfirmPop;
  ASSERT_TRUE(first);
  title->onBackKey();
  EXPECT_EQ(title->gameEndConfirmPop, first);
  opened();
  shot("quit");
  // Only the number of keys is compared, so this notices a save that adds or removes entries but
  // not one that rewrites a value.
  const auto keys = store->data.keys().size();
  title->gameEndConfirmPop->buttonFlg |= 2;
  frames(1);
  EXPECT_TRUE(rt::NativeApplication::nativeApplication().exitRequested());
  EXPECT_EQ(rt::NativeApplication::nativeApplication().exitCode(), 0);
  EXPECT_EQ(store->data.keys().size(), keys);
}

TEST_F(TitleTest, ALateReplyToATitleAlreadyLeftDoesNothing) {
  // The reply is held back until the title has been left. The login therefore cannot finish, which
  // is why the test presses start and runs three frames itself instead of using
  // pressStartAndLogIn().
  srv->switches().set(kLogin, server::Fault::held());
  agreed();
  startTitle();
  title->buttonFlg |= 1;
  frames(3);
  ASSERT_TRUE(main->serverAccess->isRunning("login"));
  // Watches the scene without owning it. With title reset as well, the check at the end fails if
  // anything, such as the waiting login, still keeps the old scene alive.
  std::weak_ptr<game::TitleScene> old = title;
  title.reset();
  sc->toScene("MainScene");
  ASSERT_TRUE(until([&] { return atMain(); }));
  srv->switches().releaseHeld();
  rt::net::pumpUntilIdle(3000);
  frames(5);
  EXPECT_TRUE(old.expired());
  // A login acted on by the title sets this to 1, so 0 shows that the late reply moved nothing on.
  EXPECT_EQ(main->pro->titleSceneToMainScene, 0);
}

// The common dialogs' texts, as their openers set them.
TEST_F(TitleTest, NetworkErrorCodeLines) {
  // The three arguments of _start and the two texts they must give. A type other than 0 is the
  // code shown, so 503 with "-" gives 503; with type 0 the errorCode is shown as it stands, so
  // "x9" gives x9 and an empty one leaves nothing after the colon. An empty message brings up the
  // template.
  struct Case {
    int type;
    std::string message, errorCode, wantCode, wantText;
  };
  const std::string tmpl =
      "通信エラーが発生しました。\nネットワーク接続を確認して、\nもう一度お試しください。";
  const Case cases[] = {
      {503, "", "-", "エラーコード: 503", tmpl},
      {0, "", "x9", "エラーコード: x9", tmpl},
      {0, "", "-", "エラーコード: -", tmpl},
      {0, "", "", "エラーコード: ", tmpl},
      {1400, "<b>パスワードが違います</b>", "-", "エラーコード: 1400",
       "<b>パスワードが違います</b>"},
  };
  for (const auto& c : cases) {
    auto pop = game::NetworkErrorPop::create();
    main->addChild(pop);
    pop->_start(c.type, c.message, c.errorCode);
    EXPECT_EQ(pop->erroeCodeText->text(), c.wantCode);
    // The server's message is plain text: shown as it stands, never read as markup.
    EXPECT_EQ(pop->dialogText->text(), field(c.wantText));
    pop->_delete();
    main->removeChild(pop.get());
  }
  // This dialog writes its code line in another form: 0 becomes four dashes after a space, while
  // 404 follows the colon with no space. The difference is intended to be matched exactly.
  for (auto [type, want] : {std::pair{0, "エラーコード: ----"}, {404, "エラーコード:404"}}) {
    auto pop = game::NetworkErrorGotoTitlePop::create();
    main->addChild(pop);
    pop->_start(type);
    EXPECT_EQ(pop->erroeCodeText->text(), want);
    pop->_delete();
    main->removeChild(pop.get());
  }
}

TEST_F(TitleTest, TheBannerTestDialogNamesTheBannerAndLeavesOtherNumbersEmpty) {
  // Banner numbers start at 101, so 101 is banner 1 and 103 is banner 3. The numbers just outside,
  // 100 and 104, check both ends of the range.
  const std::pair<int, const char*> cases[] = {{101, "1番目のバナーをタップしました"},
                                               {102, "2番目のバナーをタップしました"},
                                               {103, "3番目のバナーをタップしました"},
                                               {100, ""},
                                               {104, ""}};
  for (const auto& [no, message] : cases) {
    SCOPED_TRACE(no);
    auto pop = game::DialogPop::create();
    main->addChild(pop);
    // Both fields are filled beforehand. For 100 and 104 an empty result then proves that _start
    // wrote the empty text, and not that the field was empty all along.
    pop->titleText->setText("x");
    pop->dialogText->setText("x");
    pop->_start(no);
    EXPECT_TRUE(pop->isOpen());
    // An empty message is a string whose first character is the terminator, which reads as false,
    // so the heading is expected only where there is a message.
    EXPECT_EQ(pop->titleText->text(), *message ? "テスト" : "");
    EXPECT_EQ(pop->dialogText->text(), message);
    pop->_delete();
    main->removeChild(pop.get());
  }
}

// --- Save transfer between two save folders ---------------------------------------------------

class TransferTest : public TitleTest {
 protected:
  // Switches the run to a device with its own save folder (its own client, as after a start).
  void device(const std::shared_ptr<toffil_test::MemoryStore>& folder) {
    // With a title already up, the run first goes to the main screen. startTitle() waits for the
    // scene's name, and that says something about a new title only when another scene was there
    // before it.
    if (title) {
      sc->toScene("MainScene");
      until([&] { return atMain(); });
      title.reset();
    }
    // Requests from the device before are finished while its client still exists; the client is
    // replaced a few lines below.
    rt::net::pumpUntilIdle(3000);
    // The order counts: the fixture's store and main->so change together, and the client and Pro
    // are made anew afterwards, so that neither carries anything over from the other phone.
    store = folder;
    main->so = folder;
    main->serverAccess = std::make_shared<game::MyServerAccessManager>(false);
    main->pro = std::make_shared<game::Pro>(main.get());
    startTitle();
  }
  // Runs frames until no transfer call is running.
  void settle() {
    // Waits until none of the named calls is running. A transfer call whose name is missing from
    // this list would not be waited for, so a new one has to be added here.
    until([&] {
      for (const char* api :
           {"save_password", "save_upload", "save_download", "save_lock", "login", "app_launch"})
        if (main->serverAccess->isRunning(api)) return false;
      return true;
    });
    frames(2);
  }
  // Logs in on this device, reaches the main screen and returns to the title (the client and
  // its token stay, as in one run).
  void logInAndReturn() {
    agreed();
    pressStartAndLogIn();
    ASSERT_TRUE(until([&] { return atMain(); }));
    // Lets go of the title that was left, so the fixture does not keep it alive beside the new
    // one.
    title.reset();
    startTitle();
  }
  // Gives a key's value as text, so 1 reads as "1". A key that is missing and one that holds null
  // both read as "(none)", which keeps them apart from a stored empty text.
  std::string stored(const char* key) const {
    const rt::Value* v = store->data.get(key);
    return v && !v->isNullish() ? v->toString() : std::string("(none)");
  }

  // Both folders belong to the fixture and not to the game, so what one phone has saved is still
  // there after the run has moved to the other.
  std::shared_ptr<toffil_test::MemoryStore> oldPhone = std::make_shared<toffil_test::MemoryStore>();
  std::shared_ptr<toffil_test::MemoryStore> newPhone = std::make_shared<toffil_test::MemoryStore>();
};

TEST_F(TransferTest, ASaveMovesWithItsAccountAndNoAdsFlagAndIsLockedAfterTheLoad) {
  // The old phone: an account, a no-ads purchase and some progress.
  device(oldPhone);
  logInAndReturn();
  const std::string oldAccount = stored("System.ZQUserId");
  ASSERT_NE(oldAccount, "(none)");
  // These are written straight into the store to stand for progress; the upload further down has
  // to pick them up from there.
  store->data.set("System.NoAds", rt::Value(1));
  store->data.set("loadOK", rt::Value(1));
  store->data.set("isFinishedOpTutorial", rt::Value(1));
  title->password("abcd1234");
  settle();
  ASSERT_EQ(title->_backup_id.size(), 12u);
  EXPECT_EQ(title->_password, "abcd1234");
  EXPECT_EQ(stored("password"), "1");
  // The confirmation shows both; its copy button puts exactly these two lines on the clipboard.
  ASSERT_TRUE(title->hikitugiIdPwConfirmPop);
  EXPECT_EQ(title->hikitugiIdPwConfirmPop->idText->text(), title->_backup_id);
  EXPECT_EQ(title->hikitugiIdPwConfirmPop->pwText->text(), "abcd1234");
  opened();
  shot("transfer-id-password");
  title->hikitugiIdPwConfirmPop->buttonFlg |= 2;
  frames(1);
  ASSERT_TRUE(title->hikitugiIdPwCopyCompletePop);
  EXPECT_EQ(rt::Clipboard::generalClipboard().getData(rt::ClipboardFormats::TEXT_FORMAT),
            "引き継ぎID: " + title->_backup_id + "\nパスワード: abcd1234");
  title->upload();
  settle();
  ASSERT_TRUE(title->hikitugiDataSaveCompletePop);
  opened();
  shot("transfer-saved");
  // The ID is copied because device() replaces the title that holds it.
  const std::string id = title->_backup_id;

  // The new phone has an account of its own and no purchase.
  device(newPhone);
  logInAndReturn();
  // The two phones have different accounts before the load. Without that, finding the old account
  // afterwards would prove nothing.
  ASSERT_NE(stored("System.ZQUserId"), oldAccount);
  title->download("abcd1234", id);
  settle();
  ASSERT_TRUE(title->hikitugiLoadCompletePop)
      << (title->hikitugiLoadFailedPop ? "load failed" : "");
  opened();
  shot("transfer-loaded");
  EXPECT_EQ(stored("System.ZQUserId"), oldAccount);
  EXPECT_EQ(stored("System.NoAds"), "1");
  EXPECT_EQ(stored("isFinishedOpTutorial"), "1");
  EXPECT_EQ(title->userIdText->text(), "ID:" + oldAccount);
  // The load is followed by exactly one lock request, which uses the backup up; the second load
  // below depends on it.
  EXPECT_EQ(srv->requests("/api/v1/save/lock").size(), 1u);

  // Locked: a second load of the same backup fails, and the notice says why in the server's
  // words rather than asking to check an ID and password that were right.
  auto complete = std::move(title->hikitugiLoadCompletePop);
  complete->_delete();
  title->removeChild(complete.get());
  title->download("abcd1234", id);
  settle();
  ASSERT_TRUE(title->hikitugiLoadFailedPop);
  const auto message = title->hikitugiLoadFailedPop->get<rt::TextField>("mc_dialog.messageText");
  EXPECT_EQ(message->text(), "この引き継ぎIDはすでに使用されています。");
  // On one line, not broken inside a word.
  EXPECT_EQ(message->numLines(), 1);
}

TEST_F(TransferTest, ALockRefusalsMessageIsShownOnlyWhenTheNoticeHoldsItWhole) {
  const std::string hint =
      field("データを読み込めませんでした。\n引き継ぎIDとパスワードを\n確認してください。");
  struct Case {
    std::string message;
    std::string shown;
  };
  // The cases sit on both sides of the limit: a text of exactly MESSAGE_MAX is shown whole, one
  // more x gives the hint, and so does an empty message. A long text is replaced and never cut.
  const std::string longest(game::HikitugiLoadFailedPop::MESSAGE_MAX, 'x');
  const Case cases[] = {
      {"ロック中です。", "ロック中です。"}, {longest, longest}, {longest + "x", hint}, {"", hint}};
  device(newPhone);
  for (const auto& c : cases) {
    // Names the case by its length in bytes, as the long texts would fill the output. The Japanese
    // one counts 21, being seven characters of three bytes each.
    SCOPED_TRACE(c.message.size());
    srv->switches().set(
        "/api/v1/save/download",
        server::Fault::replaceBody(R"({"code":201,"message":")" + c.message + R"("})"), 1);
    title->download("abcd1234", "ABCDEFGHIJKL");
    settle();
    ASSERT_TRUE(title->hikitugiLoadFailedPop);
    EXPECT_EQ(title->hikitugiLoadFailedPop->get<rt::TextField>("mc_dialog.messageText")->text(),
              c.shown);
    opened();
    title->hikitugiLoadFailedPop->buttonFlg |= 1;
    frames(14);
    ASSERT_FALSE(title->hikitugiLoadFailedPop);
  }
}

TEST_F(TransferTest, ASaveThatCannotBeImportedIsNeitherLoadedNorLocked) {
  device(newPhone);
  // Two values of the phone's own, which must come through the failed load unchanged.
  store->data.set("kiyakuDoui", rt::Value(1));
  store->data.set("myProgress", rt::Value(7));
  // The reply reports success, with code 200, but its save data cannot be read. The failure is
  // therefore found on the phone, after the download and before anything is stored or locked.
  srv->switches().set(
      "/api/v1/save/download",
      server::Fault::replaceBody(
          R"({"code":200,"data":{"saveData":"not a save","user_id":"other","user_info":{"dia":0,"dia_free":0}}})"));
  title->download("abcd1234", "ABCDEFGHIJKL");
  settle();
  ASSERT_TRUE(title->hikitugiLoadFailedPop);
  // No reason from the server: the notice's own hint.
  EXPECT_EQ(title->hikitugiLoadFailedPop->get<rt::TextField>("mc_dialog.messageText")->text(),
            field("データを読み込めませんでした。\n引き継ぎIDとパスワードを\n確認してください。"));
  opened();
  shot("transfer-load-failed");
  // Not locking matters here: a lock would use up the backup although nothing was loaded from it.
  EXPECT_EQ(srv->requests("/api/v1/save/lock").size(), 0u);
  EXPECT_EQ(stored("myProgress"), "7");
  EXPECT_EQ(stored("kiyakuDoui"), "1");
}

TEST_F(TransferTest, ALockFailureKeepsTheImportedSaveAndShowsTheStatus) {
  device(oldPhone);
  logInAndReturn();
  title->password("abcd1234");
  settle();
  const std::string id = title->_backup_id;
  ASSERT_EQ(id.size(), 12u);
  title->upload();
  settle();

  device(newPhone);
  logInAndReturn();
  // The final 1 limits the fault to one request. The second try further down meets the server's
  // real answer without the fault having to be cleared.
  srv->switches().set("/api/v1/save/lock", server::Fault::httpStatus(500, ""), 1);
  title->download("abcd1234", id);
  settle();
  ASSERT_TRUE(title->networkErrorPop);
  EXPECT_EQ(title->networkErrorPop->erroeCodeText->text(), "エラーコード: 500");
  EXPECT_FALSE(title->hikitugiLoadCompletePop);
  EXPECT_EQ(stored("kiyakuDoui"), "1");
  // The imported save stays in place: the account it came with is this device's now.
  EXPECT_NE(stored("System.ZQUserId"), "(none)");
  EXPECT_EQ(srv->requests("/api/v1/save/lock").size(), 1u);

  // Trying again downloads, imports and locks again, though the client's account changed with
  // the first download.
  opened();
  // The error dialog is closed before the second try, so that a dialog found afterwards belongs to
  // that try.
  title->networkErrorPop->buttonFlg |= 1;
  frames(12);
  title->download("abcd1234", id);
  settle();
  ASSERT_TRUE(title->hikitugiLoadCompletePop)
      << (title->hikitugiLoadFailedPop ? "load failed" : "")
      << (title->networkErrorPop ? title->networkErrorPop->erroeCodeText->text() : "");
  // Two downloads and two locks show that the second try went through the whole sequence again and
  // did not just repeat the lock.
  EXPECT_EQ(srv->requests("/api/v1/save/download").size(), 2u);
  EXPECT_EQ(srv->requests("/api/v1/save/lock").size(), 2u);
}

TEST_F(TransferTest, PasswordFailuresShowTheServersMessageAsPlainText) {
  device(oldPhone);
  srv->switches().set(
      "/api/v1/save/password",
      server::Fault::replaceBody(R"({"code":1400,"message":"<b>使えない</b>文字"})"));
  title->password("abcd1234");
  settle();
  ASSERT_TRUE(title->networkErrorPop);
  EXPECT_EQ(title->networkErrorPop->erroeCodeText->text(), "エラーコード: 1400");
  EXPECT_EQ(title->networkErrorPop->dialogText->text(), "<b>使えない</b>文字");
  // A successful issue stores 1 under this key, as the transfer test above checks, so a refused
  // one must leave it unset.
  EXPECT_EQ(stored("password"), "(none)");
}

// --- the debug builds' test buttons ----------------------------------------------------------

// The time's answer usually comes after the title has started: the panel button follows it.
TEST_F(TitleTest, ThePanelButtonShowsOnceTheServerTimeArrivesOnTheTitle) {
  // Set before the title starts, as in the other debug tests. There is no login here, so the
  // server's time has to come from the request made below.
  main->DEBUG_MODE = true;
  auto& t = startTitle();
  frames(30);
  auto button = t.find<rt::DisplayObject>("testPrmButton");
  ASSERT_FALSE(button->visible());
  main->serverAccess->getTimeApiRequest();
  EXPECT_TRUE(until([&] { return button->visible(); }));
}

TEST_F(TitleTest, DebugButtonsRunTheBalanceToolsAndOpenTheTestPanelAfterALogin) {
  main->DEBUG_MODE = true;
  // DEBUG_MODE has to be on before this call: in a release build, as the last test of this group
  // shows, it leaves no debugger to use.
  game::Debug::useBalanceDebugger();
  auto* d = game::Debug::balanceDebugger();
  ASSERT_NE(d, nullptr);
  auto& t = startTitle();
  frames(30);  // the loading curtain has opened
  for (const char* name : game::TitleScene::TEST_BUTTONS)
    EXPECT_EQ(t.find<rt::DisplayObject>(name)->visible(), std::string(name) != "testPrmButton")
        << name;
  // Before the first login there is no server clock for a play to start on, nor for the reset's
  // preset: both leave the log and the state as they are.
  tap(t.find<rt::DisplayObject>("manualPlayLoggingButton"));
  // One entry is the header alone, so nothing was played.
  EXPECT_EQ(d->logs().size(), 1u);
  // Coins are added so that a reset which went through would be visible in the balance.
  sm().addCoin(1234);
  const double coins = sm().money();
  tap(t.find<rt::DisplayObject>("playDataResetButton"));
  EXPECT_EQ(d->logs().size(), 1u);
  EXPECT_FALSE(d->isCompletedSetup);
  EXPECT_DOUBLE_EQ(sm().money(), coins);

  // After a login of this run the panel button shows too.
  agreed();
  pressStartAndLogIn();
  ASSERT_TRUE(until([&] { return atMain(); }));
  // startTitle() has put a new scene in title, and t still refers to the old one. From here on the
  // test must use again.
  auto& again = startTitle();
  frames(30);
  tap(again.find<rt::DisplayObject>("autoPlay1Button"));
  EXPECT_EQ(d->logs().size(), 4u);  // the header and three simulated plays
  EXPECT_EQ(d->currentDays, 1);
  tap(again.find<rt::DisplayObject>("autoPlay10Button"));
  // The count carries on from the three plays before it: 3 + 50 = 53.
  EXPECT_EQ(d->totalPlayCount, 53);
  tap(again.find<rt::DisplayObject>("playDataResetButton"));
  // The reset cuts the log back to its header, and this time, after a login, it completes the
  // set-up that it could not do before.
  EXPECT_EQ(d->logs().size(), 1u);
  EXPECT_TRUE(d->isCompletedSetup);
  EXPECT_TRUE(sm().isFinishedOpTutorial);
  tap(again.find<rt::DisplayObject>("manualPlayLoggingButton"));
  ASSERT_EQ(d->logs().size(), 2u);
  // The nine are bytes: three for each of the two characters, then a tab, the digit 1 and a tab, 6
  // + 3 = 9.
  EXPECT_EQ(d->logs().back().substr(0, 9), "手動\t1\t");

  auto button = again.find<rt::DisplayObject>("testPrmButton");
  ASSERT_TRUE(button->visible());
  // Opens every stage first, so the panel starts at its last stage and the next unlock shows the
  // step back to 1.
  sm().testAllComplete();
  tap(button);
  ASSERT_TRUE(again.testPrmPop);
  auto panel = again.testPrmPop;
  EXPECT_TRUE(panel->visible());
  EXPECT_EQ(panel->stageStatusText->text(), "設備 18 まで解放済");
  // Past the last stage the unlock starts again at stage 1.
  tap(panel->find<rt::DisplayObject>("stageUnlockButton"));
  EXPECT_EQ(panel->stageStatusText->text(), "設備 1 まで解放済");
  EXPECT_EQ(sm().stageSearchMaxId(), 1);
  tap(panel->find<rt::DisplayObject>("stageUnlockButton"));
  EXPECT_EQ(panel->stageStatusText->text(), "設備 2 まで解放済");
  tap(panel->find<rt::DisplayObject>("closeButton"));
  EXPECT_FALSE(panel->visible());
  tap(button);
  // Closing hides the panel and keeps it, so the second tap has to show the same object and not
  // build another.
  EXPECT_EQ(again.testPrmPop, panel);
  EXPECT_TRUE(panel->visible());
  shot("debug-panel");
  tap(panel->find<rt::DisplayObject>("tutorialFinishButton"));
  EXPECT_TRUE(sm().isFinishedOpTutorial);
  tap(panel->find<rt::DisplayObject>("testButtonVisibleButton"));
  EXPECT_FALSE(button->visible());
  tap(panel->find<rt::DisplayObject>("allUIAlphaZeroButton"));
  EXPECT_EQ(again.find<rt::DisplayObject>("startButton")->alpha(), 0);
  EXPECT_EQ(button->alpha(), 0);
}

TEST_F(TitleTest, ReleaseBuildsHideTheTestButtonsAndRegisterNoneOfThem) {
  ASSERT_FALSE(main->DEBUG_MODE);
  game::Debug::useBalanceDebugger();
  EXPECT_EQ(game::Debug::balanceDebugger(), nullptr);
  auto& t = startTitle();
  frames(30);
  // The tools behind these buttons work on the state and the save, so the number of stored rows is
  // compared as a sign that none of them ran.
  const auto rowsBefore = store->data.size();
  for (const char* name : game::TitleScene::TEST_BUTTONS) {
    auto b = t.find<rt::DisplayObject>(name);
    EXPECT_FALSE(b->visible()) << name;
    // Shown by force, a button still does nothing: no tap was registered for it.
    b->setVisible(true);
    tap(b);
  }
  EXPECT_FALSE(t.testPrmPop);
  EXPECT_EQ(store->data.size(), rowsBefore);
  // In a debug build one tap dims this button to 0.5, so a full alpha shows that its tap was not
  // handled either.
  EXPECT_EQ(t.find<rt::DisplayObject>("cmButton")->alpha(), 1);
}

// --- The transfer's dialogs, tapped -----------------------------------------------------------

class TransferDialogTest : public TransferTest {
 protected:
  // Taps a field (the keyboard comes), types, then taps the dialog's body beside the fields
  // (the keyboard goes).
  void typeInto(const std::shared_ptr<rt::TextField>& field, const std::string& text,
                const std::shared_ptr<game::BasePop>& pop) {
    // A tap puts the caret where it lands; the player goes to the end before typing.
    tap(field);
    driver.pressKey(rt::Keyboard::END);
    driver.typeText(text);
    leaveField(pop);
  }
  // Ends typing by tapping four units inside the corner of the message text. tap() is not used
  // because it aims at the middle, and this tap has to land on the dialog beside the fields.
  void leaveField(const std::shared_ptr<game::BasePop>& pop) {
    auto b = pop->get<rt::DisplayObject>("mc_dialog.messageText")->getBounds(main->stage());
    driver.tap(b.x + 4, b.y + 4);
    driver.advanceMs(2);
    frames(1);
  }
  // Three things have to agree before OK counts as usable: the dialog's own rule, the button
  // taking input, and its full brightness. A button that only looks enabled, or only is, gives
  // false.
  bool okTappable(const game::HikitugiTextInputPop& pop) const {
    return pop.okEnabled() && pop.okButton->mouseEnabled() &&
           pop.okButton->colorTransform().redMultiplier == 1;
  }
  void openTransferMenu() {
    tap(title->get<rt::DisplayObject>("dataIkouButton"));
    ASSERT_TRUE(title->hikitugiPop);
    opened();
  }
  // With the password input up: types the password, confirms it and waits for the issue call.
  void issueWithPassword(const std::string& password) {
    // A failed ASSERT leaves this helper and not the test, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop there as well.
    ASSERT_TRUE(title->hikitugiPwInputPop);
    opened();
    typeInto(title->hikitugiPwInputPop->pwText, password, title->hikitugiPwInputPop);
    tap(title->hikitugiPwInputPop->okButton);
    settle();
  }
};

TEST_F(TransferDialogTest, IssuingNeedsTheOpeningTutorialAndLoadingIsAlwaysOffered) {
  device(oldPhone);
  frames(10);
  openTransferMenu();
  shot("transfer-menu-before-tutorial");
  EXPECT_TRUE(title->hikitugiPop->guard->visible());
  // The guard takes no taps itself. What stops the issue button is its own disabled input, checked
  // on the next line, and its dimmed colour.
  EXPECT_FALSE(title->hikitugiPop->guard->mouseEnabled());
  EXPECT_FALSE(title->hikitugiPop->publishButton->mouseEnabled());
  // The multiplier is a floating-point value, so it is compared within a tiny tolerance.
  EXPECT_NEAR(title->hikitugiPop->publishButton->colorTransform().redMultiplier, 0.3, 1e-9);
  tap(title->hikitugiPop->publishButton);
  EXPECT_FALSE(title->hikitugiPublishPop);
  tap(title->hikitugiPop->get<rt::DisplayObject>("mc_dialog.loadButton"));
  ASSERT_TRUE(title->hikitugiLoadIdPwInputPop);
  EXPECT_TRUE(title->hikitugiPop) << "the menu stays open beneath";
  opened();
  shot("transfer-load-input");
  tap(title->hikitugiLoadIdPwInputPop->get<rt::DisplayObject>("mc_dialog.closeButton"));
  frames(12);
  tap(title->hikitugiPop->get<rt::DisplayObject>("mc_dialog.closeButton"));
  frames(15);
  EXPECT_FALSE(title->hikitugiPop);
  EXPECT_FALSE(title->hikitugiLoadIdPwInputPop);

  // Changed in the state while the title stays up: the menu opened next must read it afresh, with
  // no restart of the scene.
  sm().isFinishedOpTutorial = true;
  openTransferMenu();
  shot("transfer-menu");
  EXPECT_FALSE(title->hikitugiPop->guard->visible());
  tap(title->hikitugiPop->publishButton);
  EXPECT_TRUE(title->hikitugiPublishPop);
}

TEST_F(TransferDialogTest, PasswordInputRules) {
  struct Case {
    const char* name;
    std::string typed;
    std::string kept;
    bool ok;
  };
  // The allowed length is 8 to 16, so 7, 8, 16 and 17 test both ends. Seventeen characters lose
  // the last one and are then valid. In the final case the hyphen, underscore, space and
  // exclamation mark are dropped, which leaves the ten characters abcd1234xy.
  const Case cases[] = {
      {"seven", "abc1234", "abc1234", false},
      {"eight", "abcd1234", "abcd1234", true},
      {"sixteen", "abcdefgh12345678", "abcdefgh12345678", true},
      {"seventeen cut to sixteen", "abcdefgh123456789", "abcdefgh12345678", true},
      {"only letters and digits are typed", "ab-cd_12 34!xy", "abcd1234xy", true},
  };
  device(oldPhone);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialog is put in the title's own field, as if the title had opened it, so that closing
    // it can be seen to clear that field.
    title->hikitugiPwInputPop = game::HikitugiPwInputPop::create();
    title->addChild(title->hikitugiPwInputPop);
    auto pop = title->hikitugiPwInputPop;
    pop->_start();
    opened();
    // The placeholder is ordinary text in the field and is longer than eight characters, so OK
    // staying disabled shows that it does not count as a password.
    EXPECT_EQ(pop->pwText->text(), "8～16文字の英数字");
    EXPECT_FALSE(okTappable(*pop));
    typeInto(pop->pwText, c.typed, pop);
    EXPECT_EQ(pop->pwText->text(), c.kept);
    EXPECT_EQ(okTappable(*pop), c.ok);
    // The keyboard coming back disables OK until it goes again.
    tap(pop->pwText);
    EXPECT_FALSE(okTappable(*pop));
    EXPECT_EQ(pop->pwText->text(), c.kept) << "only placeholders are cleared";
    leaveField(pop);
    EXPECT_EQ(okTappable(*pop), c.ok);
    tap(pop->get<rt::DisplayObject>("mc_dialog.closeButton"));
    frames(12);
    EXPECT_FALSE(title->hikitugiPwInputPop);
  }
}

TEST_F(TransferDialogTest, PastedLineBreaksGoBeforeTheLengthsAreChecked) {
  device(newPhone);
  title->hikitugiLoadIdPwInputPop = game::HikitugiLoadIdPwInputPop::create();
  title->addChild(title->hikitugiLoadIdPwInputPop);
  auto pop = title->hikitugiLoadIdPwInputPop;
  pop->_start();
  opened();
  EXPECT_EQ(pop->idText->text(), "12文字の英数字");
  EXPECT_EQ(pop->pwText->text(), "8～16文字の英数字");
  // The keyboard for one field clears both placeholders.
  tap(pop->pwText);
  EXPECT_EQ(pop->idText->text(), "");
  EXPECT_EQ(pop->pwText->text(), "");
  // The texts are set directly, as a paste would bring them. With its line break the ID is 12
  // characters long and without it 11, so checking the length before removing the break would
  // wrongly accept it.
  pop->pwText->setText("abcd\r\n12\n34");
  pop->idText->setText("ABCDEF\rGHIJK");
  leaveField(pop);
  EXPECT_EQ(pop->pwText->text(), "abcd1234");
  EXPECT_EQ(pop->idText->text(), "ABCDEFGHIJK");
  EXPECT_FALSE(okTappable(*pop)) << "an ID of 11 characters";
  // Eleven characters and two more make 13; the M is dropped and the twelve left over are a valid
  // ID.
  typeInto(pop->idText, "LM", pop);
  EXPECT_EQ(pop->idText->text(), "ABCDEFGHIJKL") << "13 characters are cut to 12";
  EXPECT_TRUE(okTappable(*pop));
  shot("transfer-load-input-filled");
}

// The tap on OK is the one that takes the keyboard away: OK must already take it.
TEST_F(TransferDialogTest, OneTapOnOkRightAfterTypingSendsTheTexts) {
  device(oldPhone);
  title->hikitugiPwInputPop = game::HikitugiPwInputPop::create();
  title->addChild(title->hikitugiPwInputPop);
  auto pw = title->hikitugiPwInputPop;
  pw->_start();
  opened();
  tap(pw->pwText);
  // OK is judged again as the text changes, with the keyboard still up: seven characters are
  // refused and the eighth is enough. Had it waited for the keyboard to go, the first tap on OK
  // would be lost.
  driver.typeText("abc1234");
  EXPECT_FALSE(okTappable(*pw)) << "seven characters";
  driver.typeText("5");
  EXPECT_TRUE(okTappable(*pw));
  tap(pw->okButton);
  EXPECT_EQ(pw->password, "abc12345");

  device(newPhone);
  title->hikitugiLoadIdPwInputPop = game::HikitugiLoadIdPwInputPop::create();
  title->addChild(title->hikitugiLoadIdPwInputPop);
  auto load = title->hikitugiLoadIdPwInputPop;
  load->_start();
  opened();
  tap(load->idText);
  driver.typeText("ABCDEFGHIJKL");
  EXPECT_FALSE(okTappable(*load)) << "no password yet";
  tap(load->pwText);
  driver.typeText("abcd1234");
  EXPECT_TRUE(okTappable(*load));
  tap(load->okButton);
  EXPECT_EQ(load->backup_id, "ABCDEFGHIJKL");
  EXPECT_EQ(load->password, "abcd1234");
}

TEST_F(TransferDialogTest, TheBackKeyRestsWhileATypingDialogIsOpen) {
  device(oldPhone);
  // The handler is switched on first, since otherwise a dialog that detaches nothing would pass
  // the checks below.
  main->KeyDownEventEnable();
  ASSERT_TRUE(main->keyDownEnabled());
  title->hikitugiPwInputPop = game::HikitugiPwInputPop::create();
  title->addChild(title->hikitugiPwInputPop);
  title->hikitugiPwInputPop->_start();
  EXPECT_FALSE(main->keyDownEnabled());
  opened();
  driver.keyDown(27);
  frames(2);
  EXPECT_FALSE(title->gameEndConfirmPop);
  tap(title->hikitugiPwInputPop->get<rt::DisplayObject>("mc_dialog.closeButton"));
  EXPECT_FALSE(main->keyDownEnabled()) << "detached until the close animation ends";
  frames(12);
  EXPECT_TRUE(main->keyDownEnabled());

  // Disposed with its scene while open: the handler comes back at the disposal.
  title->hikitugiLoadIdPwInputPop = game::HikitugiLoadIdPwInputPop::create();
  title->addChild(title->hikitugiLoadIdPwInputPop);
  title->hikitugiLoadIdPwInputPop->_start();
  EXPECT_FALSE(main->keyDownEnabled());
  sc->toScene("MainScene");
  ASSERT_TRUE(until([&] { return atMain(); }));
  title.reset();
  EXPECT_TRUE(main->keyDownEnabled());
}

// No server at the start: the title's login fails. Once the server is there, the transfer
// logs in by itself, and the ID and password are issued and the save sent for this phone's
// account.
TEST_F(TransferDialogTest, IssueAndSaveWorkOnceTheServerComesUpAfterAStartWithoutIt) {
  // The port is read while the server still runs. main keeps the address it was given in SetUp, so
  // the second server has to come up on the same port to be found.
  const int port = srv->port();
  srv->stop();
  device(oldPhone);
  agreed();
  // Set in the state and in the store: the menu goes by the state, and the upload is checked at
  // the end for the stored key.
  sm().isFinishedOpTutorial = true;
  store->data.set("isFinishedOpTutorial", rt::Value(1));
  store->data.set("loadOK", rt::Value(1));
  pressStartAndLogIn();
  ASSERT_TRUE(until([&] { return title->networkErrorPop != nullptr; }));
  opened();
  tap(title->networkErrorPop->get<rt::DisplayObject>("mc_dialog.closeButton"));
  frames(15);
  ASSERT_FALSE(title->networkErrorPop);
  EXPECT_EQ(stored("System.ZQUserId"), "(none)");

  server::Config config;
  config.apiKey = kApiKey;
  config.port = port;
  srv = std::make_unique<server::Server>(config);
  srv->start();
  openTransferMenu();
  tap(title->hikitugiPop->publishButton);
  ASSERT_TRUE(title->hikitugiPublishPop);
  opened();
  tap(title->hikitugiPublishPop->get<rt::DisplayObject>("mc_dialog.pwButton"));
  ASSERT_NO_FATAL_FAILURE(issueWithPassword("first1234"));
  ASSERT_TRUE(title->hikitugiIdPwConfirmPop)
      << (title->networkErrorPop ? title->networkErrorPop->erroeCodeText->text() : "");
  // Copied for the lookup in the server's storage at the end.
  const std::string id = title->_backup_id;
  ASSERT_EQ(id.size(), 12u);
  opened();
  tap(title->hikitugiIdPwConfirmPop->get<rt::DisplayObject>("mc_dialog.closeButton"));
  frames(12);
  tap(title->hikitugiPublishPop->get<rt::DisplayObject>("mc_dialog.saveButton"));
  settle();
  ASSERT_TRUE(title->hikitugiDataSaveCompletePop)
      << (title->networkErrorPop ? title->networkErrorPop->erroeCodeText->text() : "");
  opened();
  shot("transfer-saved-after-a-start-without-server");
  // The backup is this phone's account's, with this phone's save.
  const std::string account = stored("System.ZQUserId");
  ASSERT_NE(account, "(none)");
  // Looks into the server's storage and not at a reply, so it proves what was really kept. A
  // failed ASSERT inside leaves the lambda alone, which is enough here as nothing follows it.
  srv->storage().transact([&](server::Transaction& tx) {
    const auto backup = tx.backupById(id);
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->userId, account);
    ASSERT_TRUE(backup->saveData);
    EXPECT_NE(backup->saveData->find("isFinishedOpTutorial"), std::string::npos);
  });
}

TEST_F(TransferDialogTest, IssueCopySaveAndLoadByTapping) {
  device(oldPhone);
  logInAndReturn();
  sm().isFinishedOpTutorial = true;
  store->data.set("isFinishedOpTutorial", rt::Value(1));
  store->data.set("loadOK", rt::Value(1));
  frames(10);
  openTransferMenu();
  tap(title->hikitugiPop->publishButton);
  ASSERT_TRUE(title->hikitugiPublishPop);
  opened();
  shot("transfer-publish");
  // The first issue goes straight to the input.
  tap(title->hikitugiPublishPop->get<rt::DisplayObject>("mc_dialog.pwButton"));
  ASSERT_TRUE(title->hikitugiPwInputPop);
  EXPECT_FALSE(title->hikitugiPwUpdateConfirmPop);
  opened();
  typeInto(title->hikitugiPwInputPop->pwText, "first1234", title->hikitugiPwInputPop);
  shot("transfer-password-input");
  tap(title->hikitugiPwInputPop->okButton);
  settle();
  ASSERT_TRUE(title->hikitugiIdPwConfirmPop);
  // Copied because the second issue writes _backup_id again, and the clipboard check needs the ID
  // of this one.
  const std::string firstId = title->_backup_id;
  EXPECT_EQ(title->hikitugiIdPwConfirmPop->pwText->text(), "first1234");
  frames(12);
  EXPECT_FALSE(title->hikitugiPwInputPop) << "the input closes on success";
  EXPECT_TRUE(title->hikitugiPublishPop && title->hikitugiPop) << "both stay beneath";
  tap(title->hikitugiIdPwConfirmPop->get<rt::DisplayObject>("mc_dialog.copyButton"));
  ASSERT_TRUE(title->hikitugiIdPwCopyCompletePop);
  EXPECT_EQ(rt::Clipboard::generalClipboard().getData(rt::ClipboardFormats::TEXT_FORMAT),
            "引き継ぎID: " + firstId + "\nパスワード: first1234");
  opened();
  shot("transfer-copied");
  tap(title->hikitugiIdPwCopyCompletePop->get<rt::DisplayObject>("mc_dialog.closeButton"));
  frames(12);
  tap(title->hikitugiIdPwConfirmPop->get<rt::DisplayObject>("mc_dialog.closeButton"));
  frames(12);

  // A second issue asks first; the new call's ID and password are the ones shown.
  tap(title->hikitugiPublishPop->get<rt::DisplayObject>("mc_dialog.pwButton"));
  ASSERT_TRUE(title->hikitugiPwUpdateConfirmPop);
  EXPECT_FALSE(title->hikitugiPwInputPop);
  opened();
  shot("transfer-password-again");
  tap(title->hikitugiPwUpdateConfirmPop->get<rt::DisplayObject>("mc_dialog.okButton"));
  ASSERT_NO_FATAL_FAILURE(issueWithPassword("second5678"));
  ASSERT_TRUE(title->hikitugiIdPwConfirmPop);
  EXPECT_EQ(title->hikitugiIdPwConfirmPop->pwText->text(), "second5678");
  EXPECT_EQ(title->hikitugiIdPwConfirmPop->idText->text(), title->_backup_id);
  // The ID is taken after the second issue, since that is the pair the new phone has to type.
  const std::string id = title->_backup_id;
  opened();
  tap(title->hikitugiIdPwConfirmPop->get<rt::DisplayObject>("mc_dialog.closeButton"));
  frames(12);
  tap(title->hikitugiPublishPop->get<rt::DisplayObject>("mc_dialog.saveButton"));
  settle();
  ASSERT_TRUE(title->hikitugiDataSaveCompletePop);

  // The new phone loads it by typing.
  device(newPhone);
  frames(10);
  openTransferMenu();
  tap(title->hikitugiPop->get<rt::DisplayObject>("mc_dialog.loadButton"));
  // Held separately so that the texts the dialog took over can still be read after OK.
  auto load = title->hikitugiLoadIdPwInputPop;
  ASSERT_TRUE(load);
  opened();
  typeInto(load->idText, id, load);
  typeInto(load->pwText, "second5678", load);
  tap(load->okButton);
  EXPECT_EQ(load->backup_id, id);
  EXPECT_EQ(load->password, "second5678");
  settle();
  ASSERT_TRUE(title->hikitugiLoadCompletePop);
  EXPECT_TRUE(title->hikitugiLoadIdPwInputPop) << "the load dialog stays beneath";
  // Only the old phone set this key, so finding it here shows that the save itself has come over.
  EXPECT_EQ(stored("isFinishedOpTutorial"), "1");
}

}  // namespace
