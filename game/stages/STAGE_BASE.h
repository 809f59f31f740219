#pragma once
// The stage picture of the cooking screen: the main character at the stage's facility, and the
// pile of meals won during the visit. Each stage's layout is a library symbol
// "STAGE_<n>" (the library allows no dots in names) bound to this class; layouts differ only in
// their drawing and in where they place the four children `_fuwan`, `_facility`, `_mealDummyLayer`
// and
// `_mealFrontDummyLayer`.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"

namespace corvalt {
class Delay;
}

namespace game {

class BaseScene;
class StageMealMC;

class STAGE_BASE : public rt::MovieClip {
 public:
  static constexpr std::array<double, 7> FACILITY_ANIM_Y = {0, -2, -6, -10, -5, -2, 0};
  static constexpr std::array<double, 3> pilePosArray_X = {64, 138, 88};
  static constexpr std::array<double, 3> pilePosArray_Y = {758, 772, 792};
  static constexpr double PILE_ROW_STEP = 40;
  static constexpr double PILE_TOP_LIMIT = -250;
  static constexpr std::int32_t COOKING_STAGE_ANIMATION_RAPID_DELAY = 10;
  static constexpr std::int32_t COOKING_STAGE_ANIMATION_COMBO_DELAY = 20;
  static constexpr std::int32_t COOKING_MEAL_BIRTH_DELAY_FRAME = 30;

  STAGE_BASE();
  ~STAGE_BASE() override;

  // The layout's library name for a stage.
  static std::string symbolName(std::int32_t stageNo);

  virtual void _start(BaseScene* scene);
  virtual void _delete();
  virtual void play_loop();
  virtual void startBirthMealAnim(std::int32_t mealId);
  virtual void setMealDelayMax(std::int32_t frames);
  virtual void changeSucccessNormalDelay();
  virtual void changeSucccessComboDelay();
  virtual void changeFailedDelay();
  virtual void changeSucccess();
  virtual void changeFailed();
  virtual void changeBonus();
  virtual void changeTaiki();

  // The character's pose: 1 idle, 2 success, 3 bonus.
  std::int32_t pose() const;

  BaseScene* scene = nullptr;
  std::shared_ptr<rt::MovieClip> fuwan;
  std::shared_ptr<rt::MovieClip> facility;
  std::shared_ptr<rt::DisplayObject> mealDummyLayer;
  std::shared_ptr<rt::DisplayObject> mealFrontDummyLayer;
  std::vector<std::shared_ptr<StageMealMC>> stageMeals;
  double facilityDefX = 0;
  double facilityDefY = 0;
  std::shared_ptr<corvalt::Delay> delay;
  std::int32_t facilityAnimCnt = 0;
  bool isMoveFacility = false;
  std::int32_t pileNumperRow = 0;
  std::int32_t pileRow = 0;

 private:
  void startFacilityAnim();
  void playSE(const char* name);
};

}  // namespace game
