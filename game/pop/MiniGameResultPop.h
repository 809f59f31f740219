#pragma once
// The delivery result (library symbol "MiniGameResultPop"), over the level's sky: the clouds hit
// by kind, the score and its new-record mark, the coins, and the bonus gauge filling towards the
// next bonus item; then the buttons: a video or an ad-skip ticket for the coins once more, share,
// and back to the cafe. The scene has settled the play before it opens the dialog, so nothing
// here pays anything: the popup only presents, raises bits and shows what the scene reports.
// Bits: 1 close, 2 video, 4 ad-skip ticket, 8 share, 16 the completed gauge has arrived (the
// scene shows the bonus item and hands bonusGetCallBack as the notice's close callback).
// Nothing closes it: the close button leaves the scene, and it lives until the scene goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace rt {
class TextField;
}

namespace game {

class AdSkipTicketCounterMC;
class AnimHelperManager;
class KisekaeContainerElementMC;
class MiniGameBackGround;
class MiniGameScene;

class MiniGameResultPop : public BasePop {
 public:
  static constexpr int OPEN_END_FRAME = 52;
  static constexpr int CLOSE_END_FRAME = 57;

  // Presentation states (animStat).
  static constexpr std::int32_t ANIM_END = 0;
  static constexpr std::int32_t ANIM_OP = 1;
  static constexpr std::int32_t ANIM_GAUGE_DELAY = 2;
  static constexpr std::int32_t ANIM_GAUGE = 3;
  static constexpr std::int32_t ANIM_BUTTON_DISP_DELAY = 4;
  static constexpr std::int32_t ANIM_TAIKI = 5;

  // One bonus item every this many points; the gauge's "after" value stops one short of two.
  static constexpr std::int32_t BONUS_BASE = 300;
  static constexpr std::int32_t AFTER_BONUS_POINT_MAX = 2 * BONUS_BASE - 1;

  MiniGameResultPop();
  static std::shared_ptr<MiniGameResultPop> create();

  // The item a bonus kind pays (kinds 1..6; any other value pays as kind 1).
  static std::int32_t getItemNo(std::int32_t bonusType);

  // Reads the scene's counts, points and coins and the stored stock (still the one before this
  // play) and opens.
  void _start(MiniGameScene* scene, std::int32_t level, bool isNewRecord, bool isBonusCleared,
              std::int32_t bonusItemType = 0);
  void play_loop();
  void openEnd() override;
  void displayButtons();
  // The item notice's close: the gauge starts over from 0 with what is left past the bonus.
  void bonusGetCallBack();
  // The second payment has been made: no more video or ticket, the coins line shows double.
  void adCallBack();
  void finishVideo(const std::string& result);
  void _delete() override;

  // What a video result reaches in the scene; cleared by _delete, so a late result does nothing.
  std::function<void()> showNoAdPop;
  std::function<void()> miniGameResultPopAdCallback;

  bool isNewRecord = false;
  bool isBonusCleared = false;
  std::int32_t gotPoint = 0;
  std::int32_t bonusItemType = 0;
  std::int32_t bonusItemNo = 0;
  std::int32_t beforeBonusPoint = 0;
  std::int32_t afterBonusPoint = 0;
  double defaultGaugeWidth = 0;
  double rewardCoin = 0;
  std::int32_t animStat = ANIM_END;
  std::int32_t delayCnt = 0;
  // The hint that the doubled coins would reach the next unlock.
  bool showRewardRecommend = false;

  std::shared_ptr<rt::DisplayObjectContainer> closeButton, adButton, adSkipButton;
  std::shared_ptr<rt::MovieClip> shareButton;
  std::shared_ptr<AdSkipTicketCounterMC> adSkipCounter;
  std::shared_ptr<MiniGameBackGround> backGround;
  std::shared_ptr<rt::MovieClip> powerUpEffect;
  std::shared_ptr<rt::MovieClip> rewardRecommendIcon;
  std::shared_ptr<rt::MovieClip> newRecord;
  std::shared_ptr<rt::DisplayObject> gaugeMeter;
  std::shared_ptr<rt::TextField> remainingText;
  std::shared_ptr<rt::TextField> coinText;
  std::shared_ptr<KisekaeContainerElementMC> item;
  std::shared_ptr<AnimHelperManager> gaugeAnimHelper;

 private:
  void showBonusItem(std::int32_t bonusType);
  void setRemaining(std::int32_t value);
  // Eases the gauge bar to its full width, or to points / 300 of it; play_loop sees it arrive.
  void easeGauge(std::int32_t points, bool full);
  // The body's parts that only show things take no taps (the base's open end gives them back).
  void disableBodyParts();
  // After the gauge has settled below a bonus: a short pause, then the buttons.
  void toButtonDelay();
  std::shared_ptr<rt::MovieClip> body() const;

  MiniGameScene* scene = nullptr;
  double defaultGaugeHeight_ = 0;
  bool gaugeMoving_ = false;
  // Bit 16 goes up once: one bonus item per play at most.
  bool bonusRaised_ = false;
};

}  // namespace game
