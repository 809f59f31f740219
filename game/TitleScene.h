#pragma once
// The title scene (library symbol "TitleScene"): the first scene of every run and the one a
// reboot returns to. It shows the version and the maker's user id, gates the game behind the
// terms agreement, logs in to the game server, stops for a required update, offers an
// optional one, raises the local jewel balances to the server's, starts the player state and
// hands over to the main screen. It runs no game second, neither saves on suspension nor
// refreshes timers on resume, and answers the Back key with the game-end confirmation.
//
// The buttons only raise bits in buttonFlg; the frame loop answers the first one and polls
// each dialog it holds (at most one of each kind), discarding a dialog once it has closed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/BaseScene.h"
#include "runtime/display/TextField.h"

namespace game {

struct ApiRequestInfo;
class GameEndConfirmPop;
class HikitugiDataSaveCompletePop;
class HikitugiIdPwConfirmPop;
class HikitugiIdPwCopyCompletePop;
class HikitugiLoadCompletePop;
class HikitugiLoadFailedPop;
class HikitugiLoadIdPwInputPop;
class HikitugiPop;
class HikitugiPublishPop;
class HikitugiPwInputPop;
class HikitugiPwUpdateConfirmPop;
class LineAtPop;
class MaintenanceErrorPop;
class NetworkErrorPop;
class RegalAgreePop;
class RegalPop;
class SharePop;
class UpdateOptionalPop;
class UpdateRequiredPop;

class TestTitleParmPop;
class TitleScene : public BaseScene {
 public:
  TitleScene();

  // Made from the library.
  static std::shared_ptr<TitleScene> create();

  void _start() override;
  // The cloud strip, the scene's bits, then each held dialog; no game second.
  void play_loop() override;
  // The base's steps without clearing the player state's callbacks.
  void _remove() override;
  void _delete() override;
  void _chudan() override {}
  void _active() override {}
  void onBackKey() override;

  void showMaintenanceErrorPop();
  void showNetworkErrorPop(std::int32_t responseCode, const std::string& message = "",
                           const std::string& errorCode = "");

  // The bits the main buttons raise: 1 start, 2 privacy page, 4 messaging app, 8 share,
  // 16 save transfer.
  std::int32_t buttonFlg = 0;

  std::shared_ptr<rt::TextField> versionText;
  std::shared_ptr<rt::TextField> userIdText;

  std::shared_ptr<LineAtPop> lineAtPop;
  std::shared_ptr<RegalAgreePop> regalAgreePop;
  std::shared_ptr<RegalPop> regalPop;
  std::shared_ptr<UpdateOptionalPop> updateOptionalPop;
  std::shared_ptr<UpdateRequiredPop> updateRequiredPop;
  std::shared_ptr<NetworkErrorPop> networkErrorPop;
  std::shared_ptr<MaintenanceErrorPop> maintenanceErrorPop;
  std::shared_ptr<SharePop> sharePop;
  std::shared_ptr<GameEndConfirmPop> gameEndConfirmPop;
  std::shared_ptr<HikitugiPop> hikitugiPop;
  std::shared_ptr<HikitugiPublishPop> hikitugiPublishPop;
  std::shared_ptr<HikitugiPwUpdateConfirmPop> hikitugiPwUpdateConfirmPop;
  std::shared_ptr<HikitugiPwInputPop> hikitugiPwInputPop;
  std::shared_ptr<HikitugiIdPwConfirmPop> hikitugiIdPwConfirmPop;
  std::shared_ptr<HikitugiIdPwCopyCompletePop> hikitugiIdPwCopyCompletePop;
  std::shared_ptr<HikitugiDataSaveCompletePop> hikitugiDataSaveCompletePop;
  std::shared_ptr<HikitugiLoadIdPwInputPop> hikitugiLoadIdPwInputPop;
  std::shared_ptr<HikitugiLoadFailedPop> hikitugiLoadFailedPop;
  std::shared_ptr<HikitugiLoadCompletePop> hikitugiLoadCompletePop;
  // Debug builds: the test panel and the balance tools' buttons (TitleScene_debug.cpp).
  std::shared_ptr<TestTitleParmPop> testPrmPop;
  static constexpr std::array<const char*, 5> TEST_BUTTONS = {
      "testPrmButton", "autoPlay1Button", "autoPlay10Button", "playDataResetButton",
      "manualPlayLoggingButton"};
  void startDebugTools();
  // Shows the panel's button once this run's server time is known.
  void updateDebugTools();
  void deleteDebugTools();
  bool testPrmButtonWaiting = false;

  // The save transfer's server calls, as its dialogs start them. password: a transfer ID and
  // password are issued; upload: the whole save goes up; download: the save of that ID and
  // password replaces this one and the backup is locked.
  void password(const std::string& typedPassword);
  void upload();
  void download(const std::string& typedPassword, const std::string& backupId);

  // The ID and password of the last successful password call.
  std::string _backup_id;
  std::string _password;

 private:
  void login();
  void loginSuccess();
  void loginFailed(const std::string& apiResult, const ApiRequestInfo& info);
  void gameStart();
  void updateUserIdDisp();
  void adjustUI();
  void onCmButton();
  void answerButtons();
  void pollDialogs();
  void pollTransferDialogs();
  void lock(const std::string& backupId);
  void downloadSuccess(const std::string& backupId);
  // Maintenance, else the network error dialog with the HTTP status alone.
  void transferFailed(const std::string& apiResult, const ApiRequestInfo& info);
  void registerBit(const std::string& part, std::int32_t bit);
  void deleteAllDialogs();
};

}  // namespace game
