/*
 * Runs one turn of the lane as a small state machine in laneStat: 0 ready, 1 scrolling, 2 easing
 * after a stop, 3 finished. The order is setMealRangeId, _start, then for each turn initLane,
 * startLane, play_loop once per step and stopLane. Cells that leave on the right re-enter on the
 * left through wrap, which has refill draw new content. stopLane leaves its outcome in hitMealIds,
 * isMealGet and isComboUpdate.
 */
#include "game/clips/develop/Lanes.h"

#include "game/Main.h"
#include "game/clips/develop/LaneFrame.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/AnimHelper/AnimHelperManager.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"

namespace game {

namespace {
StatusManager* state() {
  auto* m = Main::getInstance();
  return m && m->pro ? m->pro->statusManager.get() : nullptr;
}
}  // namespace

Lanes::Lanes() {
  lane = find<rt::MovieClip>("lane");
  // The arrays are numbered from 1 like the layout names, so slot 0 stays null. A cell missing
  // from the layout is null too, hence the checks in the loops.
  for (std::int32_t n = 1; n <= LANE_FRAME_MAX; ++n)
    if (lane) frames[n] = lane->find<LaneFrame>("frame" + std::to_string(n));
  for (std::int32_t k = 1; k <= HIT_MEAL_MAX; ++k) {
    hitWindows[k] = find<rt::MovieClip>("hitWindow" + std::to_string(k));
    coins[k] = find<rt::MovieClip>("coin" + std::to_string(k));
  }
  hitMealIds.fill(0);
  animHelper = rt::make<AnimHelperManager>();
  corvalt::McUtil::disableTap(this);
}

void Lanes::setMealRangeId(std::int32_t start, std::int32_t end) {
  mealStartId = start;
  mealEndId = end;
}

void Lanes::_start(BaseScene* owner, std::int32_t mode) {
  scene = owner;
  changeBetMode(mode);
  resetSpeed();
  // Filling draws from the meal range, so setMealRangeId has to come first; otherwise the default
  // range holds meal 1 alone.
  for (std::int32_t n = 1; n <= LANE_FRAME_MAX; ++n)
    if (frames[n]) refill(*frames[n]);
}

bool Lanes::windowShown(std::int32_t mode, std::int32_t k) {
  if (mode == ConstantTag::COOKING_PLAY_MODE_RAINBOW) return k >= 1 && k <= 5;
  if (mode == ConstantTag::COOKING_PLAY_MODE_GOLD) return k >= 2 && k <= 4;
  return k == 3;
}

void Lanes::changeBetMode(std::int32_t mode) {
  betMode = mode;
  for (std::int32_t k = 1; k <= HIT_MEAL_MAX; ++k)
    if (hitWindows[k]) hitWindows[k]->setVisible(windowShown(mode, k));
}

void Lanes::initLane() {
  // Wakes play_loop, which a finished turn leaves idle. Clearing hitMealIds matters because
  // stopLane writes only the slots of shown windows.
  animStat = ANIM_GAME;
  laneStat = 0;
  hitMealIds.fill(0);
}

void Lanes::startLane(std::int32_t targetMealIdTemp) {
  // Only a ready lane starts; after a stop, initLane must run first. The new target is applied to
  // the frames in either case.
  if (laneStat == 0) laneStat = 1;
  targetMealId = targetMealIdTemp;
  for (std::int32_t n = 1; n <= LANE_FRAME_MAX; ++n)
    if (frames[n]) frames[n]->updateFrameColor(targetMealId);
}

void Lanes::refill(LaneFrame& cell) {
  std::int32_t content = 0;
  const bool lastIsMeal = lastFrameId != 0;
  // After a meal there is about a one in five chance of a coin, and after five meals in a row a
  // coin is forced. Two coins never follow each other, because a coin sets lastFrameId to 0 and
  // the counter back to 0.
  if ((lastIsMeal && corvalt::Random::range(1, 100) <= 20) || mealRenzokuCnt >= 5) {
    mealRenzokuCnt = 0;
  } else {
    ++mealRenzokuCnt;
    content = corvalt::Random::range(mealStartId, mealEndId);
    // A range of one meal can only repeat it: drawing again would never end.
    if (mealEndId > mealStartId)
      while (content == lastFrameId) content = corvalt::Random::range(mealStartId, mealEndId);
  }
  auto* sm = state();
  // Until the cooking tutorial is finished each meal cell holds meal 2, even next to another one;
  // coins stay as drawn.
  if (content != 0 && sm && !sm->isFinishedCookingTutorial) content = 2;
  cell.changeFrame(content, targetMealId);
  lastFrameId = content;
}

void Lanes::wrap(LaneFrame& cell) {
  const auto x = static_cast<std::int32_t>(cell.x());
  if (x > laneTopX) {
    // Keeps the overshoot, so the spacing between cells survives. With laneTopX 960, a cell at 970
    // goes to -54, which is 1024 or eight cell widths back.
    cell.setX(-LANE_FRAME_HALF_SIZE + (x - laneTopX));
    refill(cell);
  }
}

void Lanes::stopLane(bool isHomeStop) {
  // Ignores a second stop, or one before the lane has started.
  if (laneStat != 1) return;
  laneStat = 2;
  isComboUpdate = false;
  isMealGet = false;
  // Looks for the cell whose x lies in 0 to 128, the leftmost hit position. If none is there, cell
  // 1 is used.
  std::int32_t first = 1;
  for (std::int32_t n = 1; n <= LANE_FRAME_MAX; ++n) {
    const auto x = frames[n] ? frames[n]->x() : -1;
    if (x >= 0 && x <= LANE_FRAME_SIZE) {
      first = n;
      break;
    }
  }
  std::array<std::int32_t, HIT_MEAL_MAX + 1> hitCells{};
  // Cell numbers rise to the right and run round after 8: with first 7, windows 1 to 5 get cells
  // 7, 8, 1, 2 and 3.
  for (std::int32_t k = 1; k <= HIT_MEAL_MAX; ++k)
    hitCells[k] = (first - 1 + k - 1) % LANE_FRAME_MAX + 1;
  // Brings the first cell to x 64: from 100 the shift is -36, from 10 it is 54. The other cells
  // move by the same amount.
  const auto shift =
      LANE_FRAME_HALF_SIZE - static_cast<std::int32_t>(frames[first] ? frames[first]->x() : 0);
  // The snap first, so that the contents read below are those that sit under the windows.
  for (std::int32_t n = 1; n <= LANE_FRAME_MAX; ++n) {
    if (!frames[n]) continue;
    frames[n]->setX(static_cast<std::int32_t>(frames[n]->x()) + shift);
    wrap(*frames[n]);
  }
  if (lane) {
    // The cells have already snapped, so the strip as a whole is set 30 to the right and eased
    // back to 0 for the visible settling.
    lane->setX(30);
    animHelper->setMoveEasing(lane, 0, lane->y(), 0.4);
  }
  // A home stop still eases out, but scores nothing and leaves both flags false.
  if (isHomeStop) return;
  for (std::int32_t k = 1; k <= HIT_MEAL_MAX; ++k) {
    if (!windowShown(betMode, k)) continue;
    if (hitWindows[k]) {
      if (auto up = hitWindows[k]->find<rt::MovieClip>("up")) up->gotoAndPlay("start_anim");
      if (auto down = hitWindows[k]->find<rt::MovieClip>("down")) down->gotoAndPlay("start_anim");
    }
    // A missing cell reads as 0 and so counts as a coin. Coins are stored as ITEM_COIN_NO in the
    // same array as meals; isMealGet tells whether at least one meal was hit.
    const auto c = frames[hitCells[k]] ? frames[hitCells[k]]->dispId : 0;
    if (c >= 1 && c <= ConstantTag::MEAL_MAX) {
      isMealGet = true;
      hitMealIds[k] = c;
      if (c == targetMealId) isComboUpdate = true;
    } else {
      hitMealIds[k] = ConstantTag::ITEM_COIN_NO;
      if (coins[k]) coins[k]->gotoAndPlay("anim_start");
    }
  }
}

void Lanes::play_loop() {
  if (animStat == ANIM_TAIKI) return;
  if (laneStat == 1) {
    for (std::int32_t n = 1; n <= LANE_FRAME_MAX; ++n) {
      if (!frames[n]) continue;
      frames[n]->setX(static_cast<std::int32_t>(frames[n]->x()) + laneSpeed);
      wrap(*frames[n]);
    }
  } else if (laneStat == 2) {
    animHelper->play_loop();
    // State 3 is reached only once the easing has ended, and play_loop then idles until initLane.
    if (!animHelper->isMove()) {
      laneStat = 3;
      animStat = ANIM_TAIKI;
    }
  }
}

// The increase adds up over calls: from 30, combos 1 to 4 give 32, 34, 36 and 39. Only resetSpeed
// brings it back.
void Lanes::addSpeed(std::int32_t combo) {
  if (combo < 4)
    laneSpeed += 2;
  else if (combo < 6)
    laneSpeed += 3;
  else if (combo < 8)
    laneSpeed += 5;
  else
    laneSpeed += 8;
}

void Lanes::resetSpeed() { laneSpeed = SPEED_DEFAULT; }

void Lanes::allUpdateNewMark() {
  for (std::int32_t n = 1; n <= LANE_FRAME_MAX; ++n)
    if (frames[n]) frames[n]->updateNewMark();
}

// Takes the order mark off the meals; coins keep having no frame.
void Lanes::allResetFrameColor() {
  for (std::int32_t n = 1; n <= LANE_FRAME_MAX; ++n)
    if (frames[n]) frames[n]->resetFrameColor();
}

void Lanes::_delete() {
  for (auto& f : frames) {
    if (f) f->_delete();
    f.reset();
  }
  for (auto& w : hitWindows) w.reset();
  for (auto& c : coins) c.reset();
  // The helper is stopped before the strip it moves is released.
  if (animHelper) animHelper->remove();
  animHelper.reset();
  lane.reset();
  scene = nullptr;
}

}  // namespace game
