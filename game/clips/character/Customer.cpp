/*
 * Runs one visitor as a state machine: a start method enters a state and sets its pose and wait,
 * and play_loop advances it frame by frame through stepState and stepWalk. A guest on a cafe seat
 * walks in, orders, eats, stands up and walks out; at another desk the meal is packed instead, and
 * souvenir buyers queue, buy and leave on a separate branch. Calling the waiter and waiting for
 * the meal have no timer, so they last until another start method is called. changeCharType sets
 * the looks and walking values that the rest reads, so it comes before a visit.
 */
#include "game/clips/character/Customer.h"

#include <algorithm>
#include <cmath>

#include "game/EffectCoin.h"
#include "game/EffectComment.h"
#include "game/EffectHeart.h"
#include "game/EffectJump.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/AreaMC.h"
#include "game/clips/character/CharacterBase.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/MySprite.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/master/CharacterData.h"
#include "game/master/CharacterDataMaster.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"

namespace game {

using corvalt::McUtil;
using corvalt::Random;

namespace {

constexpr std::int32_t LEFT = ConstantTag::CHARACTER_DIRECTION_LEFT;
constexpr std::int32_t RIGHT = ConstantTag::CHARACTER_DIRECTION_RIGHT;

const char* const THANKS[] = {"ごちそうさま",   "おいしかった～", "おいしい～",       "さいこう！",
                              "また来よう",     "すきな味♪",      "まんぷくまんぷく", "きにいった",
                              "そう！この味！", "しあわせ…"};
const char* const TAKEOUT[] = {"わくわく", "たのしみ～！", "まだかなぁ♪", "今日はごほうび",
                               "ぐうぅぅぅ…"};
const char* const OMIYAGE[] = {"わくわく",       "たのしみ～！",     "まだかなぁ♪",
                               "今日はごほうび", "喜んでくれるかな", "ふんぱつするぞ"};

}  // namespace

// The counts must match the lengths of the three arrays above, since commentText has no other
// bound.
std::int32_t Customer::commentLines(std::int32_t pattern) {
  switch (pattern) {
    case 1:
      return 10;
    case 2:
      return 5;
    case 3:
      return 6;
    default:
      return 0;
  }
}

std::string Customer::commentText(std::int32_t pattern, std::int32_t line) {
  if (line < 1 || line > commentLines(pattern)) return "";
  const auto i = static_cast<std::size_t>(line - 1);
  return pattern == 1 ? THANKS[i] : pattern == 2 ? TAKEOUT[i] : OMIYAGE[i];
}

Customer::Customer() : main(Main::getInstance()) {
  characterMC = find<rt::MovieClip>("characterMC");
  if (characterMC) {
    menuBook = characterMC->find<rt::DisplayObject>("menuBook");
    kamibukuro = characterMC->find<rt::DisplayObject>("kamibukuro");
  }
  if (menuBook) menuBook->setVisible(false);
  if (kamibukuro) kamibukuro->setVisible(false);
  auto sm = main && main->pro ? main->pro->statusManager : nullptr;
  // Copied at creation; the states below read this copy and don't ask the manager again. Without a
  // manager the tutorial counts as finished.
  isFinishedOpTutorial = sm ? sm->isFinishedOpTutorial : true;
  setMouseChildren(false);
}

Customer::~Customer() = default;

std::shared_ptr<Customer> Customer::create() {
  return rt::Library::instance().create<Customer>("Customer");
}

void Customer::_start(MainScene* mainScene) {
  scene = mainScene;
  // A random start in the stretch table keeps customers from bobbing in step.
  fuwafuwaCount = Random::range(0, 7);
}

// Turns a multiple of the frame rate into whole frames and drops the fraction: at the fallback
// rate of 20, 1.5 gives 30 frames.
std::int32_t Customer::fpsTimes(double k) const {
  return static_cast<std::int32_t>((main ? main->fps : 20) * k);
}

std::int32_t Customer::randomWait(double lo, double hi) const {
  return Random::range(fpsTimes(lo), fpsTimes(hi));
}

// A true result also proves that main and its soundMaster exist; callers rely on that and use
// main->soundMaster unchecked.
bool Customer::seFlg() const { return scene && scene->mainSeFlg() && main && main->soundMaster; }

bool Customer::cafeView() const {
  return scene && scene->areaMC && scene->areaMC->currentAreaNo == AreaMC::AREA_CAFE;
}

// An id above 1000 becomes the tutorial customer, and 0 or less draws a random one from a range
// that grows with advetizeSearchMaxLevel. At level 0 the upper bound is just CUSTOMER_KAIHO_INIT.
void Customer::changeCharType(std::int32_t customerId) {
  if (customerId > 1000) {
    dispCharacterType = TUTORIAL_CUSTOMER_ID;
    ageType = CHAR_ADULT;
    dispCharacterOrderNum = 1;
  } else {
    if (customerId <= 0) {
      auto sm = main && main->pro ? main->pro->statusManager : nullptr;
      const std::int32_t level = sm ? sm->advetizeSearchMaxLevel() : 0;
      customerId = Random::range(1, level * ConstantTag::CUSTOMER_KAIHO_PER_ONE_ADVERTIZE +
                                        ConstantTag::CUSTOMER_KAIHO_INIT);
    }
    dispCharacterType = customerId;
    std::shared_ptr<const CharacterData> row;
    if (main && main->dataTables && main->dataTables->characterDataMaster)
      row = main->dataTables->characterDataMaster->getData(customerId);
    // With no data row the customer is an adult who orders one portion.
    ageType = row ? row->ageType() : CHAR_ADULT;
    // A meal is at least one portion: the bites are counted per portion.
    dispCharacterOrderNum = std::max(1, row ? row->orderNum() : 1);
  }
  characterDisp();

  auto* cache = main ? main->bitmapDataMaster.get() : nullptr;
  if (body) body->_delete();
  // The previous body has to leave the display list before it is replaced, or both would be drawn.
  if (body && body->parent()) body->parent()->removeChild(body.get());
  body = rt::make<MySprite>(
      main, cache ? cache->getCharacterAll(dispCharacterType) : MySprite::FrameList{});
  body->display(1);
  double bodyW = 0, bodyH = 0;
  if (cache)
    if (auto first = cache->getCharacterAll(dispCharacterType)[1]) {
      bodyW = first->width();
      bodyH = first->height();
    }
  // Centres the body and puts its bottom edge on the origin: a picture of 100 by 140 sits at x
  // -50, y -140. The customer's own position is therefore the point under its feet.
  body->setX(-bodyW / 2);
  body->setY(-bodyH);
  // Index 0 keeps the body behind menuBook and kamibukuro, which share this parent.
  if (characterMC) characterMC->addChildAt(body, 0);

  const bool child = ageType == CHAR_CHILD;
  const double shift = dispCharacterType > 1000 ? 15 : 0;
  if (mouth) mouth->_delete();
  mouth =
      rt::make<MySprite>(main, cache ? cache->getCustomerMouthAll(child) : MySprite::FrameList{});
  mouth->display(2);
  // Mouth and eye are children of the body, so these offsets count from the body's origin, not the
  // customer's. For an adult with an id above 1000 the mouth is at 29 + 15 = 44.
  mouth->setX((child ? 32 : 29) + shift);
  mouth->setY(child ? 45 : 38);
  body->addChild(mouth);
  if (eye) eye->_delete();
  eye = rt::make<MySprite>(main, cache ? cache->getCustomerEyeAll(child) : MySprite::FrameList{});
  eye->display(1);
  eye->setX((child ? 25 : 21) + shift);
  eye->setY(child ? 41 : 33);
  body->addChild(eye);

  // Another age type in the table walks as an adult: it must still reach its seat.
  switch (ageType) {
    case CHAR_CHILD:
      walkSpeed = 6, walkSwap = 3, bagX = 0, bagY = -20;
      break;
    case CHAR_OLD:
      walkSpeed = 2, walkSwap = 6, bagX = 0, bagY = -25;
      break;
    default:
      walkSpeed = 4, walkSwap = 4, bagX = 0, bagY = -25;
      break;
  }
  if (kamibukuro) {
    kamibukuro->setX(bagX);
    kamibukuro->setY(bagY);
  }
  // A box left over from an earlier souvenir visit would otherwise show on the next one.
  if (omiyageBox) omiyageBox->setVisible(false);
}

void Customer::setDirection(std::int32_t dir) {
  // Any other value keeps the current facing and scale.
  if (dir != LEFT && dir != RIGHT) return;
  direction = dir;
  if (characterMC) characterMC->setScaleX(dir == RIGHT ? -1 : 1);
}

void Customer::characterHide() {
  isDisp = false;
  setVisible(false);
}

void Customer::characterDisp() {
  isDisp = true;
  setVisible(true);
}

// --- poses ---

void Customer::stillFrame(MySprite* s, std::int32_t frame) {
  if (!s) return;
  // play_loop calls nextAuto only while this count is above 0, so clearing it holds the frame
  // chosen below.
  s->nextAutoCnt = 0;
  s->display(frame);
}

void Customer::sitPose() { stillFrame(body.get(), isCafeSeat() ? 4 : 1); }

void Customer::quietMouth() { stillFrame(mouth.get(), 2); }

void Customer::speak(std::int32_t every) {
  if (!mouth) return;
  mouth->display(1);
  mouth->setAutoAnim(every, 1);
}

void Customer::walkingPair() {
  if (!body) return;
  body->display(2);
  body->setAutoAnim(walkSwap, 1);
}

// The state starters run this before they set walk values or a wait, because it clears the count
// and stops any walk. It leaves animWait alone, so a state that checks for its end has to set its
// own.
void Customer::reset() {
  if (menuBook) menuBook->setVisible(false);
  animCount = 0;
  walkStatFlg = 0;
  walkRootIndex = 0;
}

void Customer::changeMenuBookDisp(bool show) {
  if (!menuBook) return;
  // The page sound plays only on a change from hidden to shown. reset hides the book, so showing
  // it again in Order1 or Order2 counts as a new opening.
  if (show && !menuBook->visible() && cafeView() && seFlg()) main->soundMaster->playSE("se_mekuri");
  menuBook->setVisible(show);
}

// --- walking ---

void Customer::setUpLeg() {
  const auto& route = walkStatFlg == WALK_RAITEN ? AreaMC::raitenRoots(cafeDeskNo)
                                                 : AreaMC::taitenRoots(cafeDeskNo);
  // An index outside the route keeps the previous target and speeds.
  if (walkRootIndex < 0 || static_cast<std::size_t>(walkRootIndex) >= route.size()) return;
  targetX = route[static_cast<std::size_t>(walkRootIndex)].x;
  targetY = route[static_cast<std::size_t>(walkRootIndex)].y;
  const double dx = std::trunc(std::abs(targetX - x()));
  const double dy = std::trunc(std::abs(targetY - y()));
  // The longer axis moves at walkSpeed and the other is scaled to arrive with it. At walkSpeed 4,
  // a leg of 100 across and 40 down takes 25 frames, so speedY is 40 / 25 = 1.6.
  if (dx >= dy) {
    isXLeg = true;
    // The sign comes from direction, not from the target, so the customer must already face its
    // waypoint.
    speedX = targetX == x() ? 0 : direction == RIGHT ? walkSpeed : -walkSpeed;
    // The zero test comes first, as dx / speedX would otherwise divide by zero.
    speedY = speedX == 0 || targetY == y() ? 0 : (targetY - y()) / std::abs(dx / speedX);
  } else {
    isXLeg = false;
    speedY = targetY == y() ? 0 : targetY > y() ? walkSpeed : -walkSpeed;
    speedX = speedY == 0 || targetX == x() ? 0 : (targetX - x()) / std::abs(dy / speedY);
  }
}

void Customer::stepWalk() {
  setX(x() + speedX);
  setY(y() + speedY);
  bool reached;
  if (isXLeg)
    reached = speedX >= 0 ? x() >= targetX : x() < targetX;
  else
    reached = speedY >= 0 ? y() >= targetY : y() < targetY;
  // Only the leading axis decides the arrival, then both coordinates snap to the waypoint. With a
  // target of 100 and a speed of 4, a step from 98 to 102 is pulled back to 100, so no overshoot
  // is carried into the next leg.
  if (!reached) return;
  setX(targetX);
  setY(targetY);
  const auto& route = walkStatFlg == WALK_RAITEN ? AreaMC::raitenRoots(cafeDeskNo)
                                                 : AreaMC::taitenRoots(cafeDeskNo);
  // On a route of four points the index runs 1, 2, 3, and 3 + 1 >= 4 ends the walk: an arriving
  // guest sits down, a leaving one is hidden.
  if (static_cast<std::size_t>(walkRootIndex) + 1 >= route.size()) {
    if (walkStatFlg == WALK_RAITEN)
      startSit();
    else
      startCafeMobLoopAnim_Taiki();
    return;
  }
  ++walkRootIndex;
  setUpLeg();
}

// --- the frame step ---

void Customer::play_loop() {
  if (charAnimOrderFlg == ANIM_END) return;
  stepState();
  if (characterMC) {
    // Wraps at 8, so the table is read at 0 to 7.
    if (++fuwafuwaCount >= 8) fuwafuwaCount = 0;
    characterMC->setScaleY(MOB_FUWAFUWA_ANIM_SCALE_Y[static_cast<std::size_t>(fuwafuwaCount)]);
    CharacterBase::stepCommonJump(*characterMC, jumpCount);
  }
  for (MySprite* s : {body.get(), mouth.get(), eye.get()})
    if (s && s->nextAutoCnt > 0) s->nextAuto();
  // Runs after stepState, so a customer whose standing time is over takes its first step in the
  // same frame.
  if (walkStatFlg > 0) stepWalk();
  if (effectComment && effectComment->visible()) effectComment->keepOnDisplay();
}

void Customer::stepState() {
  AreaMC* floor = scene ? scene->areaMC.get() : nullptr;
  // Counts in every state, timed or not. A state that ignores due isn't affected by an animWait
  // left from an earlier one.
  const bool due = ++animCount >= animWait;
  switch (charAnimOrderFlg) {
    case ANIM_CAFE_MOB_LOOP_SIT:
      if (!due) break;
      // Even desks face left and odd ones right, so desk 4 looks left and desk 3 right.
      if (isCafeSeat()) setDirection(cafeDeskNo % 2 == 0 ? LEFT : RIGHT);
      if (isCafeSeat())
        startCallWaiter();
      else
        startCafeMobLoopAnim_Think();
      break;
    case ANIM_CAFE_MOB_LOOP_THINK:
      if (!due) break;
      startCafeMobLoopAnim_Order1();
      if (isCafeSeat()) {
        // Overrides the speaking mouth that Order1 has just started.
        if (!isFinishedOpTutorial) quietMouth();
        if (floor && main && main->pro) {
          const auto waiter = main->pro->searchWaiterCharacterNo(cafeDeskNo);
          // The number is used as an index into mainCustomers, so one outside 1 to
          // CUSTOMER_MAIN_NUM is taken as no waiter.
          if (waiter >= 1 && waiter <= AreaMC::CUSTOMER_MAIN_NUM && floor->mainCustomers[waiter])
            floor->mainCustomers[waiter]->startCafeOrderOkTaikiAnim();
        }
      }
      break;
    case ANIM_CAFE_MOB_LOOP_ORDER1:
      if (due) startCafeMobLoopAnim_Order2();
      break;
    case ANIM_CAFE_MOB_LOOP_ARRIVE_MEAL:
      if (!due) break;
      if (isCafeSeat())
        startEat();
      else
        startPacking();
      break;
    case ANIM_CAFE_MOB_LOOP_EAT:
      // The bite comes before the end check, so the last one, which falls on the frame that ends
      // the meal, still counts.
      if (biteInterval > 0 && animCount % biteInterval == 0 && floor)
        floor->changeMealEat(cafeDeskNo);
      if (due) startGochisosama();
      break;
    case ANIM_CAFE_MOB_LOOP_GOCHISOSAMA:
      if (!due) break;
      // In the tutorial the customer doesn't stand up: it stays in ANIM_IDLE and the scene is told
      // to go on.
      if (isFinishedOpTutorial) {
        startStand();
      } else {
        reset();
        charAnimOrderFlg = ANIM_IDLE;
        if (scene) scene->tutorialRaitenEndCallBack();
      }
      break;
    case ANIM_CAFE_MOB_LOOP_PACK:
      // Runs on each frame of the packing, the last included, so a wait of 8 makes eight calls
      // before the close.
      if (floor) floor->changeMealPack(cafeDeskNo);
      if (due) startPackingCloseTaiki();
      break;
    case ANIM_CAFE_MOB_LOOP_PACK_CLOSE_TAIKI:
      if (!due) break;
      // Needed here because startStand returns before its own deleteMeal when the desk is not a
      // cafe seat.
      if (floor) floor->deleteMeal(cafeDeskNo);
      startStand();
      if (kamibukuro) kamibukuro->setVisible(true);
      break;
    case ANIM_CAFE_MOB_LOOP_STAND:
      if (due) startTaiten();
      break;
    case ANIM_OMIYAGE_MOB_LOOP_RAITEN:
      setX(x() + walkSpeed);
      if (x() >= omiyagePlaceX) {
        setX(omiyagePlaceX);
        if (omiyagePlace == 1)
          startOmiyageBuy();
        else
          startOmiyageWaite();
      }
      break;
    case ANIM_OMIYAGE_MOB_LOOP_BUY:
      if (due) startOmiyageTaiten();
      break;
    case ANIM_OMIYAGE_MOB_LOOP_TAITEN:
      setX(x() + 6);
      if (x() >= 700) {
        setX(700);
        // play_loop does nothing in this state until another start method sets a new one.
        charAnimOrderFlg = ANIM_END;
        characterHide();
      }
      break;
    default:
      break;
  }
}

// --- the visit ---

void Customer::startCafeMobLoopAnim_Taiki() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_TAIKI;
  characterHide();
  if (kamibukuro) kamibukuro->setVisible(false);
  if (initCallBack) {
    // Moved out and cleared before the call, so it runs once and the callback may install a new
    // one.
    auto cb = std::move(initCallBack);
    initCallBack = nullptr;
    cb(cafeDeskNo, true);
  }
}

void Customer::startCafeMobLoopAnim_Raiten() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_RAITEN;
  walkStatFlg = WALK_RAITEN;
  // Has to follow reset, which sets the index to 0. The walk heads for entry 1 first.
  walkRootIndex = 1;
  if (scene && scene->areaMC) scene->areaMC->startCafeAnim_WalkToDeskFromOutside(cafeDeskNo);
  walkingPair();
  // Comes last, because it measures from the current position and facing.
  setUpLeg();
}

void Customer::startSit() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_SIT;
  stillFrame(body.get(), 1);
  animWait = randomWait(0.5, 0.6);
}

void Customer::startCallWaiter() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_CALL_WAITER;
  if (scene && scene->areaMC) scene->areaMC->setCafeAnim_SitDesk(cafeDeskNo);
  sitPose();
  if (body) {
    // Replaces the sitting frame that sitPose has just set.
    body->display(5);
    body->setAutoAnim(walkSwap, -1);
  }
  if (isFinishedOpTutorial)
    speak(4);
  else
    quietMouth();
}

void Customer::startCafeMobLoopAnim_Think() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_THINK;
  if (scene && scene->areaMC) scene->areaMC->setCafeAnim_SitDesk(cafeDeskNo);
  sitPose();
  if (isCafeSeat()) changeMenuBookDisp(true);
  if (isFinishedOpTutorial) {
    quietMouth();
    animWait = randomWait(3, 6);
  } else {
    speak(5);
    animWait = fpsTimes(1.5);
  }
}

void Customer::startCafeMobLoopAnim_Order1() {
  reset();
  if (isCafeSeat()) {
    charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_ORDER1;
    speak(5);
    changeMenuBookDisp(true);
    animWait = fpsTimes(2);
  } else {
    // A desk that is not a cafe seat skips the timed Order1 state. The wait that
    // startEffectComment sets has no effect here, since Order2 is left only by a call such as
    // ArriveMeal.
    charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_ORDER2;
    quietMouth();
    startEffectComment(2);
  }
  if (scene && scene->areaMC) scene->areaMC->setCafeAnim_SitDesk(cafeDeskNo);
  sitPose();
  if (scene && scene->areaMC) scene->areaMC->openOrderFukidashi(cafeDeskNo, dispCharacterOrderNum);
}

void Customer::startCafeMobLoopAnim_Order2(bool isStartUP) {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_ORDER2;
  // Enters the state directly, so it has to do the seating and open the order bubble, which Order1
  // does on the normal path.
  if (isStartUP) {
    if (scene && scene->areaMC) scene->areaMC->setCafeAnim_SitDesk(cafeDeskNo);
    sitPose();
    if (scene && scene->areaMC)
      scene->areaMC->openOrderFukidashi(cafeDeskNo, dispCharacterOrderNum);
    if (menuBook) menuBook->setVisible(false);
  } else {
    changeMenuBookDisp(true);
  }
  quietMouth();
}

void Customer::startCafeMobLoopAnim_ArriveMeal(std::int32_t mealStep) {
  // A dish of no portions is still eaten in one.
  dishStep = std::max(1, mealStep);
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_ARRIVE_MEAL;
  if (isCafeSeat()) {
    stillFrame(eye.get(), 3);
    quietMouth();
    // Created for the first meal and kept; later meals replay the same clip.
    if (!effectHeart) {
      effectHeart = rt::Library::instance().create<EffectHeart>("EffectHeart");
      McUtil::disableTap(effectHeart);
      addChild(effectHeart);
    }
    effectHeart->gotoAndPlay(2);
    animWait = fpsTimes(3);
  } else {
    stillFrame(eye.get(), 4);
    stillFrame(mouth.get(), 1);
    animWait = fpsTimes(0.6);
  }
}

void Customer::startEat() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_EAT;
  stillFrame(eye.get(), 1);
  if (mouth) {
    mouth->display(3);
    mouth->setAutoAnim(5, -1);
  }
  biteInterval = std::max(1, randomWait(0.8, 1.5));
  // Gives three bites for each step of the dish: an interval of 20 with dishStep 2 waits 120
  // frames and bites at 20, 40 and so on up to 120. The minimum interval of 1 keeps a low frame
  // rate from making this 0.
  animWait = biteInterval * dishStep * 3;
  if (cafeView() && seFlg()) main->soundMaster->playSE("se_eat");
}

void Customer::startGochisosama() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_GOCHISOSAMA;
  stillFrame(eye.get(), 4);
  stillFrame(mouth.get(), 1);
  if (isFinishedOpTutorial) {
    // This call also sets animWait, which is what ends the state.
    startEffectComment(1);
    return;
  }
  if (main && main->soundMaster) main->soundMaster->playSE("se_jewel");
  if (!effectCoin) {
    effectCoin = rt::Library::instance().create<EffectCoin>("EffectCoin");
    McUtil::disableTap(effectCoin);
    addChild(effectCoin);
    effectCoin->setY(-100);
    effectCoin->setScaleX(0.8);
    effectCoin->setScaleY(0.8);
  }
  effectCoin->gotoAndPlay(2);
  animWait = fpsTimes(2);
}

void Customer::startPacking() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_PACK;
  animWait = 8;
}

void Customer::startPackingCloseTaiki() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_PACK_CLOSE_TAIKI;
  AreaMC* floor = scene ? scene->areaMC.get() : nullptr;
  if (floor) floor->closeMealPack(cafeDeskNo);
  // The packing sound is tied to the take-out area being on view, not to the cafe view used for
  // eating.
  if (floor && floor->takeOutArea && floor->takeOutArea->visible() && seFlg())
    main->soundMaster->playSE("se_mekuri");
  animWait = fpsTimes(0.8);
}

void Customer::startStand() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_STAND;
  stillFrame(body.get(), 1);
  quietMouth();
  AreaMC* floor = scene ? scene->areaMC.get() : nullptr;
  if (floor) floor->setCafeAnim_StandUp(cafeDeskNo);
  animWait = randomWait(0.4, 0.6);
  // Other desks stop here: stepState has already removed their meal, and they get no point button.
  if (!isCafeSeat() || !floor) return;
  auto sm = main && main->pro ? main->pro->statusManager : nullptr;
  // Without a status manager, or when the desk is already marked, no button opens.
  if (floor->isPointFlg && sm && !sm->isPointCafeSeated(cafeDeskNo))
    floor->openPointButton(cafeDeskNo);
  floor->deleteMeal(cafeDeskNo);
}

void Customer::startTaiten() {
  reset();
  charAnimOrderFlg = ANIM_CAFE_MOB_LOOP_TAITEN;
  walkStatFlg = WALK_TAITEN;
  walkRootIndex = 1;
  // Set before setUpLeg, which needs the facing for its first leg.
  setDirection(LEFT);
  if (scene && scene->areaMC) scene->areaMC->startCafeAnim_WalkToOutSideFromDesk(cafeDeskNo);
  walkingPair();
  setUpLeg();
}

// --- souvenir buyers ---

void Customer::startOmiyageMobLoopAnim_Taiki() {
  reset();
  characterHide();
  if (kamibukuro) kamibukuro->setVisible(false);
  setDirection(RIGHT);
  // Walks to the x and at the speed given by setOmiyageLineStep, and makes the customer visible
  // again.
  startOmiyageRaiten();
}

void Customer::setOmiyageLineStep(std::int32_t place) {
  omiyagePlace = place;
  walkSpeed = 4;
  // The queue runs to the left from 440 in steps of 80: place 1 is at 440, place 2 at 360 and
  // place 5 at 120.
  omiyagePlaceX = 440 - (place - 1) * 80;
  // Only a waiting customer needs a restart. A walking one reads the new target on its next frame,
  // and one that is buying or leaving is not disturbed.
  if (charAnimOrderFlg == ANIM_OMIYAGE_MOB_LOOP_WAITE) startOmiyageRaiten();
}

void Customer::startOmiyageRaiten() {
  reset();
  charAnimOrderFlg = ANIM_OMIYAGE_MOB_LOOP_RAITEN;
  characterDisp();
  walkingPair();
}

void Customer::startOmiyageWaite() {
  reset();
  charAnimOrderFlg = ANIM_OMIYAGE_MOB_LOOP_WAITE;
  // The wait set by this call isn't used, because the state ends only when the queue moves up.
  if (omiyagePlace == 2 || omiyagePlace == 5) startEffectComment(3);
  stillFrame(body.get(), 1);
}

void Customer::startOmiyageBuy() {
  reset();
  charAnimOrderFlg = ANIM_OMIYAGE_MOB_LOOP_BUY;
  stillFrame(body.get(), 1);
  stillFrame(eye.get(), 4);
  stillFrame(mouth.get(), 1);
  animWait = randomWait(3.5, 5);
}

void Customer::startOmiyageTaiten() {
  reset();
  charAnimOrderFlg = ANIM_OMIYAGE_MOB_LOOP_TAITEN;
  walkSpeed = 6;
  walkingPair();
  stillFrame(eye.get(), 1);
  quietMouth();
  if (!omiyageBox && characterMC) {
    omiyageBox = rt::Library::instance().create<rt::MovieClip>("OmiyageBox");
    McUtil::disableTap(omiyageBox);
    // As a child of characterMC the box flips and bobs with the body.
    characterMC->addChild(omiyageBox);
  }
  if (omiyageBox) {
    omiyageBox->setX(bagX);
    omiyageBox->setY(bagY);
    omiyageBox->setVisible(true);
  }
}

// --- effects ---

void Customer::startEffectComment(std::int32_t pattern) {
  if (!effectComment) {
    effectComment = rt::Library::instance().create<EffectComment>("EffectComment");
    addChild(effectComment);
    effectComment->setY(-70);
    McUtil::disableTap(effectComment);
  }
  const std::string text = commentText(pattern, Random::range(1, commentLines(pattern)));
  if (effectComment->mc) {
    effectComment->mc->gotoAndStop(1);
    if (auto field = effectComment->mc->find<rt::TextField>("commentText")) field->setText(text);
  }
  effectComment->gotoAndPlay(2);
  effectComment->keepOnDisplay();
  // Overwrites animWait, so a caller that wants its own wait has to set it after this call.
  animWait = randomWait(3.5, 5.5);
}

void Customer::startCommonJump() {
  // A tap during a jump is ignored, so neither the count nor the effect starts over.
  if (!isJumpEnd()) return;
  if (!effectJump) {
    effectJump = rt::Library::instance().create<EffectJump>("EffectJump");
    addChild(effectJump);
    McUtil::disableTap(effectJump);
  }
  effectJump->gotoAndPlay(2);
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  // A count of 1 starts the jump; play_loop then hands it to stepCommonJump on each frame.
  jumpCount = 1;
}

void Customer::_delete() {
  // Eye and mouth go before the body that holds them.
  for (auto* s : {&eye, &mouth, &body}) {
    if (*s) (*s)->_delete();
    s->reset();
  }
  releaseEffect(effectHeart);
  releaseEffect(effectJump);
  releaseEffect(effectComment);
  releaseEffect(effectCoin);
  releaseEffect(omiyageBox);
  characterMC.reset();
  menuBook.reset();
  kamibukuro.reset();
  initCallBack = nullptr;
  scene = nullptr;
  main = nullptr;
  // play_loop returns at once in this state, so a late frame doesn't run on the released parts.
  charAnimOrderFlg = ANIM_END;
}

}  // namespace game
