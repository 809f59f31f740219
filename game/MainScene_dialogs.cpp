// The main screen's openers of the notice and error dialogs.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/DateChangeGotoTitlePop.h"
#include "game/pop/RegalPop.h"
#include "game/pop/ReviewPop.h"
#include "game/pop/account/HikitugiGotoTitleConfirmPop.h"
#include "game/pop/common/MaintenanceErrorPop.h"
#include "game/pop/common/NetworkErrorGotoTitlePop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "game/system/ServerAccess/ApiRequestInfo.h"
#include "game/system/ServerAccess/ApiResult.h"

namespace game {

// Openers in this file hand openPop a slot, a factory and a starter that runs the dialog's own
// _start. The starter gets a BasePop and casts it with static_cast, which checks nothing at run
// time, so slot, factory and cast must all name the same dialog class.
void MainScene::showDateChangeGotoTitlePop() {
  openPop(
      SLOT_DATE_CHANGE_GOTO_TITLE, [] { return DateChangeGotoTitlePop::create(); },
      [](BasePop& pop) { static_cast<DateChangeGotoTitlePop&>(pop)._start(); });
}

void MainScene::showNetworkErrorPop(std::int32_t responseCode, const std::string& message,
                                    const std::string& errorCode) {
  openPop(
      SLOT_NETWORK_ERROR, [] { return NetworkErrorPop::create(); },
      [=](BasePop& pop) {
        // Captured by value, so the starter holds its own copies of both strings and does not
        // depend on the caller's references.
        static_cast<NetworkErrorPop&>(pop)._start(responseCode, message, errorCode);
      });
}

void MainScene::showNetworkErrorGotoTitlePop(std::int32_t responseCode) {
  openPop(
      SLOT_NETWORK_ERROR_GOTO_TITLE, [] { return NetworkErrorGotoTitlePop::create(); },
      [=](BasePop& pop) { static_cast<NetworkErrorGotoTitlePop&>(pop)._start(responseCode); });
}

void MainScene::showMaintenanceErrorPop() {
  openPop(
      SLOT_MAINTENANCE_ERROR, [] { return MaintenanceErrorPop::create(); },
      [](BasePop& pop) { static_cast<MaintenanceErrorPop&>(pop)._start(); });
}

void MainScene::showHikitugiGotoTitleConfirmPop() {
  // Played before openPop and whatever it returns; main and soundMaster may be null, in which case
  // the dialog opens silently.
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  openPop(
      SLOT_HIKITUGI_GOTO_TITLE_CONFIRM, [] { return HikitugiGotoTitleConfirmPop::create(); },
      [](BasePop& pop) { static_cast<HikitugiGotoTitleConfirmPop&>(pop)._start(); });
}

void MainScene::showReviewPop() {
  openPop(
      SLOT_REVIEW, [] { return ReviewPop::create(); },
      [](BasePop& pop) { static_cast<ReviewPop&>(pop)._start(); });
  // Offered once per game, whatever the answer, also when the app ends before one.
  if (sm) sm->setFinishedReview();
}

void MainScene::showRegalPop(std::int32_t tab) {
  openPop(
      SLOT_REGAL, [] { return RegalPop::create(); },
      [tab](BasePop& pop) { static_cast<RegalPop&>(pop)._start(tab); }, true);
}

// Only the MAINTENANCE result gets its own dialog. Any other failure shows the network error with
// the response code and the shared template text, leaving errorCode at its default.
void MainScene::diaFailed(const std::string& apiResult, const ApiRequestInfo& info) {
  if (apiResult == ApiResult::MAINTENANCE)
    showMaintenanceErrorPop();
  else
    showNetworkErrorPop(info.responseCode, ConstantTag::NETWORK_ERROR_TEMPLATE);
}

// Does nothing outside debug mode or without server access. The request ends in diaUpdate on
// success and in diaFailed otherwise.
void MainScene::testDia(const std::string& code) {
  if (!main || !main->DEBUG_MODE || !main->serverAccess) return;
  // The callbacks hold the scene weakly: a pending request does not keep it alive, and an answer
  // that finds it gone, or finds its main null, is dropped.
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(self());
  main->serverAccess->diaApiRequest(
      code, true,
      [weak](const std::string&) {
        if (auto s = weak.lock(); s && s->main) s->diaUpdate();
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        if (auto s = weak.lock(); s && s->main) s->diaFailed(result, info);
      });
}

}  // namespace game
