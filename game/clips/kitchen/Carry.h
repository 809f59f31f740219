#pragma once
// A kitchen runner: a small floating cloud that serves one seat. Sent by the floor, it floats in
// from its side of the kitchen to a facility, waits for the dish, carries it up to a cafe seat or
// down to the take-out street, hands it over and floats off again. States run
// 0 → 1 → 2 → 3 → 4 → 5 → 6 → 7 → 0, one order at a time.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class AreaMC;
class Main;
class MainScene;

class Carry : public rt::MovieClip {
 public:
  static constexpr std::int32_t ANIM_END = 0;
  static constexpr std::int32_t ANIM_RAITEN_MOVE = 1;
  static constexpr std::int32_t ANIM_TAKE_TAIKI = 2;
  static constexpr std::int32_t ANIM_TAKE = 3;
  static constexpr std::int32_t ANIM_CARRY_MOVE = 4;
  static constexpr std::int32_t ANIM_GIVE_TAIKI = 5;
  static constexpr std::int32_t ANIM_GIVE = 6;
  static constexpr std::int32_t ANIM_TAITEN_MOVE = 7;
  static constexpr double CARRY_SPEED_BASE = 6;
  static constexpr double LEFT_EDGE_X = -64;
  static constexpr double RIGHT_EDGE_X = 704;
  // Frames of each of the three waits.
  static constexpr std::int32_t WAIT_FRAMES = 10;
  // A trail puff every this many frames plus one while moving.
  static constexpr std::int32_t TRAIL_FRAMES = 10;

  Carry();
  static std::shared_ptr<Carry> create();

  // The floor is the one the runner reads facilities and seats from.
  void _start(MainScene* mainScene, AreaMC* floor, std::int32_t seat, double bottomLineY);
  void startRaitenAnim(std::int32_t facility);
  void startTakeAnim();
  void play_loop();
  void _delete();

  std::int32_t animStat() const { return _animStat; }
  bool isWorking() const { return _animStat > ANIM_END; }
  std::int32_t orderCustomerNo = 0;
  std::int32_t targetFacilityNo = 0;

  double goalX() const { return _goalX; }
  double goalY() const { return _goalY; }
  std::int32_t carryTotal() const { return _carryTotal; }

  std::shared_ptr<rt::DisplayObject> cloud;
  std::shared_ptr<rt::DisplayObject> shadow;
  std::shared_ptr<rt::MovieClip> kiseki;

 private:
  enum class Trail { FloatRight, FloatLeft, CarryUp, CarryDown };
  void reset();
  void startTaiki();
  void startTakeTaikiAnim();
  void startCarryMoveAnim();
  void startGiveTaikiAnim();
  void startGive();
  void startTaitenMove();
  void placeTrail(Trail t);
  void wait(void (Carry::*next)());
  void stepFloat();

  Main* main;
  MainScene* scene = nullptr;
  AreaMC* floor = nullptr;
  std::int32_t _animStat = ANIM_END;
  std::int32_t side = 1;
  std::int32_t carryDirection = 1;
  double entryX = LEFT_EDGE_X;
  double _goalX = 0;
  double _goalY = 0;
  double bottomLine = 0;
  double facilityX = 0;
  double speedX = 0;
  double speedY = 0;
  std::int32_t carryCount = 0;
  std::int32_t _carryTotal = 0;
  bool isMove = false;
  std::int32_t floatPhase = 1;
  std::int32_t trailCount = 0;
  // The pending wait: frames left and the state it leads to.
  std::int32_t waitLeft = 0;
  void (Carry::*waitNext)() = nullptr;
};

}  // namespace game
