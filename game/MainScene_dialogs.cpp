// The main screen's openers of the notice and error dialogs.
#include "game/MainScene.h"
#include "game/pop/DateChangeGotoTitlePop.h"
#include "game/pop/common/MaintenanceErrorPop.h"
#include "game/pop/common/NetworkErrorGotoTitlePop.h"
#include "game/pop/common/NetworkErrorPop.h"

namespace game {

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

}  // namespace game
