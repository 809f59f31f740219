// The staff actor's states and frame step: the plain idle, the waiters' order cycle, the baby's
// wander, comments and the tap hop. The main character's talk and the story poses run on the
// same machine (CharacterBase_talk.cpp).
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/EffectComment.h"
#include "game/EffectJump.h"
#include "game/EffectThreeLine.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/AreaMC.h"
#include "game/clips/character/CharacterBase.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/MySprite.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"

namespace game {

using corvalt::McUtil;

namespace {

constexpr std::int32_t LEFT = ConstantTag::CHARACTER_DIRECTION_LEFT;
constexpr std::int32_t RIGHT = ConstantTag::CHARACTER_DIRECTION_RIGHT;
// The back waiters leave the screen past these.
constexpr double OUTSIDE_LEFT_X = -60;
constexpr double OUTSIDE_RIGHT_X = 716;
// The baby turns back at these two x positions. The 175 pixels between them take it 350 frames.
constexpr double PUPURU_LEFT_X = 230;
constexpr double PUPURU_RIGHT_X = 405;

// look2 picks frame 2 of the balloon clip in place of frame 1.
struct Comment {
  const char* text;
  bool look2;
};
// Rolls 1..9 (types 2, 4, 5) or 1..11 (types 3, 6).
const Comment KOBBEL_COMMENTS[] = {
    {"ぼくも食べたいな", true}, {"じゅるり…", true},      {"オススメだよ", false},
    {"休憩まだ～？", true},     {"ッブシュン！", false},  {"…ごくり", true},
    {"ふんふん～♪", false},     {"お腹すいたなぁ", true}, {"ぐふふふ…", false}};
const Comment RIRINE_COMMENTS[] = {
    {"新メニューどう？", false}, {"きれいな毛並み…", true},   {"オススメはね…", false},
    {"うふっ", false},           {"おいしくなーれ♪", false},  {"笑顔っ笑顔っ", true},
    {"かわいく挨拶！", true},    {"おいしいわよっ！", false}, {"ヤダッ！寝癖が…", true},
    {"いそがしい～", true},      {"かわいいでしょ？", false}};
const Comment PEPURI_COMMENTS[] = {
    {"これおいしいよ！", false}, {"オススメ！！", false},    {"これ人気！！！", false},
    {"ていていていー！", false}, {"気合いいれよ！！", true}, {"元気だしてこー！", false},
    {"ッシャーー！！", false},   {"いそがしーーー！", true}, {"ふぅー！", true}};
const Comment GARNEL_COMMENTS[] = {
    {"ランチタイムは…", false},  {"いつものですね", false},   {"こちらも人気です", false},
    {"どうぞごゆっくり", false}, {"とてもいい出来だ", true},  {"さて、もう一仕事", true},
    {"おまかせください", false}, {"そちらは新作です", false}, {"ようこそ！", false}};
const Comment PUPURU_COMMENTS[] = {
    {"バーブ！", false},  {"バァブバァブ…", true},   {"バブ～", false},   {"バブブー！", false},
    {"バァブ？", false},  {"バァーッブゥー", false}, {"バブバブ", false}, {"バブッ！！", false},
    {"バァブゥ♪", false}, {"バブゥーーーー", false}, {"バッブ…", true}};

// Has to agree with the counts in friendsCommentText: a larger value would roll comments that come
// back empty, a smaller one would leave the last entries unreachable.
std::int32_t rollMax(std::int32_t charType) {
  switch (charType) {
    case ConstantTag::CHAR_TYPE_RIRINE:
    case ConstantTag::CHAR_TYPE_PUPURU:
      return 11;
    default:
      return 9;
  }
}

}  // namespace

// A plain lookup without randomness, as the caller brings the roll. Rolls count from 1, so roll 2
// reads entry 1. look2 is written only when a text is found, so the caller must preset it.
std::string CharacterBase::friendsCommentText(std::int32_t charType, std::int32_t pattern,
                                              std::int32_t roll, bool* look2) {
  const Comment* table = nullptr;
  std::int32_t count = 0;
  switch (charType) {
    case ConstantTag::CHAR_TYPE_KOBBEL:
      table = KOBBEL_COMMENTS, count = 9;
      break;
    case ConstantTag::CHAR_TYPE_RIRINE:
      table = RIRINE_COMMENTS, count = 11;
      break;
    case ConstantTag::CHAR_TYPE_PEPURI:
      table = PEPURI_COMMENTS, count = 9;
      break;
    case ConstantTag::CHAR_TYPE_GARNEL:
      table = GARNEL_COMMENTS, count = 9;
      break;
    case ConstantTag::CHAR_TYPE_PUPURU:
      table = PUPURU_COMMENTS, count = 11;
      break;
    default:
      return "";
  }
  // The friends speak only when taking an order; the baby's babble ignores the pattern.
  if (charType != ConstantTag::CHAR_TYPE_PUPURU && pattern != 1) return "";
  if (roll < 1 || roll > count) return "";
  if (look2) *look2 = table[roll - 1].look2;
  return table[roll - 1].text;
}

std::int32_t CharacterBase::fps() const { return main ? main->fps : 20; }

// Without a scene the sound is played directly. With one, the scene's sound flag must be on, and a
// cafeViewOnly sound also needs the cafe to be the area in view.
void CharacterBase::playSE(const std::string& name, bool cafeViewOnly) {
  if (!main || !main->soundMaster) return;
  if (scene) {
    if (!scene->mainSeFlg()) return;
    if (cafeViewOnly && (!scene->areaMC || scene->areaMC->currentAreaNo != AreaMC::AREA_CAFE))
      return;
  }
  main->soundMaster->playSE(name);
}

// Tells by which side of the screen a back waiter leaves and returns for the current seat. Without
// player data, seats from 3 up count as right.
std::int32_t CharacterBase::carrySide() const {
  if (main && main->pro) return main->pro->searchSeatCarryIsLeftOrRight(orderCustomerNo);
  return orderCustomerNo >= 3 ? ConstantTag::CARRY_RIGHT : ConstantTag::CARRY_LEFT;
}

// Picks the step by number range, so the tests must run from the highest down and a new state must
// be numbered inside its group's range. The breathing, tap hop, mouth and eyes then run on top of
// whatever the state did.
void CharacterBase::play_loop() {
  if (charAnimOrderFlg == ANIM_END) return;
  if (charAnimOrderFlg >= ANIM_CAFE_ORDER_IDLE) {
    stepOrderState();
  } else if (charAnimOrderFlg >= ANIM_STORY_TALK_END) {
    stepStoryState();
  } else if (charAnimOrderFlg >= ANIM_FUWAN_IDLE) {
    if (charAnimOrderFlg == ANIM_FUWAN_TALK_JUMP) {
      ++animCount;
      // Entry 6 of the table is 0, so the body is back on the floor when the counter passes the
      // end.
      if (animCount <= 6 && characterMC)
        characterMC->setY(-CHARACTER_COMMON_JUMP_Y[static_cast<std::size_t>(animCount)]);
    }
  } else {
    stepPupuruState();
  }
  // Walking, the comment stays whole on the screen.
  if (effectComment && effectComment->visible()) effectComment->keepOnDisplay();
  if (!characterMC) return;

  if (isFuwafuwaAnimUse) {
    if (++fuwafuwaCount >= 8) fuwafuwaCount = 0;
    const auto i = static_cast<std::size_t>(fuwafuwaCount);
    // Multiplied by the base scale, as the table holds only the stretch: at scale 0.5, step 3
    // gives 1.02 * 0.5 = 0.51.
    characterMC->setScaleY(FUWAFUWA_ANIM_SCALE_Y[i] * baseScale);
    if (parts[ConstantTag::CHARACTER_PARTS_EAR_LEFT])
      parts[ConstantTag::CHARACTER_PARTS_EAR_LEFT]->setRotation(FUWAFUWA_ANIM_EAR_LEFT_ROTATION[i]);
    if (parts[ConstantTag::CHARACTER_PARTS_EAR_RIGHT])
      parts[ConstantTag::CHARACTER_PARTS_EAR_RIGHT]->setRotation(
          FUWAFUWA_ANIM_EAR_RIGHT_ROTATION[i]);
  }
  // Runs after the state step, so during a tap hop its height wins over one set by the state.
  stepCommonJump(*characterMC, jumpCount);
  if (mouth && mouth->nextAutoCnt > 0) mouth->nextAuto();
  if (eye && eye->nextAutoCnt > 0) eye->nextAuto();
  if (eye && eye->isBlink) eye->blinkLoop();
}

// Counters 1 to 6 raise the figure by 2, 4, 6, 4, 2 and 0 pixels; Y is negative because up is
// smaller. The figure has therefore landed one step before the counter returns to 0, when
// isJumpEnd() turns true.
void CharacterBase::stepCommonJump(rt::DisplayObject& figure, std::int32_t& counter) {
  if (counter <= 0) return;
  if (counter >= 7) {
    counter = 0;
    return;
  }
  figure.setY(-CHARACTER_COMMON_JUMP_Y[static_cast<std::size_t>(counter)]);
  ++counter;
}

void CharacterBase::updateCommonWalkAnim() {
  // The pose flips when the count exceeds the span, so a span of 4 holds each pose for five
  // frames. Arms and feet switch between the two table entries with nothing in between.
  if (++walkCount > walkSpan) {
    walkCount = 0;
    walkPhase = 1 - walkPhase;
  }
  const auto i = static_cast<std::size_t>(walkPhase);
  if (parts[ConstantTag::CHARACTER_PARTS_ARM_RIGHT])
    parts[ConstantTag::CHARACTER_PARTS_ARM_RIGHT]->setRotation(ORDER_WALK_ARM_RIGHT_ROTATION[i]);
  if (parts[ConstantTag::CHARACTER_PARTS_ARM_LEFT])
    parts[ConstantTag::CHARACTER_PARTS_ARM_LEFT]->setRotation(ORDER_WALK_ARM_LEFT_ROTATION[i]);
  if (parts[ConstantTag::CHARACTER_PARTS_FOOT_RIGHT])
    parts[ConstantTag::CHARACTER_PARTS_FOOT_RIGHT]->setRotation(ORDER_WALK_FOOT_RIGHT_ROTATION[i]);
  if (parts[ConstantTag::CHARACTER_PARTS_FOOT_LEFT])
    parts[ConstantTag::CHARACTER_PARTS_FOOT_LEFT]->setRotation(ORDER_WALK_FOOT_LEFT_ROTATION[i]);
}

void CharacterBase::startIdleAnim() {
  initAnim();
  // No step handles this state, so the actor stays in place while breathing, blinking and tap hops
  // go on.
  charAnimOrderFlg = ANIM_IDLE;
  direction = LEFT;
}

// --- the order cycle ---

void CharacterBase::setOrderCallBack(std::function<void()> callbackTemp) {
  orderCallBack = std::move(callbackTemp);
}

// Waits in ANIM_ORDER_DELAY for the given number of frames, then runs next from stepOrderState.
// The callback must be set after initAnim, which would clear it. Speeds from planWalk survive the
// wait.
void CharacterBase::pause(std::int32_t frames, std::function<void()> next) {
  initAnim();
  charAnimOrderFlg = ANIM_ORDER_DELAY;
  animDelay = frames;
  setOrderCallBack(std::move(next));
}

// Even seats are to the right of a serving spot and odd ones to the left, as far as the facing
// goes.
void CharacterBase::faceSeatParity() { setDirection(orderCustomerNo % 2 == 0 ? RIGHT : LEFT); }

// Walks only along the longer axis; the shorter distance is not covered. From x 300 to 164 at
// speed 4 it sets orderSpeedX to -4 and 34 frames. The division drops a remainder, so 138 pixels
// also give 34 frames, ending 2 short.
void CharacterBase::planWalk(double gx, double gy) {
  const double dx = gx - x();
  const double dy = gy - y();
  orderSpeedX = 0;
  orderSpeedY = 0;
  double distance = 0;
  if (std::abs(dx) >= std::abs(dy)) {
    orderSpeedX = dx >= 0 ? orderSpeedBase : -orderSpeedBase;
    distance = std::abs(dx);
  } else {
    orderSpeedY = dy >= 0 ? orderSpeedBase : -orderSpeedBase;
    distance = std::abs(dy);
  }
  orderWalkTotalFrame = static_cast<std::int32_t>(distance / orderSpeedBase);
}

void CharacterBase::moveBySpeed() {
  setX(x() + orderSpeedX);
  setY(y() + orderSpeedY);
}

// Both the start and the end of the order cycle. Seat 0 stands for no customer, and isCafeTaiki()
// is true only in this state.
void CharacterBase::startCafeOrderIdleAnim() {
  initAnim();
  charAnimOrderFlg = ANIM_CAFE_ORDER_IDLE;
  orderCustomerNo = 0;
  isOrderBackHome = false;
  if (menubook) menubook->setVisible(true);
}

// Entry to the order cycle: the waiter reacts, turns towards the customer and waits 0.8 seconds,
// 16 frames at 20 fps. Back waiters then leave by the side of the screen, while the others walk
// straight to their serving spot.
void CharacterBase::startCafeOrderNoticeAnim(std::int32_t seat) {
  initAnim();
  orderCustomerNo = seat;
  charAnimOrderFlg = ANIM_ORDER_DELAY;
  if (characterMC) {
    if (!effectThreeLine) {
      effectThreeLine = rt::Library::instance().create<EffectThreeLine>("EffectThreeLine");
      McUtil::disableTap(effectThreeLine);
      // Attached to the body clip, so the effect mirrors and hops with it.
      characterMC->addChild(effectThreeLine);
      effectThreeLine->setY(-150);
    }
    effectThreeLine->gotoAndPlay(2);
  }
  playSE("se_pyui", true);
  AreaMC* floor = scene ? scene->areaMC.get() : nullptr;
  const double customerX = floor ? floor->customerX(seat) : x();
  setDirection(customerX - x() > 0 ? RIGHT : LEFT);
  const auto delay = static_cast<std::int32_t>(fps() * 0.8);
  if (isBackWaiter()) {
    pause(delay, [this] { startCafeOrderWalkOutsideAnim(); });
    return;
  }
  const auto t = static_cast<std::size_t>(_dispCharacterType);
  planWalk(CHARACTER_WAITER_POS_X[t], CHARACTER_WAITER_POS_Y[t]);
  pause(delay, [this] {
    // Sets animCount back to 0; otherwise the frames spent waiting would count towards the walk
    // and cut it short.
    initAnim();
    charAnimOrderFlg = ANIM_CAFE_ORDER_NOTICE_WALK;
  });
}

// Used on the way to the customer and on the way back. isOrderBackHome decides in stepOrderState
// what follows at the screen edge.
void CharacterBase::startCafeOrderWalkOutsideAnim() {
  initAnim();
  initFace();
  charAnimOrderFlg = ANIM_CAFE_ORDER_WALK_OUTSIDE;
  const bool right = carrySide() == ConstantTag::CARRY_RIGHT;
  setDirection(right ? RIGHT : LEFT);
  orderSpeedX = right ? orderSpeedBase : -orderSpeedBase;
  orderSpeedY = 0;
}

void CharacterBase::startCafeOrderWalkInsideAnim() {
  initAnim();
  charAnimOrderFlg = ANIM_CAFE_ORDER_WALK_INSIDE;
  const bool right = carrySide() == ConstantTag::CARRY_RIGHT;
  // The waiter returns through the side by which it left, so facing and speed are the reverse of
  // the walk out.
  setDirection(right ? LEFT : RIGHT);
  orderSpeedX = right ? -orderSpeedBase : orderSpeedBase;
  orderSpeedY = 0;
  // The change of row is made while the waiter is beyond the edge, so no jump shows.
  setY(CHARACTER_WAITER_POS_Y[static_cast<std::size_t>(_dispCharacterType)]);
}

// Has no step of its own: the pose holds until another start method is called, with
// startCafeOrderOkTaikiAnim leading on to the confirmation. Without a scene only the raised arm is
// set.
void CharacterBase::startCafeOrderThinkAnim() {
  initAnim();
  charAnimOrderFlg = ANIM_CAFE_ORDER_THINK;
  if (parts[ConstantTag::CHARACTER_PARTS_ARM_RIGHT])
    parts[ConstantTag::CHARACTER_PARTS_ARM_RIGHT]->setRotation(70);
  if (!scene) return;
  startFriendsComment(_dispCharacterType, 1);
  if (scene->areaMC) scene->areaMC->customerStartThink(orderCustomerNo);
  if (menubook) menubook->setVisible(false);
}

void CharacterBase::startCafeOrderOkTaikiAnim() {
  pause(fps(), [this] { startCafeOrderOkAnim(); });
}

void CharacterBase::startCafeOrderOkAnim() {
  initAnim();
  charAnimOrderFlg = ANIM_CAFE_ORDER_OK;
  if (parts[ConstantTag::CHARACTER_PARTS_ARM_LEFT])
    parts[ConstantTag::CHARACTER_PARTS_ARM_LEFT]->setRotation(80);
  changeFaceDisp(7);
  // Two seconds, counted in frames. The baby's states keep seconds in the same field.
  animDelay = fps() * 2;
}

// After a walk out, the home row is restored first, still beyond the edge, which leaves planWalk a
// purely horizontal way to go.
void CharacterBase::startCafeOrderWalkHome() {
  initAnim();
  initFace();
  charAnimOrderFlg = ANIM_CAFE_ORDER_WALK_HOME;
  if (isOrderBackHome) setY(defaultY);
  planWalk(defaultX, defaultY);
  // Facing follows the half of the screen the waiter stands in, not the sign of the planned speed.
  setDirection(x() <= 320 ? RIGHT : LEFT);
  AreaMC* floor = scene ? scene->areaMC.get() : nullptr;
  if (!floor) return;
  if (isBackWaiter() && !isOrderBackHome)
    floor->changeMainCharacterLayer(_dispCharacterType, false, false);
  else
    floor->changeMainCharacterLayer(_dispCharacterType, true);
}

void CharacterBase::stepOrderState() {
  AreaMC* floor = scene ? scene->areaMC.get() : nullptr;
  switch (charAnimOrderFlg) {
    case ANIM_ORDER_DELAY:
      ++animCount;
      if (animCount >= animDelay && orderCallBack) {
        // Moved out before the call, because next() may start another pause and store a new
        // callback in the same member.
        auto next = std::move(orderCallBack);
        orderCallBack = nullptr;
        next();
      }
      break;
    case ANIM_CAFE_ORDER_NOTICE_WALK:
      updateCommonWalkAnim();
      moveBySpeed();
      // Arrival is judged by the planned frame count, not by position.
      if (++animCount >= orderWalkTotalFrame) {
        faceSeatParity();
        if (floor) floor->changeMainCharacterLayer(_dispCharacterType, false, true);
        pause(fps(), [this] { startCafeOrderThinkAnim(); });
      }
      break;
    case ANIM_CAFE_ORDER_WALK_OUTSIDE:
      updateCommonWalkAnim();
      moveBySpeed();
      // The first time past the edge leads in to the serving spot; after serving, the same edge
      // leads home.
      if (x() <= OUTSIDE_LEFT_X || x() >= OUTSIDE_RIGHT_X) {
        if (isOrderBackHome) {
          startCafeOrderWalkHome();
        } else {
          startCafeOrderWalkInsideAnim();
          if (floor) floor->changeMainCharacterLayer(_dispCharacterType, false, false);
        }
      }
      break;
    case ANIM_CAFE_ORDER_WALK_INSIDE: {
      updateCommonWalkAnim();
      moveBySpeed();
      const double spotX = CHARACTER_WAITER_POS_X[static_cast<std::size_t>(_dispCharacterType)];
      // The side of entry matters: coming from the left, x is below the spot from the first frame,
      // so a bare x() <= spotX would end the walk at once.
      if ((orderSpeedX < 0 && x() <= spotX) || (orderSpeedX > 0 && x() >= spotX)) {
        // Steps of 4 pixels can overshoot the spot.
        setX(spotX);
        faceSeatParity();
        if (floor) floor->changeMainCharacterLayer(_dispCharacterType, false, true);
        pause(fps(), [this] {
          // From here on the way home leads over the screen edge again.
          isOrderBackHome = true;
          startCafeOrderThinkAnim();
        });
      }
      break;
    }
    case ANIM_CAFE_ORDER_OK:
      ++animCount;
      // Without a scene the pose is simply held.
      if (animCount < animDelay || !scene) break;
      if (floor) floor->customerHideMenu(orderCustomerNo);
      if (menubook) menubook->setVisible(true);
      {
        // Seats are served in pairs: 1 with 2, 3 with 4. If the neighbour is calling too, the
        // waiter only turns round and takes that order from the same spot before going home.
        const std::int32_t paired =
            orderCustomerNo % 2 == 0 ? orderCustomerNo - 1 : orderCustomerNo + 1;
        if (floor && floor->isCustomerCallingWaiter(paired)) {
          orderCustomerNo = paired;
          faceSeatParity();
          initAnim();
          initFace();
          pause(fps(), [this] { startCafeOrderThinkAnim(); });
        } else if (isOrderBackHome) {
          startCafeOrderWalkOutsideAnim();
        } else if (isFinishedOpTutorial) {
          startCafeOrderWalkHome();
        } else {
          // In the first run the waiter stays at the serving spot and idles there.
          initFace();
          startIdleAnim();
        }
      }
      break;
    case ANIM_CAFE_ORDER_WALK_HOME:
      updateCommonWalkAnim();
      moveBySpeed();
      if (++animCount >= orderWalkTotalFrame) {
        // Removes the remainder dropped by planWalk and the offset on the axis that was not
        // walked, so errors do not add up over many orders.
        setX(defaultX);
        setY(defaultY);
        startCafeOrderIdleAnim();
      }
      break;
    default:
      break;
  }
}

// --- the baby ---

void CharacterBase::startPupuruWalkTaikiAnim(std::int32_t tempDelayMax) {
  initAnim();
  charAnimOrderFlg = ANIM_PUPURU_WALK_TAIKI;
  stand();
  setY(defaultY);
  animDelay = tempDelayMax > 0 ? tempDelayMax : corvalt::Random::range(2, 5);
  startFriendsComment(_dispCharacterType, 0);
}

void CharacterBase::startPupuruWalkAnim() {
  initAnim();
  charAnimOrderFlg = ANIM_PUPURU_WALK;
}

void CharacterBase::startPupuruSitAnim() {
  initAnim();
  charAnimOrderFlg = ANIM_PUPURU_SIT;
  // Must follow initAnim, which would straighten the tail again.
  sit();
  setY(defaultY + sitFixedY);
  animDelay = Tutility::getRandom(4, 8);
}

void CharacterBase::stepPupuruState() {
  switch (charAnimOrderFlg) {
    case ANIM_PUPURU_WALK_TAIKI:
      // animDelay is in seconds here, so a delay of 3 at 20 fps is 60 frames.
      if (++animCount >= fps() * animDelay) {
        // A roll of 1 sits down; any other turns round and walks.
        if (corvalt::Random::range(1, 3) == 1) {
          startPupuruSitAnim();
        } else {
          if (direction == RIGHT)
            setDirection(LEFT);
          else if (direction == LEFT)
            setDirection(RIGHT);
          startPupuruWalkAnim();
        }
      }
      break;
    case ANIM_PUPURU_WALK:
      updateCommonWalkAnim();
      if (direction == LEFT) {
        setX(x() - pupuruSpeed);
        if (x() <= PUPURU_LEFT_X) {
          // Clamped to the limit, so the next walk starts from within the range.
          setX(PUPURU_LEFT_X);
          startPupuruWalkTaikiAnim();
        }
      } else {
        setX(x() + pupuruSpeed);
        if (x() >= PUPURU_RIGHT_X) {
          setX(PUPURU_RIGHT_X);
          startPupuruWalkTaikiAnim();
        }
      }
      break;
    case ANIM_PUPURU_SIT:
      if (++animCount >= fps() * animDelay) startPupuruWalkTaikiAnim();
      break;
    default:
      break;
  }
}

// --- comments and the tap hop ---

void CharacterBase::startFriendsComment(std::int32_t charTypeTemp, std::int32_t pattern) {
  if (charTypeTemp == 0) return;
  // A comment still playing is left to finish.
  if (effectComment && effectComment->isPlaying()) return;
  if (!effectComment) {
    effectComment = rt::Library::instance().create<EffectComment>("EffectComment");
    // Added to the actor and not to the body clip, so the text is not mirrored when the figure
    // faces right.
    addChild(effectComment);
    effectComment->setX(0);
    effectComment->setY(-80);
    McUtil::disableTap(effectComment);
  }
  // Back to the first look before each roll, or a second look would carry over to the next
  // comment.
  if (effectComment->mc) effectComment->mc->gotoAndStop(1);
  bool look2 = false;
  const std::string text = friendsCommentText(
      charTypeTemp, pattern, corvalt::Random::range(1, rollMax(charTypeTemp)), &look2);
  // The main character and a waiter with a pattern other than 1 end here, so the balloon is not
  // played.
  if (text.empty()) return;
  if (effectComment->mc) {
    if (auto field = effectComment->mc->find<rt::TextField>("commentText")) field->setText(text);
    if (look2) effectComment->mc->gotoAndStop(2);
  }
  effectComment->gotoAndPlay(2);
  effectComment->keepOnDisplay();
}

// Only arms the hop; play_loop does the steps, so in ANIM_END the figure does not rise. Another
// call during a hop starts it again from step 1.
void CharacterBase::startCommonJump() {
  if (!effectJump) {
    effectJump = rt::Library::instance().create<EffectJump>("EffectJump");
    addChild(effectJump);
    McUtil::disableTap(effectJump);
  }
  effectJump->gotoAndPlay(2);
  playSE("se_button", false);
  jumpCount = 1;
}

}  // namespace game
