// The main screen's test panel of debug builds and what its buttons ask of the scene. Release
// builds register no tap for the panel's button, so the panel is never made.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/manager/StatusManager.h"
#include "game/pop/TestParmPop.h"
#include "game/system/ServerAccess/ApiResult.h"

namespace game {

void MainScene::openTestParmPop() {
  if (!main || !main->DEBUG_MODE) return;
  if (!testParmPop) {
    testParmPop = TestParmPop::create();
    if (!testParmPop) return;
    if (popDummyLayer && popDummyLayer->parent() == this)
      addChildAt(testParmPop, getChildIndex(popDummyLayer));
    else
      addChild(testParmPop);
    testParmPop->_start(this);
  }
  testParmPop->setVisible(true);
}

void MainScene::testDia(const std::string& diaMaster) {
  if (!main || !main->DEBUG_MODE || !sm) return;
  const std::int32_t amount = DiaMaster::diaNum(diaMaster);
  sm->addFreeJewel(amount);
  sm->addPaidJewel(amount);
  diaUpdate();
  if (!main->serverAccess) return;
  main->serverAccess->diaApiRequest(
      diaMaster, true, [this](const std::string&) { diaUpdate(); },
      [this](const std::string& result, const ApiRequestInfo& info) {
        if (result == ApiResult::MAINTENANCE)
          showMaintenanceErrorPop();
        else
          showNetworkErrorPop(info.responseCode > 0 ? info.responseCode : 0);
      });
}

void MainScene::hideTestButtons() {
  for (const auto& button : {std::static_pointer_cast<rt::DisplayObject>(testSceneChangeButton),
                             std::static_pointer_cast<rt::DisplayObject>(testBalanceSkipButton),
                             part<rt::DisplayObject>(headerUI, "testPrmButton")})
    if (button) button->setVisible(false);
}

}  // namespace game
