/*
 * Runs the cooking game of one area, turn by turn. startTurn() picks a target meal and starts the
 * lanes; stop() takes the ticket and books the hits in the player state, while home() abandons the
 * turn; both lead to gameEnd(), which reopens the start pop. play_loop() drives this once per
 * frame: animStat times the waits between steps, and the button taps gathered in buttonFlg are
 * acted on in uiLoop(). New meals take a detour, as gameEnd() first shows them and is then called
 * again by their pop.
 */
#include "game/CookingScene.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/develop/Lanes.h"
#include "game/clips/stage/StageCombpFukidashiMC.h"
#include "game/clips/stage/StageOrderFukidashiMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/CookingConfirmGoToMainPop.h"
#include "game/pop/CookingExistMealPop.h"
#include "game/pop/CookingNewEnshutsuPop.h"
#include "game/pop/CookingStartPop.h"
#include "game/pop/TicketChargePop.h"
#include "game/stages/STAGE_BASE.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "game/system/SceneController.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/events/MouseEvent.h"

namespace game {

CookingScene::CookingScene() {
  currentAreaNo = sm ? sm->lastStageNo() : 1;
  // Meal ids run on from area to area: area 1 begins at 1, area 2 at MEAL_PER_STAGE_MAX + 1.
  mealMinId = (currentAreaNo - 1) * MEAL_PER_STAGE_MAX + 1;
  lane = find<Lanes>("lane");
  orderFukidashi = find<StageOrderFukidashiMC>("orderFukidashi");
  comboFukidashi = find<StageCombpFukidashiMC>("comboFukidashi");
  cookingStartPop = find<CookingStartPop>("cookingStartPop");
  backButton = find<rt::MovieClip>("backButton");
  okText = find<rt::TextField>("backButton.okText");
  stopButton = find<rt::MovieClip>("stopButton");
  homeButton = find<rt::MovieClip>("homeButton");
  guideButton = find<rt::MovieClip>("guideButton");
  helpButton = find<rt::MovieClip>("helpButton");
  headerMC = find<rt::MovieClip>("headerMC");
  stageNameText = find<rt::TextField>("headerMC.stageNameText");
  pointText = find<rt::TextField>("headerMC.pointText");
  comboText = find<rt::TextField>("headerMC.comboText");
  normalStockText = find<rt::TextField>("headerMC.normalStockText");
  goldStockText = find<rt::TextField>("headerMC.goldStockText");
  rainbowStockText = find<rt::TextField>("headerMC.rainbowStockText");
  newFukidashi = find<rt::MovieClip>("newFukidashi");
  comboEffect = find<rt::MovieClip>("comboEffect");
  comboStepEffect = find<rt::MovieClip>("comboStepEffect");
  popDummyLayer = getChildByName("popDummyLayer");
  shopDummyLayer = getChildByName("shopDummyLayer");
  enshutsuDummyLayer = getChildByName("enshutsuDummyLayer");
  updateMealRange();
  // The state holds this callback with a bare this, so it has to be cleared before the scene goes;
  // both _remove() and _delete() do so.
  if (sm) sm->normalCookingTicketChargeCallback = [this] { amiChargeFinishCallbackFromTimer(); };
  auto& lib = rt::Library::instance();
  auto name = STAGE_BASE::symbolName(currentAreaNo);
  // An area without a stage symbol of its own is shown with the stage of area 1.
  if (!lib.hasSymbol(name)) name = STAGE_BASE::symbolName(1);
  stageMC = lib.create<STAGE_BASE>(name);
  if (auto area = find<rt::MovieClip>("stageAreaMC")) {
    area->removeChildren();
    area->addChild(stageMC);
  }
  stageMC->_start(this);
  resultMealIsDisp.fill(false);
  for (const auto& o : {stopButton, homeButton, newFukidashi})
    if (o) o->setVisible(false);
  // These layers only mark depths for insertPop(); hidden and without taps, they cannot cover the
  // buttons.
  for (const auto& o : {popDummyLayer, shopDummyLayer, enshutsuDummyLayer})
    if (o) {
      o->setVisible(false);
      if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
        corvalt::McUtil::disableTap(c);
    }
  for (const auto& o : {headerMC, newFukidashi, comboEffect, comboStepEffect})
    corvalt::McUtil::disableTap(o);
  corvalt::McUtil::disableTap(orderFukidashi);
  corvalt::McUtil::disableTap(comboFukidashi);
  // Until the opening has passed nothing on the screen takes a tap.
  setMouseChildren(false);
}

std::shared_ptr<CookingScene> CookingScene::create() {
  return rt::Library::instance().create<CookingScene>("CookingScene");
}

void CookingScene::_start() {
  BaseScene::_start();
  if (main && main->myClickManager) {
    // A tap only sets its bit here, and uiLoop() acts on it in the frame loop. The bit is copied
    // with an init capture because a structured binding cannot be captured directly before C++20.
    const std::pair<std::shared_ptr<rt::MovieClip>, std::int32_t> bits[] = {
        {backButton, 1}, {guideButton, 2}, {stopButton, 4}, {homeButton, 8}, {helpButton, 16}};
    for (const auto& [button, bit] : bits)
      if (button)
        main->myClickManager->addEventListenerDown(
            button, [this, bit = bit](rt::MouseEvent&) { buttonFlg |= bit; });
    // The shortcut to the title is a debugging aid: it exists only in debug builds.
    if (auto test = find<rt::MovieClip>("testSceneChangeButton")) {
      if (main->DEBUG_MODE) {
        test->setVisible(true);
        main->myClickManager->addEventListener(test, [this](rt::MouseEvent&) {
          if (main && main->sceneController) main->sceneController->toScene(main->titleSceneClass);
        });
      } else {
        removeChild(test.get());
      }
    }
  }
  playBetMode = ConstantTag::COOKING_PLAY_MODE_NORMAL;
  if (lane) lane->_start(this, playBetMode);
  // With the tutorial still open the start pop stays shut and the side buttons are hidden;
  // play_loop() shows the story once the opening has passed, and its close leads to
  // startFirstTurn().
  if (sm && sm->isFinishedCookingTutorial) {
    showCookingStartPop(true, playBetMode);
  } else {
    isFirstPlay = true;
    for (const auto& o : {backButton, homeButton, guideButton, helpButton})
      if (o) o->setVisible(false);
  }
  if (headerMC && main && main->bitmapDataMaster) {
    if (auto holder = headerMC->find<rt::MovieClip>("facility")) {
      holder->removeChildren();
      holder->addChild(rt::make<rt::Bitmap>(main->bitmapDataMaster->getGameBmp(
          ConstantTag::BMP_FACILITY_SMALL + std::to_string(currentAreaNo))));
    }
  }
  if (stageNameText && main && main->dataTables && main->dataTables->facilityMaster)
    if (auto data = main->dataTables->facilityMaster->getData(currentAreaNo))
      stageNameText->setText(data->name());
  updateHeader();
  if (pointText) pointText->setText("0");
  if (comboText) comboText->setText("");
  if (comboStepEffect) comboStepEffect->setVisible(false);
  oldSpec = sm ? sm->spec() : 0;
  if (main) {
    // A positive adj moves the header row up and the back button down. The shifts build on the
    // current positions, so a second _start() on the same scene would move everything again.
    const double adj = main->adjY;
    for (const auto& o : {headerMC, guideButton, helpButton})
      if (o) o->setY(o->y() - adj);
    if (backButton) backButton->setY(backButton->y() + adj);
    if (main->adManager) {
      main->adManager->setHouchiOn(true);
      main->adManager->setChudanFukkiOn(true);
      main->adManager->closeFooter();
    }
    if (main->soundMaster) main->soundMaster->playBGM("bgm_game");
  }
}

void CookingScene::startFirstTurn() {
  // The first play is fixed on the gold ticket with the kind arrows hidden.
  playBetMode = ConstantTag::COOKING_PLAY_MODE_GOLD;
  // The pop and the lane each keep the mode for themselves, so both are told whenever playBetMode
  // changes, as in changeMode().
  if (cookingStartPop) {
    cookingStartPop->changeBetMode(playBetMode);
    cookingStartPop->setTutorial();
  }
  if (lane) lane->changeBetMode(playBetMode);
  if (cookingStartPop) cookingStartPop->_start(false, playBetMode);
}

// Widens the range of meals on the lanes as the area's meals are unlocked: up to two unlocked give
// three meals, three or four give five, more give the whole area. In area 1 with three unlocked
// the range is 1 to 5. Without a player state the count stays 0, which gives the smallest range.
void CookingScene::updateMealRange() {
  std::int32_t unlocked = 0;
  for (std::int32_t m = mealMinId; m < mealMinId + MEAL_PER_STAGE_MAX; ++m)
    if (sm && sm->isUnlockedMeal(m)) ++unlocked;
  if (unlocked <= 2)
    mealMaxId = mealMinId + 2;
  else if (unlocked <= 4)
    mealMaxId = mealMinId + 4;
  else
    mealMaxId = currentAreaNo * MEAL_PER_STAGE_MAX;
  if (lane) lane->setMealRangeId(mealMinId, mealMaxId);
}

// The order of the cases matters: the first play is fixed on meal 2, and a turn abandoned with
// home() gets its old target back, once, before anything is drawn at random. A complete area draws
// from the whole range, any other only from the locked meals in it. With range 1 to 3 and meals 1
// and 2 unlocked, the target is 3. If nothing in the range is locked, the first meal is taken.
void CookingScene::setTarget() {
  if (isFirstPlay) {
    targetMealId = 2;
  } else if (isHome) {
    targetMealId = lastTargetMealId;
    isHome = false;
  } else if (sm && sm->checkStageComplete(currentAreaNo)) {
    targetMealId = corvalt::Random::range(mealMinId, mealMaxId);
  } else {
    std::vector<std::int32_t> locked;
    for (std::int32_t m = mealMinId; m <= mealMaxId; ++m)
      if (!sm || !sm->isUnlockedMeal(m)) locked.push_back(m);
    targetMealId = locked.empty()
                       ? mealMinId
                       : locked[corvalt::Random::range(0, static_cast<double>(locked.size()) - 1)];
  }
  lastTargetMealId = targetMealId;
  if (orderFukidashi) orderFukidashi->open(targetMealId);
}

// Does nothing while the pop is open, so a repeated call cannot restart it. After a turn it also
// clears what the turn left behind: the order bubble, the lane frame colours and a combo bubble
// still showing.
void CookingScene::showCookingStartPop(bool isFirst, std::int32_t mode) {
  if (!cookingStartPop || cookingStartPop->isOpen()) return;
  cookingStartPop->_start(!isFirst, mode);
  if (!isFirst) {
    if (orderFukidashi) orderFukidashi->close();
    if (lane) lane->allResetFrameColor();
  }
  if (comboFukidashi && comboFukidashi->visible()) {
    comboFukidashi->close();
    if (orderFukidashi) orderFukidashi->closeAddPointAnim();
  }
}

// The first play offers Stop alone, so the player can neither leave nor abandon it. Alpha and taps
// are set back here because stop() and home() leave the buttons dimmed and dead.
void CookingScene::showTurnButtons(bool duringTurn) {
  for (const auto& o : {backButton, helpButton, guideButton})
    if (o) o->setVisible(!duringTurn && !isFirstPlay);
  if (stopButton) {
    stopButton->setVisible(duringTurn);
    stopButton->setAlpha(1);
    corvalt::McUtil::enableTap(stopButton);
  }
  if (homeButton) {
    homeButton->setVisible(duringTurn && !isFirstPlay);
    homeButton->setAlpha(1);
    corvalt::McUtil::enableTap(homeButton);
  }
}

void CookingScene::startTurn() {
  isStart = true;
  playSE("se_gauge_up");
  if (cookingStartPop) cookingStartPop->closeCommon();
  // Must come before startLane(), which takes the target chosen here.
  setTarget();
  if (lane) {
    lane->initLane();
    lane->startLane(targetMealId);
  }
  updateHeader();
  newMealEnsyutsuOpenFlgs.clear();
  showTurnButtons(true);
}

void CookingScene::changeMode(std::int32_t step) {
  playSE("se_button");
  // Modes count from 1, so the sum is done from 0 and shifted back. With three modes, a step of 1
  // from mode 3 gives (2 + 1 + 3) % 3 + 1 = 1, and a step of -1 from mode 1 gives 3. Adding the
  // maximum keeps the remainder from going negative for a step of -1.
  playBetMode = (playBetMode - 1 + step + COOKING_BET_MODE_MAX) % COOKING_BET_MODE_MAX + 1;
  if (cookingStartPop) cookingStartPop->changeBetMode(playBetMode);
  if (lane) lane->changeBetMode(playBetMode);
}

// Settles the turn. Clearing isStart first means a second Stop returns at once, so one turn costs
// one ticket and books its hits once.
void CookingScene::stop() {
  if (!isStart) return;
  isStart = false;
  for (const auto& b : {stopButton, homeButton})
    if (b) {
      corvalt::McUtil::disableTap(b);
      b->setAlpha(0.5);
    }
  if (sm) {
    if (playBetMode == ConstantTag::COOKING_PLAY_MODE_GOLD)
      sm->goldHeartUsed();
    else if (playBetMode == ConstantTag::COOKING_PLAY_MODE_RAINBOW)
      sm->rainbowHeartUsed();
    else
      sm->normalCookingTicketUsed();
  }
  if (lane) lane->stopLane();
  // The coin unit is that of the income before this Stop's meals raise it.
  const double coinUnit = sm && sm->spec() > 0 ? sm->spec() * 60 : 60;
  std::int32_t meals = 0;
  double coins = 0;
  bool combo = false;
  // The slots are read from 1. An id of 0 or less is no hit, one above MEAL_MAX is a coin hit, and
  // the rest are meals. The same meal in two slots is stocked twice.
  for (std::int32_t k = 1; k <= Lanes::HIT_MEAL_MAX && lane; ++k) {
    const auto h = lane->hitMealIds[k];
    if (h <= 0) continue;
    if (h > ConstantTag::MEAL_MAX) {
      if (sm) sm->addCoin(coinUnit);
      coins += coinUnit;
      continue;
    }
    ++meals;
    // Asked before the calls below change the state, so that it tells whether the meal was cooked
    // before this hit.
    if (sm && !sm->isCookedMeal(h)) {
      newMealEnsyutsuOpenFlgs.push_back(h);
      sm->readyDataSave();
    }
    if (stageMC) stageMC->startBirthMealAnim(h);
    if (sm) {
      sm->addMealStock(h);
      sm->addChallenge("cooking");
      sm->changeMealUnlock(h);
    }
    // The meal's place within its area, from 1: the area's first meal gives 1. The range check
    // keeps a meal of another area from writing outside the array.
    const auto place = h - (currentAreaNo - 1) * MEAL_PER_STAGE_MAX;
    if (place >= 1 && place <= 6) resultMealIsDisp[place] = true;
    if (h == targetMealId) combo = true;
  }
  // combo is a flag, so hitting the target in several slots still raises the level by one. In area
  // 3, level 4 brings 12 points and the maximum level 60. A level at the maximum is kept until
  // gameEnd(), as the effects of this turn still need it; a missed target drops it to zero at
  // once.
  if (combo) {
    ++comboLevel;
    const bool isMax = comboLevel >= COMBO_MAX;
    if (comboFukidashi) {
      comboFukidashi->setCallBack([this] { comboAnimEnd(); });
      comboFukidashi->open(comboLevel, isMax);
    }
    if (isMax && sm) sm->readyDataSave();
    if (lane) lane->addSpeed(comboLevel);
    const std::int32_t points = isMax ? 20 * currentAreaNo : comboLevel * currentAreaNo;
    if (sm) sm->addPoint(points);
    totalPointNum += points;
    if (orderFukidashi) orderFukidashi->dispAddPoint(points, isMax);
    if (sm && comboLevel > sm->todayComboCount) sm->addChallenge("combo", comboLevel);
  } else {
    comboLevel = 0;
    resetCombo();
  }
  totalCookingNum += meals;
  totalCoinNum += coins;
  // The wait before gameEnd() follows the outcome: longest after a combo update, shortest after a
  // miss.
  if (lane && lane->isMealGet && lane->isComboUpdate) {
    if (stageMC) stageMC->changeSucccessComboDelay();
    startGameEndDelay(65);
  } else if (lane && lane->isMealGet) {
    if (stageMC) stageMC->changeSucccessNormalDelay();
    startGameEndDelay(50);
  } else {
    if (stageMC) stageMC->changeFailedDelay();
    startGameEndDelay(35);
  }
  // Done after all hits are booked, so that the unlocks of this turn count towards the new range.
  if (!newMealEnsyutsuOpenFlgs.empty()) updateMealRange();
  updateHeader();
  if (isFirstPlay && sm) {
    sm->setFinishedCookingTutorial();
    sm->readyDataSave();
  }
  // From now on the back button leads to the result, or to a question before it, instead of
  // leaving straight away; the label changes with it.
  isPlayed = true;
  if (okText) okText->setText("終わる");
}

// Clears only the display and the lane speed; the callers set comboLevel to zero themselves.
void CookingScene::resetCombo() {
  if (comboFukidashi && comboFukidashi->visible()) comboFukidashi->close();
  if (comboStepEffect) comboStepEffect->setVisible(false);
  if (comboText) comboText->setText("");
  if (lane) lane->resetSpeed();
}

// Abandons the turn without using a ticket or booking a hit, and a combo below the maximum
// survives. isHome makes the next turn repeat the target. The list is emptied first so that
// gameEnd() goes straight to the start pop.
void CookingScene::home() {
  isHome = true;
  for (const auto& b : {stopButton, homeButton})
    if (b) {
      corvalt::McUtil::disableTap(b);
      b->setAlpha(0.5);
    }
  if (lane) lane->stopLane(true);
  newMealEnsyutsuOpenFlgs.clear();
  gameEnd();
}

// gameEnd() comes one frame after the count is full: with 35 frames it runs on the 36th frame
// after Stop.
void CookingScene::startGameEndDelay(std::int32_t frames) {
  animStat = STEP_GAME_END_DELAY;
  activeFrame = 0;
  totalFrame = frames;
}

void CookingScene::startNewMealEnshutsuDelay() {
  animStat = STEP_NEW_MEAL_ENSHUTSU_DELAY;
  activeFrame = 0;
  totalFrame = NEW_MEAL_DELAY_FRAMES;
  playSE("se_bikkuri");
  if (newFukidashi) {
    newFukidashi->setVisible(true);
    newFukidashi->gotoAndPlay(2);
  }
  if (stageMC) stageMC->changeBonus();
}

void CookingScene::startNewMealEnshutsu() {
  animStat = STEP_NEW_MEAL_ENSHUTSU;
  // While a pop of this kind exists no second one is made; animStat has already left the delay, so
  // play_loop() does not come back here each frame.
  if (cookingNewEnshutsuPop) return;
  cookingNewEnshutsuPop = CookingNewEnshutsuPop::create();
  insertPop(cookingNewEnshutsuPop, enshutsuDummyLayer);
  // The pop gets the address of the scene's own list. The list must be empty when the pop calls
  // back, or gameEnd() starts the new-meal delay again.
  cookingNewEnshutsuPop->_start(this, &newMealEnsyutsuOpenFlgs);
  cookingNewEnshutsuPop->setCallBackFunction([this] { gameEnd(); });
}

// Runs twice in a turn with new meals: first to start their show, then, with the list empty, to
// end the turn.
void CookingScene::gameEnd() {
  if (!newMealEnsyutsuOpenFlgs.empty()) {
    startNewMealEnshutsuDelay();
    return;
  }
  showCookingStartPop(false, playBetMode);
  animStat = STEP_TAIKI;
  if (stopButton) stopButton->setVisible(false);
  if (homeButton) homeButton->setVisible(false);
  for (const auto& o : {backButton, guideButton, helpButton})
    if (o) o->setVisible(!isFirstPlay);
  if (stageMC) stageMC->changeTaiki();
  // A combo that reached the maximum starts over here, after its effects had the delay to play in.
  if (comboLevel >= COMBO_MAX) {
    comboLevel = 0;
    resetCombo();
  }
}

// Runs when the combo bubble calls back, so points and level appear in the header only then. If
// the level has been reset by that time, the text stays empty and the step effect is left alone.
// Level 3 scales the effect to 1 + 0.5 * 2 = 2.
void CookingScene::comboAnimEnd() {
  if (orderFukidashi) orderFukidashi->startAddPointAnim();
  if (pointText) pointText->setText(std::to_string(totalPointNum));
  if (comboText) comboText->setText(comboLevel > 0 ? std::to_string(comboLevel) + " コンボ" : "");
  if (comboEffect) comboEffect->gotoAndPlay(2);
  if (comboStepEffect && comboLevel > 0) {
    comboStepEffect->setVisible(true);
    comboStepEffect->setScaleX(1 + 0.5 * (comboLevel - 1));
    comboStepEffect->setScaleY(1 + 0.5 * (comboLevel - 1));
  }
}

void CookingScene::updateHeader() {
  if (!sm) return;
  if (normalStockText)
    normalStockText->setText("×" + std::to_string(sm->normalCookingTicketStock()));
  if (goldStockText) goldStockText->setText("×" + std::to_string(sm->goldCookingTicketStock()));
  if (rainbowStockText)
    rainbowStockText->setText("×" + std::to_string(sm->rainbowCookingTicketStock()));
}

// The charge pop has nothing left to offer once the charge is complete, so it is closed; the
// header is refreshed before the start pop is told.
void CookingScene::amiChargeFinishCallbackFromTimer() {
  if (ticketChargePop && ticketChargePop->isOpen()) ticketChargePop->closeCommon();
  updateHeader();
  if (cookingStartPop && cookingStartPop->isOpen())
    cookingStartPop->chargeFinishCallbackFromTimer();
}

// Puts the pop at the marker's index, just beneath it, so the order of the marker layers in the
// scene decides what covers what. Each insertion pushes the marker up by one, so a later pop at
// the same marker lies above an earlier one. Without a marker directly in this scene the pop goes
// on top.
void CookingScene::insertPop(const std::shared_ptr<rt::DisplayObject>& pop,
                             const std::shared_ptr<rt::DisplayObject>& marker) {
  if (marker && marker->parent() == this)
    addChildAt(pop, getChildIndex(marker.get()));
  else
    addChild(pop);
}

void CookingScene::play_loop() {
  BaseScene::play_loop();
  if (!main) return;
  switch (animStat) {
    case STEP_OP:
      // Half a second of opening: at 30 fps, counting from 0, the taps are let in on the 16th
      // frame.
      if (++delayCnt > main->fps * 0.5) {
        setMouseChildren(true);
        animStat = STEP_TAIKI;
        // The first play begins with its story; the gold turn follows its close.
        if (isFirstPlay)
          showStory(ConstantTag::SCENARIO_COOKING_START_TUTORIAL, false, popDummyLayer,
                    [this] { startFirstTurn(); });
      }
      break;
    case STEP_GAME_END_DELAY:
      if (activeFrame >= totalFrame)
        gameEnd();
      else
        ++activeFrame;
      break;
    case STEP_NEW_MEAL_ENSHUTSU_DELAY:
      if (++activeFrame >= totalFrame) startNewMealEnshutsu();
      break;
    default:
      break;
  }
  // The timer shown in the start pop changes by the second, so it is refreshed once every fps
  // frames.
  if (++keikaFrame >= main->fps) {
    keikaFrame = 0;
    if (cookingStartPop && cookingStartPop->isOpen()) cookingStartPop->refreshTimerDisp();
  }
  uiLoop();
  // When popLoop() returns false the frame ends here, without the save check.
  if (!popLoop()) return;
  if (sm) sm->saveCheck();
}

void CookingScene::uiLoop() {
  // Taken and cleared before anything is acted on, so a bit set meanwhile waits for the next
  // frame. Only the lowest bit is served: back and Stop in one frame make 5, and just back takes
  // effect.
  const auto bits = buttonFlg;
  buttonFlg = 0;
  if (bits & 1) {
    playSE("se_button");
    if (!isPlayed) {
      if (sm) sm->dataSave();
      if (main && main->sceneController) main->sceneController->toScene("SelectScene");
      // The scene is being left, so the lanes and the stage are not stepped any more.
      return;
    }
    // A combo of 7 to 9 is asked about before it is given up; any other level goes straight to the
    // result.
    if (comboLevel >= 7 && comboLevel <= 9) {
      if (!cookingConfirmGoToMainPop) {
        cookingConfirmGoToMainPop = CookingConfirmGoToMainPop::create();
        insertPop(cookingConfirmGoToMainPop, popDummyLayer);
        cookingConfirmGoToMainPop->_start(comboLevel);
      }
    } else {
      showCookingResultPop();
    }
  } else if (bits & 2) {
    if (!cookingExistMealPop) {
      cookingExistMealPop = CookingExistMealPop::create();
      insertPop(cookingExistMealPop, popDummyLayer);
      cookingExistMealPop->_start(currentAreaNo);
    }
  } else if (bits & 4) {
    stop();
  } else if (bits & 8) {
    if (isStart) home();
  } else if (bits & 16) {
    showHowToPlayPop("how_to_play_cooking");
  }
  if (lane) lane->play_loop();
  if (stageMC) stageMC->play_loop();
}

void CookingScene::playSE(const char* name) {
  if (main && main->soundMaster) main->soundMaster->playSE(name);
}

void CookingScene::_remove() {
  if (main && main->soundMaster) main->soundMaster->stopBGM();
  BaseScene::_remove();
}

// Everything that needs main or the child clips has to come before BaseScene::_delete(), which
// drops the one and removes the others. The pops go before the list of new meals is cleared,
// because the new-meal pop was given its address.
void CookingScene::_delete() {
  if (main && main->myClickManager)
    for (const auto& b : {backButton, stopButton, homeButton, guideButton, helpButton})
      if (b) main->myClickManager->removeEventListener(b);
  if (main && main->myClickManager)
    if (auto test = find<rt::MovieClip>("testSceneChangeButton"))
      main->myClickManager->removeEventListener(test);
  if (sm) sm->normalCookingTicketChargeCallback = nullptr;
  if (lane) lane->_delete();
  if (orderFukidashi) orderFukidashi->_delete();
  if (comboFukidashi) comboFukidashi->_delete();
  if (stageMC) stageMC->_delete();
  deleteAllPops();
  newMealEnsyutsuOpenFlgs.clear();
  lane.reset();
  stageMC.reset();
  orderFukidashi.reset();
  comboFukidashi.reset();
  BaseScene::_delete();
}

}  // namespace game
