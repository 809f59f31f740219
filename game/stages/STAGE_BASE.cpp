/*
 * Animates the cooking stage: the character's pose, a short bounce of the facility and meals
 * flying onto a pile. The delayed change methods play a sound at once and queue the pose change on
 * the Delay object. play_loop advances that object, the bounce and the moving meals, so nothing
 * queued happens unless it is called each frame.
 */
#include "game/stages/STAGE_BASE.h"

#include "game/Main.h"
#include "game/clips/stage/StageMealMC.h"
#include "game/corvalt/utility/Delay.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "game/system/MyClickManager.h"

namespace game {

STAGE_BASE::STAGE_BASE() {
  fuwan = find<rt::MovieClip>("_fuwan");
  facility = find<rt::MovieClip>("_facility");
  mealDummyLayer = getChildByName("_mealDummyLayer");
  mealFrontDummyLayer = getChildByName("_mealFrontDummyLayer");
  // Not standalone: the waits count only in the picture's own frame step.
  delay = std::make_shared<corvalt::Delay>(false);
  // The facility's resting place is both the base of the bounce and the starting point of each
  // meal's flight.
  if (facility) {
    facilityDefX = facility->x();
    facilityDefY = facility->y();
  }
  // The dummy layers are only placeholders in the layout; the front one marks the depth for new
  // meals.
  if (mealDummyLayer) mealDummyLayer->setVisible(false);
  if (mealFrontDummyLayer) mealFrontDummyLayer->setVisible(false);
  corvalt::McUtil::disableTap(this);
}

STAGE_BASE::~STAGE_BASE() {
  if (delay) delay->dispose();
}

std::string STAGE_BASE::symbolName(std::int32_t stageNo) {
  return "STAGE_" + std::to_string(stageNo);
}

void STAGE_BASE::_start(BaseScene* s) {
  scene = s;
  changeTaiki();
}

void STAGE_BASE::play_loop() {
  if (delay) delay->playLoop();
  if (isMoveFacility) {
    // The counter rises before it is used, so counts 1 to 6 give offsets -2, -6, -10, -5, -2 and
    // 0. The facility is back at rest on count 6, and count 7 ends the bounce.
    ++facilityAnimCnt;
    if (facility && facilityAnimCnt < static_cast<std::int32_t>(FACILITY_ANIM_Y.size()))
      facility->setY(facilityDefY + FACILITY_ANIM_Y[facilityAnimCnt]);
    if (facilityAnimCnt >= 7) isMoveFacility = false;
  }
  for (auto& m : stageMeals)
    if (m->isMove) m->play_loop();
}

void STAGE_BASE::startBirthMealAnim(std::int32_t mealId) {
  // An id outside 1 to MEAL_MAX adds no meal and takes no place in the pile.
  if (mealId <= 0 || mealId > ConstantTag::MEAL_MAX) return;
  auto meal = rt::make<StageMealMC>();
  meal->changeBmpStdBottom(mealId);
  // Inserting at the front layer's own index puts the meal just behind that layer and above
  // earlier meals.
  if (mealFrontDummyLayer)
    addChildAt(meal, getChildIndex(mealFrontDummyLayer.get()));
  else
    addChild(meal);
  stageMeals.push_back(meal);
  const double endX = pilePosArray_X[pileNumperRow];
  // Three meals fill a row, then the next row sits 40 higher: the fourth meal lands at x 64, y 758
  // - 40 = 718. In row 26 the sum is 758 - 1040 = -282, which is held at -250.
  double endY = pilePosArray_Y[pileNumperRow] - PILE_ROW_STEP * pileRow;
  if (endY < PILE_TOP_LIMIT) endY = PILE_TOP_LIMIT;
  meal->setMoveProcess(facilityDefX, endX, facilityDefY, endY);
  if (++pileNumperRow > 2) {
    pileNumperRow = 0;
    ++pileRow;
  }
}

void STAGE_BASE::setMealDelayMax(std::int32_t frames) {
  for (auto& m : stageMeals)
    if (m->animStep == 0) m->setAnimDelayMax(frames);
}

void STAGE_BASE::changeSucccessNormalDelay() {
  playSE("se_battle_safe");
  // The meals get the same frame count as the queued pose change below.
  setMealDelayMax(COOKING_STAGE_ANIMATION_RAPID_DELAY);
  delay->newProcess(COOKING_STAGE_ANIMATION_RAPID_DELAY, [this] {
    changeSucccess();
    startFacilityAnim();
  });
}

void STAGE_BASE::changeSucccessComboDelay() {
  playSE("se_battle_critical");
  setMealDelayMax(COOKING_STAGE_ANIMATION_COMBO_DELAY);
  delay->newProcess(COOKING_STAGE_ANIMATION_COMBO_DELAY, [this] {
    changeSucccess();
    startFacilityAnim();
  });
}

void STAGE_BASE::changeFailedDelay() {
  playSE("se_level_up");
  delay->newProcess(COOKING_STAGE_ANIMATION_RAPID_DELAY, [this] { changeFailed(); });
}

void STAGE_BASE::changeSucccess() {
  playSE("se_pon");
  // Frame 1 is the facility's idle picture, where changeTaiki stops it.
  if (facility) facility->gotoAndPlay(2);
  if (fuwan)
    if (auto mc = fuwan->find<rt::MovieClip>("mc")) mc->gotoAndStop(2);
}

void STAGE_BASE::changeFailed() {}

void STAGE_BASE::changeBonus() {
  if (fuwan)
    if (auto mc = fuwan->find<rt::MovieClip>("mc")) mc->gotoAndStop(3);
}

void STAGE_BASE::changeTaiki() {
  if (fuwan)
    if (auto mc = fuwan->find<rt::MovieClip>("mc")) mc->gotoAndStop(1);
  if (facility) facility->gotoAndStop(1);
}

std::int32_t STAGE_BASE::pose() const {
  // 0 means there is no character clip to read a pose from.
  if (!fuwan) return 0;
  auto mc = fuwan->find<rt::MovieClip>("mc");
  return mc ? mc->currentFrame() : 0;
}

void STAGE_BASE::startFacilityAnim() {
  facilityAnimCnt = 0;
  isMoveFacility = true;
}

void STAGE_BASE::playSE(const char* name) {
  auto* main = Main::getInstance();
  if (main && main->soundMaster) main->soundMaster->playSE(name);
}

void STAGE_BASE::_delete() {
  Tutility::_stopAllClips(*this);
  auto* main = Main::getInstance();
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  for (auto& m : stageMeals) m->_delete();
  stageMeals.clear();
  fuwan.reset();
  facility.reset();
  mealDummyLayer.reset();
  mealFrontDummyLayer.reset();
  // The destructor repeats this for a stage destroyed without _delete, since its queued steps
  // refer to this object.
  if (delay) delay->dispose();
  delay.reset();
  scene = nullptr;
}

}  // namespace game
