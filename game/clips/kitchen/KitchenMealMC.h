#pragma once
// The dish of one order: a stack of meal pictures (one per portion, at most ten) under a mask
// whose top edge is a zig-zag. Hidden until the facility's cooking run shows "make_end", it
// glides 12 frames onto the runner; on its frame 18 the facility is told it is free and the
// runner takes it. Served at a cafe seat it is eaten bite by bite (the mask sinks), at a
// take-out seat it is packed (the pictures sink into the bag).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"

namespace game {

class AreaMC;
class Main;
class MainScene;

class KitchenMealMC : public rt::MovieClip {
 public:
  static constexpr std::int32_t MEAL_STEP_MAX = 10;
  static constexpr double BMP_SCALE = 0.35;
  static constexpr std::int32_t ANIM_END = 0;
  static constexpr std::int32_t ANIM_BIRTH = 1;
  static constexpr std::int32_t ANIM_CARRY_TAIKI = 2;
  static constexpr std::int32_t BIRTH_FRAMES = 12;
  static constexpr int HAND_OVER_FRAME = 18;
  static constexpr int LAST_FRAME = 25;

  KitchenMealMC();
  static std::shared_ptr<KitchenMealMC> create();

  void _start(MainScene* mainScene, AreaMC* floor, std::int32_t mealNo, std::int32_t seat,
              std::int32_t facility, std::int32_t step = 1);
  // One-shot: called at the hand-over.
  void setCallBack(std::function<void()> callback) { birthCallback = std::move(callback); }
  void startBirth();
  void play_loop();
  void setDish();
  void changeMaskLayer();
  void changeEatPos();
  void changePckingPos();
  void _delete();

  std::int32_t dispId = 0;
  std::int32_t dispStep = 1;
  std::int32_t targetOrderNo = 0;
  std::int32_t facilityNo = 0;
  bool isDisp = false;
  std::int32_t animStat = ANIM_END;

  std::shared_ptr<rt::MovieClip> mc;
  std::shared_ptr<rt::MovieClip> pack;
  std::shared_ptr<rt::Shape> maskShape;
  std::array<std::shared_ptr<rt::Bitmap>, MEAL_STEP_MAX + 1> bmps;
  std::shared_ptr<rt::Bitmap> dish;

 private:
  void changeBmpStdBottom(std::int32_t mealNo, std::int32_t step);
  void handOver();

  Main* main;
  MainScene* scene = nullptr;
  AreaMC* floor = nullptr;
  std::int32_t count = 0;
  double speedX = 0;
  double speedY = 0;
  double endX = 0;
  double endY = 0;
  double maskHeight = 0;
  std::function<void()> birthCallback;
};

}  // namespace game
