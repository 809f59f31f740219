#pragma once
// The cooking game: turns on the eight-cell lane of the stage `lastStageNo`. Each turn spends
// one ticket at Stop and wins what lies under the open hit windows; meals add stock and unlock,
// coin cells pay a minute of income, and hitting the ordered meal builds a combo that pays happy
// coins and speeds the lane up. The first play runs fixed on gold tickets and meal 2.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/BaseScene.h"
#include "game/pop/StoryPop.h"
#include "runtime/display/TextField.h"

namespace game {

class CookingConfirmGoToMainPop;
class CookingExistMealPop;
class CookingNewEnshutsuPop;
class CookingResultDetailPop;
class CookingResultPop;
class CookingStartPop;
class GameEndConfirmPop;
class HowToPlayPop;
class ItemGetPop;
class NoAdPop;
class RewardPop;
class SharePop;
class TicketChargePop;
class Lanes;
class STAGE_BASE;
class StageCombpFukidashiMC;
class StageOrderFukidashiMC;

class CookingScene : public BaseScene, public StoryPopCaller {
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
  // The close of the first play's start story: the gold turn's start popup.
  void startFirstTurn();
  // Start popup bit 1: a turn starts with the shown ticket kind.
  void startTurn();
  // Start popup bits 16 and 32: the next or previous ticket kind.
  void changeMode(std::int32_t step);
  void stop();
  void home();
  void comboAnimEnd();
  // The normal tickets came back (the state's refill callback).
  void amiChargeFinishCallbackFromTimer();

  // Popups (CookingScene_popLoop.cpp): each opener does nothing while its popup exists.
  void showCookingResultPop();
  void showCookingResultDetailPop();
  void showTicketChargePop();
  void showSharePop(std::int32_t shareTag, std::int32_t no = 0);
  void showHowToPlayPop(const std::string& tag, bool isTutorial = false);
  void showNoAdPop();
  // The offer of a rewarded video, or of an ad-skip ticket while any is left, for a reward tag
  // (gold 2, rainbow 3, happy-coin double 8).
  void showRewardPop(std::int32_t tag);
  // The notice of what a reward gave (the normal, gold or rainbow tickets).
  void showItemGetPop(std::int32_t rewardTag, std::int32_t itemTag, std::int32_t valueInt = 0,
                      double valueNumber = 0);
  // A story below the marker: the first play's start story, or its end story as a replay.
  void showStory(const std::string& tag, bool isBackNumber,
                 const std::shared_ptr<rt::DisplayObject>& marker,
                 std::function<void()> closeCallBack = nullptr);
  // The start story's how-to-play pages; their close resumes the story.
  bool storyShowHowToPlay(const std::string& tag) override;
  void onBackKey() override;
  // A reward taken by video (false) or by an ad-skip ticket (true).
  void rewardPopDone(std::int32_t tag, bool isUseAdSkipTicket = false);
  // The normal tickets refilled at once by video (false) or by an ad-skip ticket (true).
  void ticketChargePopAdCallback(bool isUseAdSkipTicket = false);
  // The rewarded-video placement of a reward tag ("" for none).
  static const char* rewardPlacement(std::int32_t tag);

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
  std::shared_ptr<StoryPop> storyPop;
  std::shared_ptr<CookingResultPop> cookingResultPop;
  std::shared_ptr<CookingResultDetailPop> cookingResultDetailPop;
  std::shared_ptr<HowToPlayPop> howToPlayPop;
  std::shared_ptr<TicketChargePop> ticketChargePop;
  std::shared_ptr<RewardPop> rewardPop;
  std::shared_ptr<ItemGetPop> itemGetPop;
  std::shared_ptr<SharePop> sharePop;
  std::shared_ptr<NoAdPop> noAdPop;
  std::shared_ptr<GameEndConfirmPop> gameEndConfirmPop;
  std::shared_ptr<rt::MovieClip> backButton, stopButton, homeButton, guideButton, helpButton;
  std::shared_ptr<rt::MovieClip> headerMC, newFukidashi, comboEffect, comboStepEffect;
  std::shared_ptr<rt::TextField> okText, stageNameText, pointText, comboText, normalStockText,
      goldStockText, rainbowStockText;
  std::shared_ptr<rt::DisplayObject> popDummyLayer, shopDummyLayer, enshutsuDummyLayer;

 private:
  void uiLoop();
  // Returns false when an action switched the scene: nothing more may run this frame.
  bool popLoop();
  void deleteAllPops();
  void insertPop(const std::shared_ptr<rt::DisplayObject>& pop,
                 const std::shared_ptr<rt::DisplayObject>& marker);
  void showTurnButtons(bool duringTurn);
  void resetCombo();
  void playSE(const char* name);
};

}  // namespace game
