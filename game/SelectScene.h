#pragma once
// The stage select: the eighteen cooking stages as cards, four to a page. A card's picture
// starts cooking on its stage, its buy button goes to the cafe with the management list open on
// the facility tab, its guide button lists the stage's meals; Back returns to the cafe. The
// header shows coins, income, happy coins and jewels, and the three ticket stocks.
#include <cstdint>
#include <memory>

#include "game/BaseScene.h"
#include "runtime/display/TextField.h"

namespace game {

class CookingExistMealPop;
class GameEndConfirmPop;
class SelectPage;

class SelectScene : public BaseScene {
 public:
  static constexpr std::int32_t STEP_OP = 1;
  static constexpr std::int32_t STEP_TAIKI = 2;
  static constexpr std::int32_t BUTTON_BACK = 1;
  static constexpr std::int32_t BUTTON_LEFT = 2;
  static constexpr std::int32_t BUTTON_RIGHT = 3;
  static constexpr std::int32_t STAGE_MAX = 18;
  static constexpr std::int32_t STAGE_PER_PAGE = 4;

  SelectScene();
  static std::shared_ptr<SelectScene> create();
  // The page a visit opens on: that of the lowest new stage, else of the last stage played.
  static std::int32_t startPage(const StatusManager& sm);

  void _start() override;
  void play_loop() override;
  void _delete() override;
  void onBackKey() override;

  void coinUpdate();
  void buttonVisibleCheck();

  std::shared_ptr<SelectPage> selectPage;
  std::int32_t pageNo = 1;
  std::int32_t pageMax = (STAGE_MAX + STAGE_PER_PAGE - 1) / STAGE_PER_PAGE;
  std::int32_t buttonFlg = 0;
  std::int32_t animStat = STEP_OP;
  std::int32_t delayCnt = 0;
  std::int32_t keikaFrame = 0;
  std::shared_ptr<CookingExistMealPop> cookingExistMealPop;
  std::shared_ptr<GameEndConfirmPop> gameEndConfirmPop;
  std::shared_ptr<rt::MovieClip> backButton, leftButton, rightButton, headerMC, itemDisp, pageDisp;
  std::shared_ptr<rt::TextField> moneyText, specText, pointText, jewelText, normalStockText,
      goldStockText, rainbowStockText, pageNoText;
  std::shared_ptr<rt::DisplayObject> popDummyLayer;

 private:
  // False when the frame's input switched the scene.
  bool uiLoop();
  void popLoop();
  void playSE(const char* name);
};

}  // namespace game
