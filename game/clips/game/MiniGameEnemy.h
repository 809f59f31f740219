#pragma once
// One cloud of the delivery run (library symbol "MiniGameEnemy"): it flies from the right edge
// to the left on one of five rows in eight seconds, bobbing up and down, carries a meal, and
// bursts when the flying character touches it. Its picture and the meal come from the shared
// bitmap cache and are detached, never destroyed, when it goes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class AnimHelperManager;
class Main;
class MiniGameScene;

class MiniGameEnemy : public rt::MovieClip {
 public:
  // Rows 1..5 (index 0 is never chosen); the start and end y of a row are equal.
  static constexpr std::array<double, 6> START_X{818, 818, 818, 818, 818, 818};
  static constexpr std::array<double, 6> END_X{-178, -178, -178, -178, -178, -178};
  static constexpr std::array<double, 6> START_Y{490, 290, 400, 510, 620, 730};
  static constexpr std::array<double, 6> END_Y{490, 290, 400, 510, 620, 730};
  static constexpr std::int32_t STAT_FLY = 1;
  static constexpr std::int32_t STAT_HIT = 2;
  // The bob turns after this many rising frames.
  static constexpr std::int32_t FUWAFUWA_MAX = 18;

  MiniGameEnemy();
  ~MiniGameEnemy() override;

  static std::shared_ptr<MiniGameEnemy> create();

  // Kind, row, slot, bob step and the slot release (called with the slot when the flight ends).
  void createCloud(std::int32_t type, std::int32_t step, std::int32_t idx, double fuwafuwa,
                   std::function<void(std::int32_t)> callBack = nullptr);
  void setParentScene(MiniGameScene* scene) { parentScene = scene; }
  // The frame step: flight, bobbing, and the meal's sound after a hit.
  void play_loop();
  // The hit reaction; true for a thunder cloud.
  bool hitAction();
  void endFly();
  void _delete();

  std::int32_t cloudType = 0;
  std::int32_t stepNo = 0;
  std::int32_t stat = STAT_FLY;
  std::int32_t tukaFrame = 0;
  std::int32_t vecIdx = 0;
  double fuwafuwaHeight = 0;
  std::int32_t animMode = 1;
  std::int32_t animCnt = 0;

  std::shared_ptr<rt::MovieClip> cloudAnim;
  std::shared_ptr<rt::MovieClip> mealAnim;
  std::shared_ptr<rt::DisplayObjectContainer> hitAreaMC;

 private:
  Main* main;
  MiniGameScene* parentScene = nullptr;
  std::shared_ptr<AnimHelperManager> animHelper;
  std::shared_ptr<rt::Bitmap> cloudBmp;
  std::shared_ptr<rt::Bitmap> mealBmp;
  std::function<void(std::int32_t)> callBackFunc;
  bool deleted = false;
};

}  // namespace game
