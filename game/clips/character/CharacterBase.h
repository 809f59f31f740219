#pragma once
// A staff character (types 1 to 6: the main character, four waiters, the baby). One class serves
// the cafe floor, the gacha page, the dress-up preview, the story, the photo mode and the uniform
// detail popup.
//
// How to use one: place it (its position when _start runs becomes its home), then
//   _start(type[, blink, scene, finishedOp]) builds the body clip, face and dress-up;
//   setSize(scale), then setDirection(1 left / 2 right) (setSize draws the body unmirrored);
//   a start state: startIdleAnim, startFuwanIdleAnim, startCafeOrderIdleAnim, ...;
//   play_loop() once a frame while it should move (a preview never steps it);
//   updateKisekae() re-dresses it from the player state; changeHead / changeBody dress it with
//   given items; changeFaceDisp(pattern) sets its face;
//   _delete() once when its owner goes.
// Only the cafe floor hands over the main scene: the waiters' order cycle reaches the floor's
// customers through it and does nothing without one.
//
// Split by topic: CharacterBase.cpp (rig, face, dress-up), CharacterBase_states.cpp (the
// states and the frame step), CharacterBase_talk.cpp (the main character's talk, the story and
// photo poses).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/lib/ConstantTag.h"
#include "runtime/display/MovieClip.h"

namespace rt {
class Bitmap;
}

namespace game {

class Main;
class MainScene;
class MySprite;
class CharacterFukidashi;
class EffectComment;
class EffectHeart;
class EffectJump;
class EffectThreeLine;

// The tap shape placed in every staff actor; it knows which type the actor draws.
class CharacterHitArea : public rt::MovieClip {
 public:
  CharacterHitArea();
  std::int32_t dispId = 0;
  bool isFuwan() const { return dispId == 1; }
};

// Stops an effect an actor made, takes it off the actor, empties it and drops it.
template <class T>
void releaseEffect(std::shared_ptr<T>& clip) {
  if (!clip) return;
  clip->stop();
  if (auto* p = clip->parent()) p->removeChild(clip.get());
  clip->removeChildren();
  clip.reset();
}

class CharacterBase : public rt::MovieClip {
 public:
  // Rig slots 1..12 are ConstantTag::CHARACTER_PARTS_FACE .. CHARACTER_PARTS_SIT_FOOT.
  static constexpr std::int32_t CHARACTER_PARTS_MAX = 12;
  static constexpr std::int32_t TOFFILOO_TYPE_MAX = 6;

  // States.
  static constexpr std::int32_t ANIM_END = 0;
  static constexpr std::int32_t ANIM_IDLE = 100;
  static constexpr std::int32_t ANIM_PUPURU_WALK_TAIKI = 101;
  static constexpr std::int32_t ANIM_PUPURU_WALK = 102;
  static constexpr std::int32_t ANIM_PUPURU_SIT = 103;
  static constexpr std::int32_t ANIM_FUWAN_IDLE = 200;
  static constexpr std::int32_t ANIM_FUWAN_TALK_JUMP = 203;
  static constexpr std::int32_t ANIM_STORY_TALK_END = 600;
  static constexpr std::int32_t ANIM_STORY_DEF = 601;
  static constexpr std::int32_t ANIM_STORY_TALK = 602;
  static constexpr std::int32_t ANIM_STORY_DOWN = 603;
  static constexpr std::int32_t ANIM_STORY_BIKKURI = 604;
  static constexpr std::int32_t ANIM_STORY_JUMP = 605;
  static constexpr std::int32_t ANIM_CAFE_ORDER_IDLE = 2000;
  static constexpr std::int32_t ANIM_CAFE_ORDER_NOTICE_WALK = 2002;
  static constexpr std::int32_t ANIM_CAFE_ORDER_THINK = 2003;
  static constexpr std::int32_t ANIM_ORDER_DELAY = 2004;
  static constexpr std::int32_t ANIM_CAFE_ORDER_OK = 2005;
  static constexpr std::int32_t ANIM_CAFE_ORDER_WALK_HOME = 2006;
  static constexpr std::int32_t ANIM_CAFE_ORDER_WALK_OUTSIDE = 2007;
  static constexpr std::int32_t ANIM_CAFE_ORDER_WALK_INSIDE = 2008;

  // Pose tables; step n uses entry n.
  static constexpr std::array<double, 2> ORDER_WALK_ARM_RIGHT_ROTATION{16, -16};
  static constexpr std::array<double, 2> ORDER_WALK_ARM_LEFT_ROTATION{-12, 12};
  static constexpr std::array<double, 2> ORDER_WALK_FOOT_RIGHT_ROTATION{-18, 12};
  static constexpr std::array<double, 2> ORDER_WALK_FOOT_LEFT_ROTATION{27, -27};
  static constexpr std::array<double, 8> FUWAFUWA_ANIM_SCALE_Y{1,    1.01, 1.01, 1.02,
                                                               1.02, 1.01, 1.01, 1};
  static constexpr std::array<double, 8> FUWAFUWA_ANIM_EAR_LEFT_ROTATION{0,    -1.8, -1.8, -3.6,
                                                                         -3.6, -1.8, -1.8, 1};
  static constexpr std::array<double, 8> FUWAFUWA_ANIM_EAR_RIGHT_ROTATION{0,   1.8, 1.8, 3.6,
                                                                          3.6, 1.8, 1.8, 1};
  static constexpr std::array<double, 7> CHARACTER_COMMON_JUMP_Y{0, 2, 4, 6, 4, 2, 0};
  static constexpr std::array<double, 8> CHARACTER_STORY_TALK_SCALE_Y{1,    1.02, 1.03, 1.04,
                                                                      1.04, 1.03, 1.02, 1};
  static constexpr std::array<double, 8> CHARACTER_STORY_BIKKURI_SCALE_Y{1,    1.04, 1.04, 1.04,
                                                                         1.04, 1.03, 1.02, 1};
  static constexpr std::array<double, 13> CHARACTER_STORY_DOWN_Y{1,   1.5, 2.5, 3, 3.5, 4, 4,
                                                                 3.5, 3,   2.5, 2, 1.5, 1};
  // Serving spots by drawn type.
  static constexpr std::array<double, 7> CHARACTER_WAITER_POS_X{0, 164, 164, 476, 164, 476, 0};
  static constexpr std::array<double, 7> CHARACTER_WAITER_POS_Y{0, 588, 588, 756, 756, 588, 0};

  CharacterBase();
  ~CharacterBase() override;

  // --- rig, face, dress-up (CharacterBase.cpp) ---
  void _start(std::int32_t charType = 1, bool isBlink = true, MainScene* mainScene = nullptr,
              bool isFinishedOp = true);
  void setTouchEvent();
  void updateKisekae();
  void changeHead(std::int32_t kisekaeNo1, std::int32_t kisekaeNo2 = 0,
                  std::int32_t kisekaeNo3 = 0);
  void changeBody(std::int32_t kisekaeNo1, std::int32_t kisekaeNo2 = 0,
                  std::int32_t kisekaeNo3 = 0);
  void changeFaceDisp(std::int32_t pattern, bool isBlink = true);
  void initFace() { changeFaceDisp(1, true); }
  void changeEye(std::int32_t type);
  void changeMouth();
  void startEffectWowSymbol();
  void setDirection(std::int32_t dir);
  void setSize(double scale);
  void sit();
  void stand();
  void initAnim();
  void _delete();
  bool isDisp() const { return visible(); }
  std::int32_t dispCharacterType() const { return _dispCharacterType; }

  // --- states (CharacterBase_states.cpp) ---
  void play_loop();
  void startIdleAnim();
  void startCafeOrderIdleAnim();
  void startCafeOrderNoticeAnim(std::int32_t orderCustomerNoTemp);
  void startCafeOrderWalkOutsideAnim();
  void startCafeOrderWalkInsideAnim();
  void startCafeOrderThinkAnim();
  void startCafeOrderOkTaikiAnim();
  void startCafeOrderOkAnim();
  void startCafeOrderWalkHome();
  void setOrderCallBack(std::function<void()> callbackTemp);
  void startPupuruWalkTaikiAnim(std::int32_t tempDelayMax = 0);
  void startPupuruWalkAnim();
  void startPupuruSitAnim();
  void startFriendsComment(std::int32_t charTypeTemp, std::int32_t pattern);
  void startCommonJump();
  void updateCommonWalkAnim();
  bool isCafeTaiki() const { return charAnimOrderFlg == ANIM_CAFE_ORDER_IDLE; }
  bool isJumpEnd() const { return jumpCount == 0; }
  void setIsFuwafuwaAnimUse(bool on) { isFuwafuwaAnimUse = on; }
  std::int32_t getCharAnimOrderFlg() const { return charAnimOrderFlg; }
  // One step of a tap hop on the figure: raised by the hop table while the counter runs 1..6,
  // over (counter 0) at 7. Customers hop the same way.
  static void stepCommonJump(rt::DisplayObject& figure, std::int32_t& counter);
  // The comment text rolled for a type and pattern; "" when none, look2 set for the second look.
  static std::string friendsCommentText(std::int32_t charType, std::int32_t pattern,
                                        std::int32_t roll, bool* look2 = nullptr);

  // --- main character talk, story and photo poses (CharacterBase_talk.cpp) ---
  void startFuwanIdleAnim();
  bool isFuwanIdle() const { return charAnimOrderFlg == ANIM_FUWAN_IDLE; }
  void startJump();
  void startFuwanTalk(std::int32_t useTypeTemp = 0, std::int32_t specialTalkIdTemp = 0);
  void startFuwanJumpAnim(std::int32_t pattern = 1);
  void talkLoopCallBack();
  void talkEndCallBack();
  void resetTalk();
  void initTalk() { isFuwanFirstTalk = true; }
  void startTalkTaiki();
  void changeStoryAnim(std::int32_t pattern);
  void cameraPause();

  // Tap bit 1, set once setTouchEvent has run; the owner clears it.
  std::int32_t buttonFlg = 0;
  std::int32_t direction = 0;
  bool isFinishedOpTutorial = true;
  double baseScale = 1;
  double defaultX = 0;
  double defaultY = 0;
  double headHeight = 0;
  double stomachHeight = 0;

  std::shared_ptr<MySprite> eye;
  std::shared_ptr<MySprite> mouth;
  std::shared_ptr<CharacterHitArea> hitAreaMC;
  std::shared_ptr<rt::MovieClip> characterMC;
  std::vector<std::shared_ptr<rt::MovieClip>> parts;
  std::shared_ptr<rt::MovieClip> kisekaeHead;
  std::shared_ptr<rt::MovieClip> kisekaeBody;
  std::array<std::shared_ptr<rt::Bitmap>, 4> headBitmaps;
  std::array<std::shared_ptr<rt::Bitmap>, 4> bodyBitmaps;
  std::shared_ptr<rt::MovieClip> menubook;

  std::shared_ptr<EffectThreeLine> effectThreeLine;
  std::shared_ptr<rt::MovieClip> effectWowSymbol;
  std::shared_ptr<EffectHeart> effectHeart;
  std::shared_ptr<EffectJump> effectJump;
  std::shared_ptr<EffectComment> effectComment;
  std::shared_ptr<CharacterFukidashi> fukidashi;

  // State fields.
  std::int32_t charAnimOrderFlg = ANIM_END;
  std::int32_t animCount = 0;
  std::int32_t animDelay = 0;
  std::int32_t walkCount = 0;
  std::int32_t walkPhase = 0;
  std::int32_t walkSpan = 4;
  double pupuruSpeed = 0;
  std::int32_t sitFixedY = 5;
  std::int32_t orderCustomerNo = 0;
  std::int32_t orderSpeedX = 0;
  std::int32_t orderSpeedY = 0;
  std::int32_t orderSpeedBase = 4;
  std::int32_t orderWalkTotalFrame = 0;
  bool isOrderBackHome = false;
  bool isFuwafuwaAnimUse = true;
  std::int32_t fuwafuwaCount = 0;
  std::int32_t jumpCount = 0;

  // Talk fields.
  std::int32_t talkId = 0;
  std::int32_t talkIndex = 0;
  std::int32_t talkMax = 0;
  bool isFuwanFirstTalk = true;

 private:
  void dressLayer(bool head, std::int32_t no1, std::int32_t no2, std::int32_t no3);
  void emptyBitmaps();
  std::int32_t fps() const;
  bool isBackWaiter() const { return _dispCharacterType == 3 || _dispCharacterType == 4; }
  std::int32_t carrySide() const;
  // Plans a one-axis walk from here to (gx, gy) at the base speed.
  void planWalk(double gx, double gy);
  void moveBySpeed();
  void pause(std::int32_t frames, std::function<void()> next);
  void faceSeatParity();
  void playSE(const std::string& name, bool cafeViewOnly);
  void stepOrderState();
  void stepStoryState();
  void stepPupuruState();

  Main* main;
  MainScene* scene = nullptr;
  std::int32_t _dispCharacterType = 0;
  std::function<void()> orderCallBack;
};

}  // namespace game
