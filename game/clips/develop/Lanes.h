#pragma once
// The cooking lane: eight cells that scroll right and wrap while a turn runs. A stop snaps one
// cell onto the leftmost hit position, eases the strip back into place and reports what lies
// under the hit windows of the ticket kind. The cooking scene drives it: it sets the meal range,
// starts and stops turns and changes the speed by the combo.
#include <array>
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class AnimHelperManager;
class BaseScene;
class LaneFrame;

class Lanes : public rt::MovieClip {
 public:
  static constexpr std::int32_t LANE_FRAME_MAX = 8;
  static constexpr std::int32_t LANE_FRAME_SIZE = 128;
  static constexpr std::int32_t LANE_FRAME_HALF_SIZE = 64;
  static constexpr std::int32_t HIT_MEAL_MAX = 5;
  static constexpr std::int32_t SPEED_DEFAULT = 30;
  static constexpr std::int32_t ANIM_TAIKI = 1;
  static constexpr std::int32_t ANIM_GAME = 2;

  Lanes();

  void setMealRangeId(std::int32_t start, std::int32_t end);
  void _start(BaseScene* scene, std::int32_t mode);
  void changeBetMode(std::int32_t mode);
  void initLane();
  void startLane(std::int32_t targetMealIdTemp);
  void stopLane(bool isHomeStop = false);
  void play_loop();
  void addSpeed(std::int32_t combo);
  void resetSpeed();
  void allUpdateNewMark();
  void allResetFrameColor();
  void _delete();

  // Whether hit window k (1..5) counts for the ticket kind.
  static bool windowShown(std::int32_t mode, std::int32_t k);

  std::int32_t laneStat = 0;
  std::int32_t animStat = ANIM_TAIKI;
  std::int32_t betMode = 1;
  std::int32_t targetMealId = 0;
  std::int32_t mealStartId = 1;
  std::int32_t mealEndId = 1;
  std::int32_t laneSpeed = SPEED_DEFAULT;
  std::int32_t lastFrameId = 0;
  std::int32_t mealRenzokuCnt = 0;
  std::int32_t laneTopX = LANE_FRAME_SIZE * LANE_FRAME_MAX - LANE_FRAME_HALF_SIZE;
  std::array<std::int32_t, HIT_MEAL_MAX + 1> hitMealIds{};
  bool isMealGet = false;
  bool isComboUpdate = false;

  std::shared_ptr<rt::MovieClip> lane;
  std::array<std::shared_ptr<LaneFrame>, LANE_FRAME_MAX + 1> frames{};
  std::array<std::shared_ptr<rt::MovieClip>, HIT_MEAL_MAX + 1> hitWindows{};
  std::array<std::shared_ptr<rt::MovieClip>, HIT_MEAL_MAX + 1> coins{};

 private:
  // Gives one new cell its content.
  void refill(LaneFrame& cell);
  void wrap(LaneFrame& cell);

  BaseScene* scene = nullptr;
  std::shared_ptr<AnimHelperManager> animHelper;
};

}  // namespace game
