/*
 * Moves a runner through one delivery, as a state machine stepped by play_loop. _start fixes the
 * side, the entry edge and the goal for a seat; startRaitenAnim then sends the runner to a
 * facility, where it stays until the dish calls startTakeAnim. From there timed waits and arrivals
 * lead through the carry, the serving and the way out, back to the hidden idle state. Each state's
 * start method calls reset first, so no wait or movement flag leaks from the state before.
 */
#include "game/clips/kitchen/Carry.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/AreaMC.h"
#include "game/clips/kitchen/FacilityBase.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "runtime/assets/Library.h"

namespace game {

using corvalt::McUtil;

Carry::Carry() : main(Main::getInstance()) {
  cloud = find<rt::DisplayObject>("cloud");
  shadow = find<rt::DisplayObject>("shadow");
  kiseki = find<rt::MovieClip>("kiseki");
  McUtil::disableTap(this);
}

std::shared_ptr<Carry> Carry::create() { return rt::Library::instance().create<Carry>("Carry"); }

void Carry::_start(MainScene* mainScene, AreaMC* area, std::int32_t seat, double bottomLineY) {
  scene = mainScene;
  floor = area;
  orderCustomerNo = seat;
  bottomLine = bottomLineY;
  if (main && main->pro) {
    side = main->pro->searchSeatCarryIsLeftOrRight(seat);
    carryDirection = main->pro->searchSeatCarryIsUpOrDown(seat);
  }
  entryX = side == ConstantTag::CARRY_LEFT ? LEFT_EDGE_X : RIGHT_EDGE_X;
  const double dishX = AreaMC::mealDispX(seat);
  const double dishY = AreaMC::mealDispY(seat);
  // Cafe seats put the runner 24 px beside the dish, even seats to the right and odd seats to the
  // left: a dish at x 200 gives 224 for seat 2 and 176 for seat 3. Higher seat numbers stop under
  // the dish's x at bottomLine.
  if (seat <= ConstantTag::CAFE_SEAT_NUM) {
    _goalX = seat % 2 == 0 ? dishX + 24 : dishX - 24;
    _goalY = dishY + 24;
  } else {
    _goalX = dishX;
    _goalY = bottomLine;
  }
  startTaiki();
}

// Position, speeds and _animStat survive this call. A pending wait does not, so a state has to
// call wait after reset.
void Carry::reset() {
  carryCount = 0;
  isMove = false;
  trailCount = 0;
  waitLeft = 0;
  waitNext = nullptr;
}

void Carry::wait(void (Carry::*next)()) {
  waitLeft = WAIT_FRAMES;
  waitNext = next;
}

void Carry::placeTrail(Trail t) {
  if (!kiseki) return;
  switch (t) {
    case Trail::FloatRight:
      kiseki->setRotation(180);
      kiseki->setX(-30);
      kiseki->setY(12);
      break;
    case Trail::FloatLeft:
      kiseki->setRotation(0);
      kiseki->setX(30);
      kiseki->setY(12);
      break;
    case Trail::CarryUp:
      kiseki->setRotation(90);
      kiseki->setX(0);
      kiseki->setY(20);
      break;
    case Trail::CarryDown:
      kiseki->setRotation(-90);
      kiseki->setX(0);
      kiseki->setY(-30);
      break;
  }
}

// Being hidden also halts the floating, the trail and the wait countdown in play_loop, so the
// scales are put back to 1 here for the next order.
void Carry::startTaiki() {
  reset();
  _animStat = ANIM_END;
  setX(0);
  setY(0);
  setVisible(false);
  targetFacilityNo = 0;
  for (const auto& part : {cloud, shadow})
    if (part) {
      part->setScaleX(1);
      part->setScaleY(1);
    }
  floatPhase = 1;
}

void Carry::startRaitenAnim(std::int32_t facility) {
  reset();
  _animStat = ANIM_RAITEN_MOVE;
  isMove = true;
  setVisible(true);
  targetFacilityNo = facility;
  setX(entryX);
  double facilityY = 0;
  // If the facility is out of range or absent, the target stays at x 0 and the runner still
  // arrives, so the state does not hang.
  facilityX = 0;
  if (floor && facility >= 1 && facility <= AreaMC::FACILITY_MAX) {
    if (const auto& f = floor->kitchenFacilityies[facility]) {
      facilityX = f->x();
      facilityY = f->y();
    }
  }
  double mealAnimY = 0;
  if (main && main->dataTables && main->dataTables->facilityMaster)
    if (auto data = main->dataTables->facilityMaster->getData(facility))
      mealAnimY = data->mealAnimY();
  setY(facilityY + mealAnimY);
  const bool left = side == ConstantTag::CARRY_LEFT;
  speedX = left ? CARRY_SPEED_BASE : -CARRY_SPEED_BASE;
  placeTrail(left ? Trail::FloatRight : Trail::FloatLeft);
}

// No wait is set here, so time alone does not end this state; startTakeAnim does, called by the
// dish's handOver.
void Carry::startTakeTaikiAnim() {
  reset();
  _animStat = ANIM_TAKE_TAIKI;
}

void Carry::startTakeAnim() {
  reset();
  _animStat = ANIM_TAKE;
  wait(&Carry::startCarryMoveAnim);
}

void Carry::startCarryMoveAnim() {
  reset();
  _animStat = ANIM_CARRY_MOVE;
  isMove = true;
  carryCount = 0;
  const bool up = carryDirection == ConstantTag::COUNTER_UP;
  const double dx = _goalX - x();
  const double dy = _goalY - y();
  // A carry shorter than one step still takes one frame: a total of 0 would never arrive.
  if (std::abs(dy) >= std::abs(dx)) {
    _carryTotal = std::max(1, static_cast<std::int32_t>(std::abs(dy) / CARRY_SPEED_BASE));
    speedY = up ? -CARRY_SPEED_BASE : CARRY_SPEED_BASE;
    speedX = dx / _carryTotal;
  } else {
    _carryTotal = std::max(1, static_cast<std::int32_t>(std::abs(dx) / CARRY_SPEED_BASE));
    speedX = dx >= 0 ? CARRY_SPEED_BASE : -CARRY_SPEED_BASE;
    speedY = dy / _carryTotal;
  }
  placeTrail(up ? Trail::CarryUp : Trail::CarryDown);
}

void Carry::startGiveTaikiAnim() {
  reset();
  _animStat = ANIM_GIVE_TAIKI;
  wait(&Carry::startGive);
}

// The meal is served as this state begins, and the wait that follows holds the runner at the seat
// for a moment before it leaves.
void Carry::startGive() {
  reset();
  _animStat = ANIM_GIVE;
  if (floor) floor->serveMeal(orderCustomerNo);
  wait(&Carry::startTaitenMove);
}

void Carry::startTaitenMove() {
  reset();
  _animStat = ANIM_TAITEN_MOVE;
  isMove = true;
  const bool left = side == ConstantTag::CARRY_LEFT;
  speedX = left ? -CARRY_SPEED_BASE : CARRY_SPEED_BASE;
  placeTrail(left ? Trail::FloatLeft : Trail::FloatRight);
}

// Cloud and shadow scale in opposite directions between 0.9 and 1.1, and the cloud alone decides
// when to turn. Both tests run in one call, so on the frame that ends phase 1 the cloud is set to
// 0.9 and at once grows to 0.91.
void Carry::stepFloat() {
  auto scaleBy = [](const std::shared_ptr<rt::DisplayObject>& o, double d) {
    if (!o) return;
    o->setScaleX(o->scaleX() + d);
    o->setScaleY(o->scaleX());
  };
  auto setScale = [](const std::shared_ptr<rt::DisplayObject>& o, double v) {
    if (!o) return;
    o->setScaleX(v);
    o->setScaleY(v);
  };
  if (floatPhase == 1) {
    scaleBy(cloud, -0.01);
    scaleBy(shadow, 0.01);
    if (cloud && cloud->scaleX() < 0.9) {
      setScale(cloud, 0.9);
      setScale(shadow, 1.1);
      floatPhase = 2;
    }
  }
  if (floatPhase == 2) {
    scaleBy(cloud, 0.01);
    scaleBy(shadow, -0.01);
    // Repeated steps of 0.01 add up with rounding error; the tolerance lets a sum just under 1.1
    // count as having reached it.
    if (cloud && cloud->scaleX() >= 1.1 - 1e-9) {
      setScale(cloud, 1.1);
      setScale(shadow, 0.9);
      floatPhase = 1;
    }
  }
}

void Carry::play_loop() {
  if (visible()) {
    // A wait of 10 ends on the tenth visible frame. waitNext is emptied before the call because
    // the next state may set a wait of its own, as startGive does. The switch below then already
    // sees the new state, so a carry takes its first step in this same frame.
    if (waitNext && --waitLeft <= 0) {
      auto next = waitNext;
      waitNext = nullptr;
      (this->*next)();
    }
    stepFloat();
    if (isMove && ++trailCount > TRAIL_FRAMES) {
      trailCount = 0;
      if (kiseki) kiseki->gotoAndPlay("open");
    }
  }
  const bool left = side == ConstantTag::CARRY_LEFT;
  switch (_animStat) {
    case ANIM_RAITEN_MOVE:
      setX(x() + speedX);
      // Steps of 6 px rarely land exactly on the target, so passing it counts as arrival and x is
      // put back. From -64 to a facility at 100, step 28 reaches 104 and is corrected to 100.
      if (left ? x() >= facilityX : x() <= facilityX) {
        setX(facilityX);
        startTakeTaikiAnim();
      }
      break;
    case ANIM_CARRY_MOVE:
      ++carryCount;
      setX(x() + speedX);
      setY(y() + speedY);
      // Arrival is judged by counted frames and not by position, which is why _carryTotal has to
      // be at least 1.
      if (carryCount >= _carryTotal) startGiveTaikiAnim();
      break;
    case ANIM_TAITEN_MOVE:
      setX(x() + speedX);
      if (left ? x() <= LEFT_EDGE_X : x() >= RIGHT_EDGE_X) {
        setX(left ? LEFT_EDGE_X : RIGHT_EDGE_X);
        startTaiki();
      }
      break;
    default:
      break;
  }
}

void Carry::_delete() {
  if (kiseki) kiseki->stop();
  reset();
  kiseki.reset();
  cloud.reset();
  shadow.reset();
  scene = nullptr;
  floor = nullptr;
  main = nullptr;
}

}  // namespace game
