#pragma once
// The delivery run (library symbol "MiniGameScene"): a short opening, the main character's
// cut-in, on the very first play the three how-to-play pages, the start animation, then thirty
// seconds of flight in which every press lifts the character and touching a cloud scores (a
// thunder cloud costs three seconds). The time-out settles the play: coins capped by level, the
// level's high score, the bonus stock and its ticket, the hourly recharge.
//
// Everything is counted in frames of `Main.fps`; the scene owns and polls its own popups.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/BaseScene.h"
#include "runtime/display/TextField.h"

namespace game {

class GameEndConfirmPop;
class HowToPlayPop;
class ItemGetPop;
class MiniGameBackGround;
class MiniGameEnemy;
class MiniGameResultPop;
class NoAdPop;
class SharePop;

class MiniGameScene : public BaseScene {
 public:
  // Flow states.
  static constexpr std::int32_t STEP_OP = 1;
  static constexpr std::int32_t STEP_START_ANIM = 2;
  static constexpr std::int32_t STEP_TAIKI = 3;
  static constexpr std::int32_t STEP_RESULT = 5;
  static constexpr std::int32_t STEP_FUWAN_CUTIN = 100;

  static constexpr double _DOWN_SPEED_Y = 11;
  static constexpr double UP_SPEED_Y = -120;
  static constexpr std::int32_t AREAR_TOP = 132;
  static constexpr std::int32_t AREAR_BOTTOM = 930;
  static constexpr std::int32_t TIME_LIMIT = 30;
  static constexpr std::int32_t ENEMY_VEC_MAX = 100;
  static constexpr std::int32_t THUNDER_PENALTY_SEC = 3;
  static constexpr std::int32_t THUNDER_REACTION_FRAMES = 8;
  // The bonus gauge: one bonus item every this many points.
  static constexpr std::int32_t MINIGAME_BONUS_SCORE_BASE = 300;

  MiniGameScene();
  ~MiniGameScene() override;

  static std::shared_ptr<MiniGameScene> create();

  void _start() override;
  void play_loop() override;
  void _delete() override;
  void onBackKey() override;

  void gameStart();
  void tapAction();
  void updateTimer();
  void showHowToPlayPop(const std::string& tag, bool isTutorial = false);
  // Makes at most one cloud, of a kind and row that follow from the level.
  void createEnemy();
  bool checkCollisionCloud(const std::shared_ptr<MiniGameEnemy>& cloud) const;
  // Scores a hit of a kind (thunder scores nothing).
  void addPoint(std::int32_t kind);
  // The slot release of a cloud whose flight ended.
  void callBack(std::int32_t slot);

  // The cloud rules: the kind of a kind draw r (1..100) on a level; the swap of level 4 over the
  // previous kind; the row of a row draw s (1..5) after the previous row. The last two update
  // the previous value.
  static std::int32_t kindOf(std::int32_t level, std::int32_t r);
  static std::int32_t demonSwap(std::int32_t type, std::int32_t& beforeType);
  static std::int32_t nextRow(std::int32_t level, std::int32_t s, std::int32_t& beforeStep);
  // The coin cap of a level in minutes of income.
  static std::int32_t coinCapMinutes(std::int32_t level);

  // The result's second payment, by video (counted, and no interstitial at the next switch) or
  // by an ad-skip ticket; once only, since the result then hides both buttons.
  void miniGameResultPopAdCallback(bool isUseAdSkipTicket = false);
  // Each opens its notice once, below the popup marker.
  void showNoAdPop();
  void showItemGetPop(std::int32_t rewardTag, std::int32_t itemTag, std::int32_t valueInt = 0,
                      double valueNumber = 0, bool isSE = true);
  void showSharePop(std::int32_t shareTag, std::int32_t no, std::int32_t point);

  bool isStart() const { return _isStart; }
  std::int32_t normalScore() const { return _normalScore; }
  std::int32_t pastelScore() const { return _pastelScore; }
  std::int32_t rainbowScore() const { return _rainbowScore; }
  std::int32_t totalPoint() const { return _totalPoint; }

  std::int32_t currentLevel = 1;
  std::int32_t animStat = STEP_OP;
  std::int32_t delayCnt = 0;
  bool isTimeOut = false;
  bool isCreateNG = false;
  double speed = _DOWN_SPEED_Y;
  std::int32_t passedCnt = 0;
  std::int32_t passedTime = 0;
  std::int32_t enemyCnt = 0;
  std::int32_t enemyCreateSpan = 20;
  double fuwafuwaHeight = 0.5;
  std::int32_t beforeCreateStep = 0;
  std::int32_t beforeCreateType = 0;
  std::array<std::shared_ptr<MiniGameEnemy>, ENEMY_VEC_MAX + 1> enemyVec;
  std::int32_t thunderReactionTime = 0;
  double rewardCoin = 0;
  std::int32_t buttonFlg = 0;
  // What the end of play found, for the result.
  bool isNewRecord = false;
  bool isBonusCleared = false;
  std::int32_t bonusItemNo = 0;

  std::shared_ptr<MiniGameResultPop> miniGameResultPop;
  std::shared_ptr<HowToPlayPop> howToPlayPop;
  std::shared_ptr<ItemGetPop> itemGetPop;
  std::shared_ptr<SharePop> sharePop;
  std::shared_ptr<NoAdPop> noAdPop;
  std::shared_ptr<GameEndConfirmPop> gameEndConfirmPop;

  std::shared_ptr<rt::MovieClip> minigameFuwan;
  std::shared_ptr<rt::MovieClip> startFuwan;
  std::shared_ptr<rt::MovieClip> startAnim;
  std::shared_ptr<rt::MovieClip> startCloud;
  std::shared_ptr<rt::MovieClip> finishAnim;
  std::shared_ptr<rt::DisplayObjectContainer> tapMark;
  std::shared_ptr<rt::DisplayObjectContainer> timer;
  std::shared_ptr<rt::TextField> timeLimitText;
  std::shared_ptr<rt::DisplayObjectContainer> pointBord;
  std::shared_ptr<rt::MovieClip> pointMarkAnim;
  std::shared_ptr<rt::TextField> pointText;
  std::shared_ptr<MiniGameBackGround> backGround;
  std::shared_ptr<rt::DisplayObjectContainer> nightDark;
  std::shared_ptr<rt::DisplayObjectContainer> enemyDummyLayer;
  std::shared_ptr<rt::DisplayObjectContainer> popDummyLayer;

 private:
  void startAnimStart();
  // Once play has begun: the clock's second passed, or a thunder hit.
  void timeOutCheck();
  // The settlement at the time-out; runs once (MiniGameScene_result.cpp).
  void endOfPlay();
  void showResultPop(std::int32_t bonusType);
  // The bonus item the result shows, paid to the state.
  void grantBonusItem(std::int32_t itemNo);
  void popLoop();
  // The result's rows of the popup loop; false once the scene is being left.
  bool resultPopLoop();
  // The item-get notice, share dialog and no-video notice, in that order.
  void itemSharePopLoop();
  void insertPop(const std::shared_ptr<rt::DisplayObject>& pop);
  void deleteHowToPlayPop();
  void deleteGameEndConfirmPop();
  void deleteResultPops();
  // Disposes a held popup, takes it off the scene and drops it.
  template <class Pop>
  static void dropPop(std::shared_ptr<Pop>& pop) {
    if (!pop) return;
    auto gone = std::move(pop);
    pop.reset();
    gone->_delete();
    if (gone->parent()) gone->parent()->removeChild(gone.get());
  }

  bool _isStart = false;
  bool howToPlayShown = false;
  std::int32_t _normalScore = 0;
  std::int32_t _pastelScore = 0;
  std::int32_t _rainbowScore = 0;
  std::int32_t _totalPoint = 0;
};

}  // namespace game
