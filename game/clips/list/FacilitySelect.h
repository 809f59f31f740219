#pragma once
// One row of the management list's facility tab (library symbol "FacilitySelect"). An owned
// facility shows its name, meals, level, rank, sales and gauge and offers the meal details and
// a level-up; the facility that can be bought next offers its purchase. The row computes the
// prices (nextLevelCost, unlockCost) that the main screen charges; its tap handlers only raise
// row bits: 1 detail, 2 level-up, 4 purchase.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class Main;

class FacilitySelect : public rt::MovieClip {
 public:
  static constexpr std::int32_t BIT_DETAIL = 1;
  static constexpr std::int32_t BIT_LEVEL_UP = 2;
  static constexpr std::int32_t BIT_UNLOCK = 4;

  FacilitySelect();
  static std::shared_ptr<FacilitySelect> create();

  // Once, right after the row is made.
  void initFacilityFrame(std::int32_t facilityNo);
  void updateDisp();
  // After the main screen raised the facility's level by one: the level-up or rank-up show.
  void levelUp();
  void changeEnableLevelUpButton(bool enable);
  void changeEnableUnlockButton(bool enable);
  void _delete();

  bool levelUpButtonVisible() const;
  bool unlockButtonVisible() const;

  std::int32_t facilityNo = 0;
  std::int32_t dispLevel = 1;
  std::int32_t dispRank = 0;
  double nextLevelCost = 0;
  double unlockCost = 0;
  bool isTap = false;
  std::int32_t buttonFlg = 0;
  std::int32_t buttonNo = 0;

  std::shared_ptr<rt::MovieClip> unLockedFrame;
  std::shared_ptr<rt::MovieClip> lockedFrame;
  std::shared_ptr<rt::MovieClip> detailButton;
  std::shared_ptr<rt::MovieClip> levelUpButton;
  std::shared_ptr<rt::DisplayObjectContainer> levelUpButtonGuard;
  std::shared_ptr<rt::MovieClip> unlockButton;
  std::shared_ptr<rt::MovieClip> notice;
  std::shared_ptr<rt::MovieClip> gauge;
  std::shared_ptr<rt::DisplayObject> meter;
  std::shared_ptr<rt::MovieClip> rankStar;
  std::shared_ptr<rt::MovieClip> effectRankup;
  std::shared_ptr<rt::MovieClip> effectLevelUp;
  std::shared_ptr<rt::MovieClip> effectTapButton;

 private:
  void setText(const char* path, const std::string& text, bool html = false);
  std::int32_t mealStock() const;

  Main* main;
  double meterWidth = 0;
};

}  // namespace game
