/*
 * Runs one round of a flying game in which taps lift a character through a stream of clouds
 * against a clock. play_loop drives it once a frame: animStat leads through the cut-ins until
 * gameStart sets _isStart, which opens the clock, the lifts and the cloud creation. Clouds live in
 * the slots of enemyVec, which createEnemy fills, play_loop flies and tests, and callBack empties.
 * The clock and the thunder hits both add to passedTime, and timeOutCheck ends the round from
 * either. _start comes before the first play_loop, because it sets the creation span for the
 * level.
 */
#include "game/MiniGameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/Main.h"
#include "game/clips/game/MiniGameBackGround.h"
#include "game/clips/game/MiniGameEffect.h"
#include "game/clips/game/MiniGameEnemy.h"
#include "game/clips/game/MiniGamePenalty.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MainShori.h"
#include "game/system/MyClickManager.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/assets/Library.h"

namespace game {

using corvalt::McUtil;
using CT = ConstantTag;

namespace {

// Poses after a lift, one a frame, then the glide.
std::int32_t nextPose(std::int32_t pose) {
  switch (pose) {
    case 4:
      return 5;
    case 5:
      return 6;
    case 6:
      return 7;
    case 7:
      return 2;
    case 2:
      return 3;
    // Poses 3 and 1 both lead here, so a lift runs 4, 5, 6, 7, 2, 3, 1 and then holds 1 until the
    // next tap or the floor.
    default:
      return 1;
  }
}

}  // namespace

// Looks up the named parts once and keeps them. A part that is not found stays null, which is why
// the later code tests each before use.
MiniGameScene::MiniGameScene() {
  minigameFuwan = find<rt::MovieClip>("minigameFuwan");
  startFuwan = find<rt::MovieClip>("startFuwan");
  startAnim = find<rt::MovieClip>("startAnim");
  startCloud = find<rt::MovieClip>("startCloud");
  finishAnim = find<rt::MovieClip>("finishAnim");
  tapMark = find<rt::DisplayObjectContainer>("tapMark");
  timer = find<rt::DisplayObjectContainer>("timer");
  timeLimitText = find<rt::TextField>("timer.timeLimitText");
  pointBord = find<rt::DisplayObjectContainer>("pointBord");
  pointMarkAnim = find<rt::MovieClip>("pointBord.pointMarkAnim");
  pointText = find<rt::TextField>("pointBord.pointText");
  backGround = find<MiniGameBackGround>("backGround");
  nightDark = find<rt::DisplayObjectContainer>("nightDark");
  enemyDummyLayer = find<rt::DisplayObjectContainer>("enemyDummyLayer");
  popDummyLayer = find<rt::DisplayObjectContainer>("popDummyLayer");

  // The two dummy layers are never meant to be seen: their child index marks the depth at which
  // createEnemy and insertPop add their objects.
  for (const auto& hidden : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{
           startAnim, finishAnim, tapMark, popDummyLayer, enemyDummyLayer, minigameFuwan,
           startFuwan})
    if (hidden) hidden->setVisible(false);
  speed = _DOWN_SPEED_Y;
  // An out-of-range stored level is repaired to 1 by the state.
  currentLevel = sm ? sm->miniGameSelectLevel() : 1;
  for (const auto& off : std::initializer_list<std::shared_ptr<rt::DisplayObjectContainer>>{
           pointBord, startCloud, startFuwan, minigameFuwan, timer, finishAnim, startAnim, tapMark,
           backGround, nightDark, popDummyLayer, enemyDummyLayer})
    McUtil::disableTap(off);
  // The scene itself stays deaf to taps through the cut-ins. showHowToPlayPop opens it for the
  // dialog, startAnimStart closes it again and gameStart opens it for play.
  McUtil::disableTap(this);
}

MiniGameScene::~MiniGameScene() = default;

std::shared_ptr<MiniGameScene> MiniGameScene::create() {
  return rt::Library::instance().create<MiniGameScene>("MiniGameScene");
}

// Levels without a case of their own get the lowest cap, 30.
std::int32_t MiniGameScene::coinCapMinutes(std::int32_t level) {
  switch (level) {
    case CT::MINIGAME_LEVEL_NORMAL:
      return 60;
    case CT::MINIGAME_LEVEL_HARD:
      return 75;
    case CT::MINIGAME_LEVEL_DEMON:
      return 90;
    default:
      return 30;
  }
}

void MiniGameScene::_start() {
  BaseScene::_start();
  if (nightDark) nightDark->setVisible(false);
  // Without main a rate of 20 frames a second is assumed, so the spans below still get a usable
  // value.
  const std::int32_t fps = main ? main->fps : 20;
  switch (currentLevel) {
    case CT::MINIGAME_LEVEL_NORMAL:
      enemyCreateSpan = fps;
      fuwafuwaHeight = 1.5;
      break;
    case CT::MINIGAME_LEVEL_HARD:
      enemyCreateSpan = fps;
      fuwafuwaHeight = 2;
      if (nightDark) nightDark->setVisible(true);
      break;
    case CT::MINIGAME_LEVEL_DEMON:
      // Spans are counted in frames: at 20 fps this is 10, two clouds a second, where the other
      // levels create one a second. The division drops a remainder, so 25 fps gives 12.
      enemyCreateSpan = fps / 2;
      fuwafuwaHeight = 5;
      break;
    default:
      enemyCreateSpan = fps;
      fuwafuwaHeight = 0.5;
      break;
  }
  if (backGround) backGround->changeBmp(currentLevel, false);
  // Stands until the first timeOutCheck, after which updateTimer writes the remaining seconds.
  if (timeLimitText) timeLimitText->setText("30");
  if (pointText) pointText->setText("0");
  if (main) {
    if (main->adManager) {
      auto& ads = *main->adManager;
      ads.setHouchiOn(true);
      ads.setChudanFukkiOn(true);
      ads.showFooter();
    }
    if (main->soundMaster) main->soundMaster->playBGM("bgm_fever");
  }
}

// The order within a frame matters: clock, tap, new cloud, flight, collisions, face, dialogs.
// Collisions thus see this frame's positions, and the face sees this frame's hits.
void MiniGameScene::play_loop() {
  BaseScene::play_loop();
  if (!main) return;
  const std::int32_t fps = main->fps;
  auto se = [this](const char* name) {
    if (main->soundMaster) main->soundMaster->playSE(name);
  };

  switch (animStat) {
    case STEP_OP:
      // At 20 fps the limit is 10, so the cut-in starts on the eleventh call.
      if (++delayCnt > fps * 0.5) {
        animStat = STEP_FUWAN_CUTIN;
        if (startFuwan) {
          startFuwan->setVisible(true);
          startFuwan->gotoAndPlay(2);
        }
      }
      // Leaves before popLoop too, so a confirm dialog opened during this delay is first stepped
      // once the delay is over.
      return;
    case STEP_FUWAN_CUTIN:
      if (startFuwan) {
        const auto label = startFuwan->currentFrameLabel();
        if (label == "se_tap_1" || label == "se_tap_2") se("se_tap");
        if (startFuwan->currentFrame() == startFuwan->totalFrames()) {
          // Without sm the round counts as a first play and shows the instructions.
          if (sm && sm->isFinishedMiniGameFirstPlay) {
            startAnimStart();
          } else if (!howToPlayShown) {
            // The clip can stay on its last frame while the dialog is open, so this flag keeps the
            // dialog to one showing. The dialog's callback then calls startAnimStart in place of
            // the branch above.
            howToPlayShown = true;
            showHowToPlayPop("how_to_play_miniGame", true);
          }
        }
      }
      break;
    case STEP_START_ANIM:
      if (startAnim) {
        const auto label = startAnim->currentFrameLabel();
        if (label == "se_tap_1" || label == "se_tap_2") se("se_kemuri");
        if (label == "se_minigame_start") se("se_minigame_start");
        if (startAnim->currentFrame() == startAnim->totalFrames()) {
          // Moving on to STEP_TAIKI keeps gameStart from running again on the next frame.
          animStat = STEP_TAIKI;
          gameStart();
          startAnim->setVisible(false);
        }
      }
      break;
    default:
      break;
  }

  // The clock.
  if (_isStart && !isTimeOut && ++passedCnt >= fps) {
    // At 20 fps the twentieth frame completes a second. Thunder penalties leave this frame count
    // alone, so a part-elapsed second is kept.
    passedCnt = 0;
    ++passedTime;
    timeOutCheck();
  }

  // Presses since the last frame: one lift however many.
  if (buttonFlg & 1) tapAction();
  buttonFlg = 0;

  // New clouds.
  ++enemyCnt;
  // enemyCnt also runs during the cut-ins, so if those lasted at least one span, the first cloud
  // comes on the very frame the play starts.
  if (_isStart && enemyCnt >= enemyCreateSpan) {
    enemyCnt = 0;
    createEnemy();
  }

  // Flight, bounds and pose.
  if (minigameFuwan) {
    if (_isStart) minigameFuwan->setY(minigameFuwan->y() + speed);
    // A lift lasts one frame: the negative speed has just been applied and is now set back to
    // falling. The pose is not advanced here, so pose 4 is seen for this frame, and the ceiling is
    // checked on this upward move.
    if (speed < 0) {
      speed = _DOWN_SPEED_Y;
      if (minigameFuwan->y() < AREAR_TOP) minigameFuwan->setY(AREAR_TOP);
    } else if (minigameFuwan->y() >= AREAR_BOTTOM) {
      minigameFuwan->setY(AREAR_BOTTOM);
      minigameFuwan->gotoAndStop(2);
    } else {
      minigameFuwan->gotoAndStop(nextPose(minigameFuwan->currentFrame()));
    }
  }

  // Clouds fly, then are tested; a flight that ends frees the slot.
  for (std::size_t i = 0; i < enemyVec.size(); ++i) {
    // This copy keeps the cloud alive if its own play_loop ends the flight and callBack empties
    // the slot in the middle of the call.
    auto cloud = enemyVec[i];
    if (!cloud) continue;
    cloud->play_loop();
    // A slot that changed during play_loop means the flight is over, so the cloud is no longer
    // tested.
    if (enemyVec[i] != cloud || !checkCollisionCloud(cloud)) continue;
    if (!cloud->hitAction()) {
      auto effect = MiniGameEffect::create();
      // As a child of the cloud, the effect moves along with it and leaves the screen with it.
      cloud->addChild(effect);
      effect->setX(0);
      effect->setY(0);
      effect->gotoAndPlay(2);
    } else {
      thunderReactionTime = THUNDER_REACTION_FRAMES;
      if (minigameFuwan)
        if (auto wow = minigameFuwan->find<rt::MovieClip>("wow")) wow->gotoAndPlay(2);
      auto penalty = MiniGamePenalty::create();
      cloud->addChild(penalty);
      penalty->setX(0);
      penalty->setY(0);
      penalty->gotoAndPlay(2);
      // The penalty counts as elapsed time and is checked at once, so a hit can end the round
      // between two ticks of the clock.
      passedTime += THUNDER_PENALTY_SEC;
      timeOutCheck();
    }
  }

  // The face.
  if (minigameFuwan) {
    if (auto face = minigameFuwan->find<rt::MovieClip>("face")) {
      if (thunderReactionTime > 0) {
        --thunderReactionTime;
        face->gotoAndStop(3);
      } else {
        // Poses 1 to 3, the glide and the floor, take face 1; the lift poses 4 to 7 take face 2. A
        // thunder hit overrides both until its frames are used up.
        face->gotoAndStop(minigameFuwan->currentFrame() <= 3 ? 1 : 2);
      }
    }
  }

  popLoop();
  if (sm) sm->saveCheck();
}

// Tests with "at least" because a penalty can carry passedTime past TIME_LIMIT without ever
// equalling it. Once isTimeOut is set, neither the end nor the display is touched again from here.
void MiniGameScene::timeOutCheck() {
  if (isTimeOut) return;
  if (passedTime >= TIME_LIMIT) endOfPlay();
  updateTimer();
}

void MiniGameScene::updateTimer() {
  if (!timeLimitText) return;
  // With 5 seconds left this shows 05, and an overshoot from a penalty shows 00 instead of a
  // negative number.
  timeLimitText->setText(corvalt::Str::zeroPadding(std::max(0, TIME_LIMIT - passedTime), 2));
}

void MiniGameScene::startAnimStart() {
  animStat = STEP_START_ANIM;
  if (startAnim) {
    startAnim->setVisible(true);
    startAnim->gotoAndPlay(3);
  }
  McUtil::disableTap(this);
}

void MiniGameScene::gameStart() {
  if (main && main->soundMaster) main->soundMaster->playSE("se_tap");
  // Must be set before the tapAction call below, which does nothing while the round has not
  // started.
  _isStart = true;
  if (startFuwan) startFuwan->setVisible(false);
  if (minigameFuwan) minigameFuwan->setVisible(true);
  if (startCloud) startCloud->gotoAndPlay("startAnim");
  speed = UP_SPEED_Y;
  if (minigameFuwan) minigameFuwan->gotoAndStop(4);
  tapAction();
  if (tapMark) tapMark->setVisible(true);
  if (main && main->myClickManager) {
    auto self = shared_from_this();
    // The listener just latches a bit; play_loop consumes it, so the flight changes at one fixed
    // point in the frame.
    main->myClickManager->addEventListenerDown(self, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    main->myClickManager->setDownMeido(self, 0);
  }
  McUtil::enableTap(this);
}

void MiniGameScene::tapAction() {
  if (!_isStart) return;
  speed = UP_SPEED_Y;
  if (minigameFuwan) minigameFuwan->gotoAndStop(4);
  if (main && main->soundMaster) main->soundMaster->playSE("se_tap");
}

std::int32_t MiniGameScene::kindOf(std::int32_t level, std::int32_t r) {
  // The limits are cumulative over a draw of 1 to 100: pick(55, 85, 90) gives 55 normal, 30
  // pastel, 5 rainbow and 10 thunder in a hundred.
  auto pick = [r](int normal, int pastel, int rainbow) {
    if (r <= normal) return CT::ENEMY_NORMAL_CLOUD;
    if (r <= pastel) return CT::ENEMY_PASTEL_CLOUD;
    if (r <= rainbow) return CT::ENEMY_RAINBOW_CLOUD;
    return CT::ENEMY_THUNDER_CLOUD;
  };
  switch (level) {
    case CT::MINIGAME_LEVEL_NORMAL:
      return pick(55, 85, 90);
    case CT::MINIGAME_LEVEL_HARD:
      return pick(15, 70, 80);
    case CT::MINIGAME_LEVEL_DEMON:
      return pick(45, 75, 90);
    default:
      // Neither rainbow nor thunder clouds appear on the remaining levels.
      return r <= 95 ? CT::ENEMY_NORMAL_CLOUD : CT::ENEMY_PASTEL_CLOUD;
  }
}

std::int32_t MiniGameScene::demonSwap(std::int32_t type, std::int32_t& before) {
  // No rainbow after a rainbow; after a thunder, thunder and rainbow trade places.
  if (before == type) ++before;
  // A repeat matters just when it lifts before past 3: 3 after 3 becomes 4 and trades, 1 after 1
  // becomes 2 and changes nothing. A before of 4 trades without any repeat.
  if (before > 3) {
    before = 0;
    if (type == CT::ENEMY_THUNDER_CLOUD)
      type = CT::ENEMY_RAINBOW_CLOUD;
    else if (type == CT::ENEMY_RAINBOW_CLOUD)
      type = CT::ENEMY_THUNDER_CLOUD;
  }
  // Remembers the type after the trade, so the next call compares with the cloud that really
  // appeared.
  before = type;
  return type;
}

std::int32_t MiniGameScene::nextRow(std::int32_t level, std::int32_t s, std::int32_t& before) {
  // Never the same row twice running; on the easy levels no jump of four rows downwards.
  if (s == before && ++s == 6) s = 1;
  // With rows 1 to 5 this catches 5 after 1, which becomes 4. The climb from 5 to 1 is left as
  // drawn.
  if (level <= CT::MINIGAME_LEVEL_NORMAL && s - before >= 4) s = before + 3;
  before = s;
  return s;
}

void MiniGameScene::createEnemy() {
  if (isCreateNG) return;
  std::int32_t slot = -1;
  // The bound is inclusive, so enemyVec needs ENEMY_VEC_MAX + 1 entries; callBack accepts the same
  // range.
  for (std::int32_t i = 0; i <= ENEMY_VEC_MAX; ++i) {
    if (!enemyVec[static_cast<std::size_t>(i)]) {
      slot = i;
      break;
    }
  }
  // With all slots taken this turn is skipped. play_loop has already reset enemyCnt, so the next
  // try comes a full span later.
  if (slot < 0) return;

  const std::int32_t r = corvalt::Random::range(1, 100);
  std::int32_t s = corvalt::Random::range(1, 5);

  std::int32_t type = kindOf(currentLevel, r);
  if (currentLevel == CT::MINIGAME_LEVEL_DEMON) type = demonSwap(type, beforeCreateType);
  s = nextRow(currentLevel, s, beforeCreateStep);

  auto cloud = MiniGameEnemy::create();
  enemyVec[static_cast<std::size_t>(slot)] = cloud;
  // Adding at the marker's index puts the new cloud directly beneath the marker and above the
  // older clouds.
  const auto at = enemyDummyLayer ? getChildIndex(enemyDummyLayer.get()) : numChildren();
  addChildAt(cloud, at);
  cloud->createCloud(type, s, slot, fuwafuwaHeight, [this](std::int32_t i) { callBack(i); });
  cloud->setParentScene(this);
}

// Called by a cloud with the slot number it got in createEnemy. A repeated or out-of-range report
// does nothing.
void MiniGameScene::callBack(std::int32_t slot) {
  if (slot < 0 || slot > ENEMY_VEC_MAX) return;
  auto& held = enemyVec[static_cast<std::size_t>(slot)];
  if (!held) return;
  if (held->parent() == this) removeChild(held.get());
  held.reset();
}

bool MiniGameScene::checkCollisionCloud(const std::shared_ptr<MiniGameEnemy>& cloud) const {
  // A cloud already in STAT_HIT is passed over, so one cloud cannot be hit on several frames.
  if (isTimeOut || !cloud || cloud->stat == MiniGameEnemy::STAT_HIT) return false;
  if (cloud->x() < 200 || cloud->x() > 450) return false;
  if (!cloud->hitAreaMC || !minigameFuwan) return false;
  const double w = cloud->hitAreaMC->width();
  const double h = cloud->hitAreaMC->height();
  const auto p = McUtil::globalPoint(*cloud->hitAreaMC);
  const double dx = std::abs(std::trunc(minigameFuwan->x() - p.x));
  const double dy = std::abs(std::trunc(minigameFuwan->y() - p.y));
  // The reach is 0.6 of the hit area's size on each axis. For a width of 100, a distance of 59.9
  // is cut to 59 and hits, while 60 misses.
  return dx < 0.6 * w && dy < 0.6 * h;
}

void MiniGameScene::addPoint(std::int32_t kind) {
  std::int32_t points = 0;
  switch (kind) {
    case CT::ENEMY_NORMAL_CLOUD:
      ++_normalScore;
      points = CT::MINIGAME_NORMAL_POINT;
      break;
    case CT::ENEMY_PASTEL_CLOUD:
      ++_pastelScore;
      points = CT::MINIGAME_PASTEL_POINT;
      break;
    case CT::ENEMY_RAINBOW_CLOUD:
      ++_rainbowScore;
      points = CT::MINIGAME_RAINBOW_POINT;
      break;
    default:
      // Thunder and unknown kinds leave before the counters and the point animation.
      return;
  }
  if (pointMarkAnim) {
    if (auto mark = pointMarkAnim->find<rt::TextField>("_in.tempText"))
      mark->setText("＋" + std::to_string(points));
    pointMarkAnim->gotoAndPlay("startAnim");
  }
  _totalPoint = std::max(0, _totalPoint + points);
  if (pointText) pointText->setText(std::to_string(_totalPoint));
}

void MiniGameScene::showHowToPlayPop(const std::string& tag, bool isTutorial) {
  // One instruction dialog at a time; the pointer is freed by popLoop on a frame after the dialog
  // has closed.
  if (howToPlayPop) return;
  howToPlayPop = HowToPlayPop::create();
  insertPop(howToPlayPop);
  howToPlayPop->_start(tag, isTutorial);
  // On a first play this is what moves animStat out of STEP_FUWAN_CUTIN.
  howToPlayPop->setCallBackFunction([this] { startAnimStart(); });
  McUtil::enableTap(this);
}

void MiniGameScene::insertPop(const std::shared_ptr<rt::DisplayObject>& pop) {
  const auto at = popDummyLayer ? getChildIndex(popDummyLayer.get()) : numChildren();
  addChildAt(pop, at);
}

void MiniGameScene::popLoop() {
  // A false result ends the dialog work for this frame, so the dialogs below are not stepped.
  if (!resultPopLoop()) return;
  if (howToPlayPop) {
    if (!howToPlayPop->isOpen()) {
      deleteHowToPlayPop();
    } else {
      howToPlayPop->play_loop();
      const auto flg = howToPlayPop->buttonFlg;
      // The latch is cleared before acting, so a press is handled once. If several bits are set,
      // closing wins over paging.
      howToPlayPop->buttonFlg = 0;
      if (flg & 1) {
        howToPlayPop->closeCommon();
      } else if (flg & 2) {
        if (main && main->soundMaster) main->soundMaster->playSE("se_button");
        howToPlayPop->nextPage();
      } else if (flg & 4) {
        if (main && main->soundMaster) main->soundMaster->playSE("se_button");
        howToPlayPop->prevPage();
      }
    }
  }
  itemSharePopLoop();
  if (gameEndConfirmPop) {
    if (!gameEndConfirmPop->isOpen()) {
      deleteGameEndConfirmPop();
    } else {
      gameEndConfirmPop->play_loop();
      const auto flg = gameEndConfirmPop->buttonFlg;
      gameEndConfirmPop->buttonFlg = 0;
      if (flg & 1) {
        gameEndConfirmPop->closeCommon();
      } else if (flg & 2) {
        // Runs ahead of the exit on both paths below.
        _chudan();
        if (main && main->mainShori)
          main->mainShori->exit();
        else
          rt::NativeApplication::nativeApplication().exit(0);
      }
    }
  }
}

void MiniGameScene::onBackKey() {
  if (gameEndConfirmPop) return;
  gameEndConfirmPop = GameEndConfirmPop::create();
  // Added on top of everything, unlike insertPop, which stays beneath the popDummyLayer marker.
  addChild(gameEndConfirmPop);
  gameEndConfirmPop->_start();
}

void MiniGameScene::deleteHowToPlayPop() { dropPop(howToPlayPop); }

void MiniGameScene::deleteGameEndConfirmPop() { dropPop(gameEndConfirmPop); }

void MiniGameScene::_delete() {
  if (backGround) backGround->_delete();
  for (auto& cloud : enemyVec) {
    if (!cloud) continue;
    // The slot is emptied before the cloud is deleted, so a callBack during _delete finds nothing
    // to remove. The local pointer keeps the cloud alive until it is off the display list.
    auto held = std::move(cloud);
    cloud.reset();
    held->_delete();
    if (held->parent()) held->parent()->removeChild(held.get());
  }
  deleteResultPops();
  deleteHowToPlayPop();
  deleteGameEndConfirmPop();
  if (pointText) pointText->setText("");
  minigameFuwan.reset();
  startFuwan.reset();
  startAnim.reset();
  startCloud.reset();
  finishAnim.reset();
  tapMark.reset();
  timer.reset();
  timeLimitText.reset();
  pointBord.reset();
  pointMarkAnim.reset();
  pointText.reset();
  backGround.reset();
  nightDark.reset();
  enemyDummyLayer.reset();
  popDummyLayer.reset();
  // The base class goes last, after the scene has let go of its clouds, dialogs and parts.
  BaseScene::_delete();
}

}  // namespace game
