#pragma once
// The seven-day login stamp card (library symbol "LogInBonusPop"): today's stamp is pressed with
// a short animation, then the close button shows. Bit 1 its close button. The owner has granted
// the day before it opens the card; the card holds no rule.
#include <array>
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class LogInBonusPop : public BasePop {
 public:
  static constexpr std::int32_t ANIM_END = 0;
  static constexpr std::int32_t ANIM_OP = 1;
  static constexpr std::int32_t ANIM_STAMP = 2;
  static constexpr std::int32_t ANIM_TAIKI = 3;

  LogInBonusPop();
  static std::shared_ptr<LogInBonusPop> create();
  // The day after `day`, 7 wrapping to 1.
  static std::int32_t nextDayOf(std::int32_t day);
  // What the day's row gives: the free jewels of its code for a jewel day, else its amount.
  static std::int32_t prizeAmountOf(std::int32_t day);

  void _start(std::int32_t day);
  void openEnd() override;
  void play_loop();
  // Hides the card, the character and the close button and stops the sequence.
  void disEnabledDisp();
  void _delete() override;

  std::int32_t targetDay = 0;
  std::int32_t nextDay = 0;
  std::int32_t animStat = ANIM_END;
  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::MovieClip> body, bonusDisp, fuwan;
  // Slots 1 to 7; slot 0 stays empty.
  std::array<std::shared_ptr<rt::MovieClip>, 8> stamps;
};

}  // namespace game
