// The main screen's test panel of debug builds and what its buttons ask of the scene. Release
// builds register no tap for the panel's button, so the panel is never made.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/pop/TestParmPop.h"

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

void MainScene::hideTestButtons() {
  for (const auto& button : {std::static_pointer_cast<rt::DisplayObject>(testSceneChangeButton),
                             std::static_pointer_cast<rt::DisplayObject>(testBalanceSkipButton),
                             part<rt::DisplayObject>(headerUI, "testPrmButton")})
    if (button) button->setVisible(false);
}

}  // namespace game
