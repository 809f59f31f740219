#pragma once
// A guest of the cafe floor. Fourteen stand for the fourteen seats and are reused visit after
// visit: walk in along the seat's route, sit, call the waiter or stand at the take-out counter,
// order, wait for the dish, eat or watch it packed, thank, stand up, walk out and wait hidden.
// Souvenir buyers are further customers the floor makes in code; previews in the list only
// take a look (changeCharType) and are never stepped.
//
// The floor steps a shown customer once a frame (play_loop); the customer calls the floor back
// to change layers, order, eat, pack and leave.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;
class MainScene;
class MySprite;
class EffectCoin;
class EffectComment;
class EffectHeart;
class EffectJump;

class Customer : public rt::MovieClip {
 public:
  static constexpr std::int32_t ANIM_END = 0;
  static constexpr std::int32_t ANIM_IDLE = 1;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_TAIKI = 100;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_RAITEN = 101;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_SIT = 102;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_THINK = 103;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_CALL_WAITER = 104;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_ORDER1 = 105;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_ORDER2 = 106;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_ARRIVE_MEAL = 107;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_EAT = 108;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_GOCHISOSAMA = 109;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_STAND = 110;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_TAITEN = 111;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_PACK = 112;
  static constexpr std::int32_t ANIM_CAFE_MOB_LOOP_PACK_CLOSE_TAIKI = 113;
  static constexpr std::int32_t ANIM_OMIYAGE_MOB_LOOP_RAITEN = 201;
  static constexpr std::int32_t ANIM_OMIYAGE_MOB_LOOP_WAITE = 202;
  static constexpr std::int32_t ANIM_OMIYAGE_MOB_LOOP_BUY = 203;
  static constexpr std::int32_t ANIM_OMIYAGE_MOB_LOOP_TAITEN = 205;
  static constexpr std::int32_t WALK_RAITEN = 1;
  static constexpr std::int32_t WALK_TAITEN = 2;
  static constexpr std::int32_t CHAR_ADULT = 1;
  static constexpr std::int32_t CHAR_CHILD = 2;
  static constexpr std::int32_t CHAR_OLD = 3;
  static constexpr std::int32_t TUTORIAL_CUSTOMER_ID = 1001;
  static constexpr std::array<double, 8> MOB_FUWAFUWA_ANIM_SCALE_Y{1,    1.01, 1.02, 1.03,
                                                                   1.03, 1.02, 1.01, 1};

  Customer();
  ~Customer() override;
  static std::shared_ptr<Customer> create();

  void _start(MainScene* mainScene);
  void setCafe(std::int32_t seat = 0) { cafeDeskNo = seat; }
  void changeCharType(std::int32_t customerId = 0);
  void setDirection(std::int32_t dir);
  void characterHide();
  void characterDisp();

  void startCafeMobLoopAnim_Taiki();
  void startCafeMobLoopAnim_Raiten();
  void startCafeMobLoopAnim_Think();
  void startCafeMobLoopAnim_Order1();
  void startCafeMobLoopAnim_Order2(bool isStartUP = false);
  void startCafeMobLoopAnim_ArriveMeal(std::int32_t mealStep);
  void changeMenuBookDisp(bool show);
  void setInitCallBack(std::function<void(std::int32_t, bool)> cb) { initCallBack = std::move(cb); }
  void startOmiyageMobLoopAnim_Taiki();
  void setOmiyageLineStep(std::int32_t place);
  void play_loop();
  void startCommonJump();
  void _delete();

  std::int32_t getCharAnimOrderFlg() const { return charAnimOrderFlg; }
  bool isOmiyageAllAnimEnd() const { return charAnimOrderFlg == ANIM_END; }
  bool isChild() const { return ageType == CHAR_CHILD; }
  bool isJumpEnd() const { return jumpCount == 0; }
  // The comment line of a pattern (1 thanks, 2 take-out order, 3 souvenir queue); "" outside.
  static std::string commentText(std::int32_t pattern, std::int32_t line);
  static std::int32_t commentLines(std::int32_t pattern);

  bool isDisp = false;
  std::int32_t dispCharacterType = 0;
  std::int32_t ageType = CHAR_ADULT;
  std::int32_t dispCharacterOrderNum = 1;
  std::int32_t cafeDeskNo = 0;
  std::int32_t direction = 1;
  std::int32_t walkStatFlg = 0;
  std::int32_t walkRootIndex = 0;
  double speedX = 0;
  double speedY = 0;
  bool isXLeg = true;
  std::int32_t walkSpeed = 4;
  std::int32_t walkSwap = 4;
  std::int32_t dishStep = 1;
  std::int32_t biteInterval = 1;
  std::int32_t animCount = 0;
  std::int32_t animWait = 0;
  std::int32_t omiyagePlace = 0;
  double omiyagePlaceX = 0;
  std::int32_t fuwafuwaCount = 0;
  std::int32_t jumpCount = 0;
  bool isFinishedOpTutorial = true;
  double bagX = 0;
  double bagY = -25;

  std::shared_ptr<rt::MovieClip> characterMC;
  std::shared_ptr<rt::DisplayObject> menuBook;
  std::shared_ptr<rt::DisplayObject> kamibukuro;
  std::shared_ptr<MySprite> body;
  std::shared_ptr<MySprite> eye;
  std::shared_ptr<MySprite> mouth;
  std::shared_ptr<EffectHeart> effectHeart;
  std::shared_ptr<EffectJump> effectJump;
  std::shared_ptr<EffectComment> effectComment;
  std::shared_ptr<EffectCoin> effectCoin;
  std::shared_ptr<rt::MovieClip> omiyageBox;

 private:
  void reset();
  void setUpLeg();
  void stepWalk();
  void stepState();
  void startSit();
  void startCallWaiter();
  void startEat();
  void startGochisosama();
  void startPacking();
  void startPackingCloseTaiki();
  void startStand();
  void startTaiten();
  void startOmiyageRaiten();
  void startOmiyageWaite();
  void startOmiyageBuy();
  void startOmiyageTaiten();
  void startEffectComment(std::int32_t pattern = 1);
  void sitPose();
  void quietMouth();
  void speak(std::int32_t every);
  void walkingPair();
  void stillFrame(MySprite* s, std::int32_t frame);
  std::int32_t fpsTimes(double k) const;
  std::int32_t randomWait(double lo, double hi) const;
  bool isCafeSeat() const { return cafeDeskNo >= 1 && cafeDeskNo <= 8; }
  bool seFlg() const;
  bool cafeView() const;

  Main* main;
  MainScene* scene = nullptr;
  std::int32_t charAnimOrderFlg = ANIM_END;
  std::function<void(std::int32_t, bool)> initCallBack;
  double targetX = 0;
  double targetY = 0;
};

}  // namespace game
