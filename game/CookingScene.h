#pragma once
// The cooking game: turns on the eight-cell lane of the stage `lastStageNo`. Each turn spends
// one ticket at Stop and wins what lies under the open hit windows; meals add stock and unlock,
// coin cells pay a minute of income, and hitting the ordered meal builds a combo that pays happy
// coins and speeds the lane up. The first play runs fixed on gold tickets and meal 2.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/BaseScene.h"
#include "runtime/display/TextField.h"

namespace game {

class CookingConfirmGoToMainPop;
class CookingExistMealPop;
class CookingNewEnshutsuPop;
class CookingStartPop;
class Lanes;
class STAGE_BASE;
class StageCombpFukidashiMC;
class StageOrderFukidashiMC;

class CookingScene : public BaseScene {
 public:
  static constexpr std::int32_t STEP_OP = 1;
  static constexpr std::int32_t STEP_TAIKI = 3;
  static constexpr std::int32_t STEP_GAME_END_DELAY = 5;
  static constexpr std::int32_t STEP_NEW_MEAL_ENSHUTSU_DELAY = 7;
  static constexpr std::int32_t STEP_NEW_MEAL_ENSHUTSU = 8;
  static constexpr std::int32_t MEAL_PER_STAGE_MAX = 6;
  static constexpr std::int32_t COMBO_MAX = 10;
  static constexpr std::int32_t COOKING_BET_MODE_MAX = 3;
  static constexpr std::int32_t NEW_MEAL_DELAY_FRAMES = 30;

  CookingScene();
  static std::shared_ptr<CookingScene> create();

  void _start() override;
  void play_loop() override;
  void _remove() override;
  void _delete() override;

  void updateMealRange();
  void setTarget();
  void gameEnd();
  void startGameEndDelay(std::int32_t frames = 65);
  void startNewMealEnshutsuDelay();
  void startNewMealEnshutsu();
  void updateHeader();
  void showCookingStartPop(bool isFirst, std::int32_t mode);
  // Start popup bit 1: a turn starts with the shown ticket kind.
  void startTurn();
  // Start popup bits 16 and 32: the next or previous ticket kind.
  void changeMode(std::int32_t step);
  void stop();
  void home();
  void comboAnimEnd();
  // The normal tickets came back (the state's refill callback).
  void amiChargeFinishCallbackFromTimer();

  std::int32_t currentAreaNo = 1;
  std::int32_t mealMinId = 1;
  std::int32_t mealMaxId = 3;
  std::int32_t playBetMode = 1;
  std::int32_t targetMealId = 0;
  std::int32_t lastTargetMealId = 0;
  bool isHome = false;
  std::int32_t comboLevel = 0;
  bool isFirstPlay = false;
  bool isPlayed = false;
  bool isStart = false;
  std::int32_t animStat = STEP_OP;
  std::int32_t delayCnt = 0;
  std::int32_t activeFrame = 0;
  std::int32_t totalFrame = 0;
  std::int32_t keikaFrame = 0;
  std::int32_t buttonFlg = 0;
  std::int32_t totalCookingNum = 0;
  double totalCoinNum = 0;
  std::int32_t totalPointNum = 0;
  double oldSpec = 0;
  std::array<bool, 7> resultMealIsDisp{};
  std::vector<std::int32_t> newMealEnsyutsuOpenFlgs;

  std::shared_ptr<STAGE_BASE> stageMC;
  std::shared_ptr<Lanes> lane;
  std::shared_ptr<StageOrderFukidashiMC> orderFukidashi;
  std::shared_ptr<StageCombpFukidashiMC> comboFukidashi;
  std::shared_ptr<CookingStartPop> cookingStartPop;
  std::shared_ptr<CookingNewEnshutsuPop> cookingNewEnshutsuPop;
  std::shared_ptr<CookingExistMealPop> cookingExistMealPop;
  std::shared_ptr<CookingConfirmGoToMainPop> cookingConfirmGoToMainPop;
  std::shared_ptr<rt::MovieClip> backButton, stopButton, homeButton, guideButton, helpButton;
  std::shared_ptr<rt::MovieClip> headerMC, newFukidashi, comboEffect, comboStepEffect;
  std::shared_ptr<rt::TextField> okText, stageNameText, pointText, comboText, normalStockText,
      goldStockText, rainbowStockText;
  std::shared_ptr<rt::DisplayObject> popDummyLayer, shopDummyLayer, enshutsuDummyLayer;

 private:
  void uiLoop();
  void popLoop();
  void insertPop(const std::shared_ptr<rt::DisplayObject>& pop,
                 const std::shared_ptr<rt::DisplayObject>& marker);
  void showTurnButtons(bool duringTurn);
  void resetCombo();
  void playSE(const char* name);
};

}  // namespace game
