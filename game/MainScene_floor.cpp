// The main screen's side of the cafe floor: the floor is started with the scene, dragged by its
// scroller, checked for what is shown every frame, stepped while the area loop runs, and
// deleted with the scene. Its motion stops when the app is suspended and when it resumes.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/AreaMC.h"
#include "game/system/GroupMCScroll.h"
#include "game/system/MyClickManager.h"

namespace game {

void MainScene::buildFloor() {
  areaMC = find<AreaMC>("areaMC");
  if (!areaMC) return;
  areaMC->_start(this, isFinishedOpTutorial);
  groupMCScroll = std::make_shared<GroupMCScroll>(areaMC, this);
  if (main && main->myClickManager) main->myClickManager->setDownMeido(areaMC, 0);
  groupMCScroll->_start();
}

void MainScene::startFloor() {
  if (areaMC) areaMC->updateAllCafeInterior();
}

void MainScene::scrollFloor() {
  if (groupMCScroll) groupMCScroll->play_loop();
  if (areaMC) areaMC->checkDisp();
}

void MainScene::stepFloor() {
  if (areaMC) areaMC->play_loop();
}

void MainScene::stopFloorScroll() {
  if (groupMCScroll) groupMCScroll->teishi();
}

void MainScene::deleteFloor() {
  if (groupMCScroll) {
    groupMCScroll->_remove();
    groupMCScroll.reset();
  }
  if (areaMC) {
    areaMC->_delete();
    areaMC.reset();
  }
}

}  // namespace game
