#pragma once
// The end of a cooking visit: meals cooked, coins and happy coins won, and the income per second
// before and after. Once the panel has played, the buttons come: close (bit 1, back to the cafe),
// share (bit 2) and detail (bit 4) when a meal was won, and the video that doubles the happy
// coins (bit 8) when some were won, with a badge when the doubling would make the next uniform
// affordable. The rectangle ad shows at adDummy while nothing covers the result.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class CookingScene;

class CookingResultPop : public BasePop {
 public:
  static constexpr std::int32_t ANIM_OPENING = 0;
  static constexpr std::int32_t ANIM_PANEL = 1;
  static constexpr std::int32_t ANIM_WAIT = 2;
  static constexpr std::int32_t ANIM_BUTTONS = 3;

  CookingResultPop();
  static std::shared_ptr<CookingResultPop> create();

  void _start(CookingScene* scene);
  void openEnd() override;
  void play_loop();
  // The doubling was granted: the doubled amount shows and the video button goes.
  void adCallBack();
  void rectanStart();
  void rectanStop();
  void closeCommon(bool isSE = true) override;
  void _delete() override;

  // The lowest listed, unbought uniform becomes affordable only with the doubling.
  static bool recommendsDoubling(std::int32_t price, std::int32_t points, std::int32_t won);

  std::int32_t animStat = ANIM_OPENING;
  std::int32_t delayCnt = 0;
  std::shared_ptr<rt::MovieClip> closeButton, shareButton, adButton, statusMC, statusIn,
      detailButton, powerUpEffect, rewardRecommendIcon;
  std::shared_ptr<rt::DisplayObject> adDummy, adBack;
  std::shared_ptr<rt::TextField> mealText, coinText, pointText, beforeSpecText, afterSpecText;

 private:
  void showButtons();
  bool badgeRule() const;
  CookingScene* scene = nullptr;
};

}  // namespace game
