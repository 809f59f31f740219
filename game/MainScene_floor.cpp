// The main screen's side of the cafe floor: the floor is started with the scene, dragged by its
// scroller, checked for what is shown every frame, stepped while the area loop runs, and
// deleted with the scene. Its motion stops when the app is suspended and when it resumes.
//
// A press and release on the floor count as a tap when the release comes at most 500 ms after
// the press, less than 10 px from it, and while the scroll stands still; a tapped bubble pays
// 1 to stage-count happy coins and leaves a rising label.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/AreaMC.h"
#include "game/clips/PointButton.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/character/Customer.h"
#include "game/clips/kitchen/FacilityBase.h"
#include "game/corvalt/utility/K3.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/AnimHelper/AnimHelperManager.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/system/GroupMCScroll.h"
#include "game/system/MyClickManager.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/stage/RunLoop.h"

namespace game {

using corvalt::McUtil;

namespace {

constexpr double TAP_MAX_MS = 500;
constexpr double TAP_MAX_DISTANCE = 10;

}  // namespace

void MainScene::buildFloor() {
  areaMC = find<AreaMC>("areaMC");
  if (!areaMC) return;
  areaMC->_start(this, isFinishedOpTutorial);
  groupMCScroll = std::make_shared<GroupMCScroll>(areaMC, this);
  if (main && main->myClickManager) main->myClickManager->setDownMeido(areaMC, 0);
  groupMCScroll->_start();
}

void MainScene::startFloor() {
  if (!areaMC) return;
  if (main && main->myClickManager) {
    main->myClickManager->addEventListenerDownUp(
        areaMC, [this](rt::MouseEvent& e) { tapDownArea(e); },
        [this](rt::MouseEvent& e) { tapUpArea(e); });
    main->myClickManager->setDownMeido(areaMC, 0);
  }
  areaMC->updateAllCafeInterior();
  if (!isFinishedOpTutorial) {
    // The first run opens with the floor gliding in; it takes no taps and no drags meanwhile.
    areaMC->setY(OPENING_START_Y);
    McUtil::disableTap(areaMC);
    groupAnimHelpher = rt::make<AnimHelperManager>();
    openingPhase = 0;
    openingCount = 0;
  }
}

void MainScene::floorOpening() {
  if (!areaMC || !groupAnimHelpher) return;
  switch (openingPhase) {
    case 0:
      if (++openingCount < OPENING_WAIT_FRAMES) break;
      groupAnimHelpher->setMoveGradually(areaMC, 0, OPENING_END_Y, OPENING_GLIDE_FRAMES);
      openingPhase = 1;
      [[fallthrough]];
    case 1:
      groupAnimHelpher->play_loop();
      if (groupAnimHelpher->isMove()) break;
      openingPhase = 2;
      openingCount = 0;
      break;
    case 2:
      if (++openingCount < OPENING_WAIT_FRAMES) break;
      openingPhase = 3;
      showStory(ConstantTag::SCENARIO_STORY_FACILITY_1);
      animStat = STEP_TAIKI;
      break;
    default:
      break;
  }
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

void MainScene::tapDownArea(rt::MouseEvent& e) {
  lastTapTime = rt::getTimer();
  lastTapX = e.stageX();
  lastTapY = e.stageY();
}

void MainScene::tapUpArea(rt::MouseEvent& e) {
  if (lastTapTime < 0) return;
  const double pressedAt = lastTapTime;
  lastTapTime = -1;
  if (groupMCScroll && groupMCScroll->isMoving()) return;
  if (rt::getTimer() - pressedAt > TAP_MAX_MS) return;
  if (corvalt::K3::dist(lastTapX, lastTapY, e.stageX(), e.stageY()) >= TAP_MAX_DISTANCE) return;
  // The object under the finger: the target or the nearest of its holders that reacts.
  for (auto* o = dynamic_cast<rt::DisplayObject*>(e.target()); o && o != areaMC.get();
       o = o->parent()) {
    if (auto* facility = dynamic_cast<FacilityBase*>(o)) {
      // A control's id latched in this frame wins over the facility.
      if (buttonFlg != 0) return;
      facility->startTappedEffect();
      onListTapFacilityButton();
      return;
    }
    if (auto* bubble = dynamic_cast<PointButton*>(o)) {
      tapPoints(*bubble);
      return;
    }
    if (auto* staff = dynamic_cast<CharacterBase*>(o)) {
      staff->startJump();
      return;
    }
    if (auto* customer = dynamic_cast<Customer*>(o)) {
      customer->startCommonJump();
      return;
    }
  }
}

void MainScene::tutorialRaitenEndCallBack() {
  // The first guest has eaten: the tutorial story, the cafe's first serving in stock and the
  // coins on show.
  showStory(ConstantTag::SCENARIO_MAIN_TUTORIAL);
  if (auto sm = main && main->pro ? main->pro->statusManager : nullptr) sm->addMealStock(1);
  if (coinDisp) coinDisp->setVisible(true);
}

void MainScene::storyFirstCustomer() {
  if (areaMC) areaMC->tutorialRaitenStart();
}

void MainScene::tapPoints(PointButton& bubble) {
  const std::int32_t seat = bubble.dispId();
  if (!areaMC || !areaMC->isTapPoint(seat)) return;
  if (mainSeFlg() && main && main->soundMaster) main->soundMaster->playSE("se_jewel");
  for (std::size_t n = 1; n < pointSymbols.size(); ++n) {
    if (pointSymbols[n]) continue;
    const std::int32_t stages = sm ? sm->stageSearchMaxId() : 1;
    const std::int32_t points = corvalt::Random::range(1, stages);
    auto label = PointSymbol::create();
    if (popDummyLayer && popDummyLayer->parent() == this)
      addChildAt(label, getChildIndex(popDummyLayer.get()));
    else
      addChild(label);
    const auto at = McUtil::globalPoint(bubble);
    label->animStart(at.x, at.y, points);
    pointSymbols[n] = label;
    if (sm) {
      sm->addPoint(points);
      sm->setPointCafeFalse(seat);
      sm->addChallenge("pointTap");
      if (sm->todayPointTapCount == 1) checkChallengeButtonNotice();
    }
    break;
  }
}

void MainScene::stepPointSymbols() {
  for (auto& label : pointSymbols) {
    if (!label) continue;
    if (label->stat == PointSymbol::STAT_DONE) {
      label->_delete();
      label.reset();
    } else {
      label->play_loop();
    }
  }
}

void MainScene::deleteFloor() {
  if (groupAnimHelpher) {
    groupAnimHelpher->remove();
    groupAnimHelpher.reset();
  }
  for (auto& label : pointSymbols) {
    if (label) label->_delete();
    label.reset();
  }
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
