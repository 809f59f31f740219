#pragma once
// The jewel-draw confirmation (library symbol "JewelUseKakuninPop"): one single draw (tag 10) or
// one ten-draw (tag 20) of a series, its price and the server's jewel balance before and after;
// when the jewels do not suffice a warning and the shop button show instead of the use button.
// Bits: 1 close, 2 use, 4 legal texts, 8 shop.
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class JewelUseKakuninPop : public BasePop {
 public:
  JewelUseKakuninPop();
  static std::shared_ptr<JewelUseKakuninPop> create();

  void _start(std::int32_t tag, std::int32_t seriesIndex = 0, bool isJuren = false);
  void updateJewelSurplus();
  void play_loop() {}
  std::int32_t rewardTag() const { return tag; }

  // The jewel-change code of a draw: "gacha_1" single, else by the series' multi-draw count.
  static std::string priceCode(bool isJuren, std::int32_t multiCount);
  // A balance as shown: "99,999+" from 100000, else comma-grouped.
  static std::string max99999(std::int32_t value);

  std::shared_ptr<rt::DisplayObjectContainer> closeButton, useButton, legalButton, shopButton;
  std::int32_t targetJewelCost = 0;
  std::int32_t targetSeriesId = 0;
  bool isJuren = false;

 private:
  std::int32_t tag = 0;
};

}  // namespace game
