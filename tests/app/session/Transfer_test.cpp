// A save moved to a new phone as a player moves it, against toffil-server in process: the old
// phone plays its first minutes, quits, and issues an ID and password and saves from the
// title; the new phone loads them from its title, taps the notice's OK, starts, plays the old
// phone's cafe, quits and starts again into the same cafe; loading the same backup once more is
// refused in the server's words. Every control is tapped at the centre of its visible face.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "game/MainScene.h"
#include "game/TitleScene.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/account/HikitugiLoadCompletePop.h"
#include "game/pop/account/HikitugiLoadFailedPop.h"
#include "game/system/SceneController.h"
#include "runtime/display/TextField.h"
#include "tests/app/AppRun.h"
#include "tests/app/session/Opening.h"
#include "tests/app/session/Rehearsal.h"

namespace {

using sessiontest::Rehearsal;

constexpr unsigned kSeed = 5;
constexpr double kFps = 30;
constexpr const char* kPassword = "move1234";

struct Transfer : toffil_test::AppRun {
  Transfer() : AppRun("toffil_transfer_", "transfer-run-key") {}

  // A run of the game on one phone's save folder, from its launch.
  std::unique_ptr<Rehearsal> launch(const std::string& phone) {
    return std::make_unique<Rehearsal>((dir / phone).string(), srv->baseUrl(), apiKey, epoch, kSeed,
                                       kFps);
  }
  // The player quits: the window's close, as the application ends.
  static void quit(std::unique_ptr<Rehearsal>& r) {
    r->driver().requestExit();
    r->advance(5);
    r.reset();
  }
  static std::shared_ptr<game::TitleScene> title(Rehearsal& r) {
    return std::dynamic_pointer_cast<game::TitleScene>(r.main().sceneController->getStartScene());
  }
  static bool onMain(Rehearsal& r) {
    return r.main().sceneController->getStartClass() == "MainScene";
  }
  static game::StatusManager& sm(Rehearsal& r) { return *r.main().pro->statusManager; }
  // The title up with its house ad closed.
  static void atTitle(Rehearsal& r) {
    r.advance(60);
    TAP(r, "button_close");
  }
  // Types into a field as a player does: a tap on it, then the keys.
  static void typeInto(Rehearsal& r, const std::string& field, const std::string& text) {
    TAP(r, field, 60, 5);
    r.driver().typeText(text);
    r.advance(2);
  }
  // From the title: the transfer menu, the load dialog, the ID and password, OK.
  static void load(Rehearsal& r, const std::string& id) {
    TAP(r, "dataIkouButton");
    TAP(r, "loadButton");
    ASSERT_NO_FATAL_FAILURE(typeInto(r, "idText", id));
    ASSERT_NO_FATAL_FAILURE(typeInto(r, "pwText", kPassword));
    TAP(r, "okButton", 60, 30);
  }
  // Start on the title, then on until the main screen has settled.
  static void startGame(Rehearsal& r) {
    TAP(r, "startButton");
    ASSERT_TRUE(r.until([&] { return onMain(r); }, 900)) << r.controls();
    r.advance(120);
  }
  // The cafe the old phone left: its account, its finished opening and its day's bonus.
  void expectTheOldCafe(Rehearsal& r, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(onMain(r));
    const rt::Value* id = r.main().so->data.get("System.ZQUserId");
    EXPECT_EQ(id ? id->toString() : "(none)", oldAccount);
    EXPECT_TRUE(sm(r).isFinishedOpTutorial) << "the opening would start again";
    EXPECT_EQ(sm(r).logInBonusGetNo, 1);
    EXPECT_EQ(sm(r).getFacilityLevel(1), oldFacilityLevel);
    auto scene =
        std::dynamic_pointer_cast<game::MainScene>(r.main().sceneController->getStartScene());
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->pop(game::MainScene::SLOT_STORY)) << "no story plays on a loaded cafe";
    r.shot(what);
  }

  // One clock start for every run, on a whole second.
  const double epoch = std::floor(std::chrono::duration<double, std::milli>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count() /
                                  1000) *
                       1000;
  std::string oldAccount;
  int oldFacilityLevel = 0;
};

TEST_F(Transfer, ALoadedSavePlaysTheOldCafeAfterTheOkAStartAndARestart) {
  std::string backupId;
  {
    auto old = launch("old");
    ASSERT_NO_FATAL_FAILURE(sessiontest::playToTheFirstLoginBonus(*old));
    old->advance(30);
    oldAccount = old->main().so->data.get("System.ZQUserId")->toString();
    oldFacilityLevel = sm(*old).getFacilityLevel(1);
    quit(old);

    // The old phone again: the ID and password issued and the save sent, from the title.
    old = launch("old");
    ASSERT_NO_FATAL_FAILURE(atTitle(*old));
    TAP(*old, "dataIkouButton");
    TAP(*old, "publishButton");
    TAP(*old, "pwButton");
    ASSERT_NO_FATAL_FAILURE(typeInto(*old, "pwText", kPassword));
    TAP(*old, "okButton", 60, 30);
    ASSERT_TRUE(old->until([&] { return title(*old)->hikitugiIdPwConfirmPop != nullptr; }))
        << old->controls();
    backupId = title(*old)->_backup_id;
    ASSERT_EQ(backupId.size(), 12u);
    old->shot("transfer-issued");
    TAP(*old, "closeButton", 60, 30);
    TAP(*old, "saveButton", 60, 30);
    ASSERT_TRUE(old->until([&] { return title(*old)->hikitugiDataSaveCompletePop != nullptr; }))
        << old->controls();
    TAP(*old, "closeButton", 60, 30);
    quit(old);
  }

  // The new phone: its first launch, the load from the title.
  auto phone = launch("new");
  ASSERT_NO_FATAL_FAILURE(atTitle(*phone));
  ASSERT_NO_FATAL_FAILURE(load(*phone, backupId));
  ASSERT_TRUE(phone->until([&] { return title(*phone)->hikitugiLoadCompletePop != nullptr; }))
      << (title(*phone)->hikitugiLoadFailedPop ? "load failed\n" : "") << phone->controls();
  phone->advance(15);
  phone->shot("transfer-loaded");
  // The notice's OK: back to a new title, where Start logs in with the loaded save.
  const auto loadedOn = title(*phone);
  TAP(*phone, "closeButton", 60, 30);
  ASSERT_TRUE(phone->until([&] {
    return title(*phone) && title(*phone) != loadedOn &&
           phone->main().sceneController->getStartClass() == "TitleScene";
  })) << phone->controls();
  ASSERT_NO_FATAL_FAILURE(atTitle(*phone));
  ASSERT_NO_FATAL_FAILURE(startGame(*phone));
  ASSERT_NO_FATAL_FAILURE(expectTheOldCafe(*phone, "loaded-cafe"));
  quit(phone);

  // Quit and started again: the title, the same backup tried once more, then the game.
  phone = launch("new");
  ASSERT_NO_FATAL_FAILURE(atTitle(*phone));
  ASSERT_NO_FATAL_FAILURE(load(*phone, backupId));
  ASSERT_TRUE(phone->until([&] { return title(*phone)->hikitugiLoadFailedPop != nullptr; }))
      << phone->controls();
  phone->advance(15);
  phone->shot("transfer-load-again");
  EXPECT_EQ(
      title(*phone)->hikitugiLoadFailedPop->get<rt::TextField>("mc_dialog.messageText")->text(),
      "この引き継ぎIDはすでに使用されています。");
  TAP(*phone, "closeButton", 60, 30);
  // The load dialog and the transfer menu closed, Start.
  TAP(*phone, "closeButton", 60, 30);
  TAP(*phone, "closeButton", 60, 30);
  ASSERT_NO_FATAL_FAILURE(startGame(*phone));
  ASSERT_NO_FATAL_FAILURE(expectTheOldCafe(*phone, "restarted-cafe"));
  EXPECT_EQ(srv->requests("/api/v1/save/lock").size(), 1u);
}

}  // namespace
