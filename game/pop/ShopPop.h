#pragma once
// The shop (library symbol "ShopPop"): two tabs, the balances, and on the first tab the six free
// get-chances (coins of one and of three hours of income, happy coins, three jewel slots), each
// with its recharge timer, ready badge and, on the coin and happy-coin blocks, a recommend icon
// when the reward would make the next unlock affordable.
// Bits: 1 close, 2 tab (buttonNo), 4 coins, 268435456 triple coins, 8 happy coins, 16 jewels
// (jewelBoxNo 1..3). The owner opens the rewarded-video offer and grants.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class MyScroll;
class StatusManager;

class ShopPop : public BasePop {
 public:
  static constexpr std::int32_t TAB_UTILITY_PACK = 1;
  static constexpr std::int32_t TAB_DECORATION_PACK = 2;
  static constexpr double MOVE_LENGTH = 30;
  static constexpr double TIME_LENGTH = 500;
  static constexpr std::int32_t BIT_CLOSE = 1;
  static constexpr std::int32_t BIT_TAB = 2;
  static constexpr std::int32_t BIT_COIN = 4;
  static constexpr std::int32_t BIT_POINT = 8;
  static constexpr std::int32_t BIT_JEWEL = 16;
  static constexpr std::int32_t BIT_COIN_TRIPLE = 268435456;

  // The six blocks, in redraw order.
  enum Block { COIN, COIN_TRIPLE, POINT, JEWEL1, JEWEL2, JEWEL3, BLOCK_COUNT };

  ShopPop();
  ~ShopPop() override;
  static std::shared_ptr<ShopPop> create();

  // Whether a reward would make a next price affordable that is not affordable yet.
  static bool recommends(double nextPrice, double balance, double reward);

  void _start(std::int32_t openTabNo = TAB_UTILITY_PACK);
  void play_loop();
  void changeTab(std::int32_t tabNo);
  bool isMoving() const;
  void updateGetChanceUI();
  void resetRewardRecommendIcon();
  void refreshTimerDisp();
  void headerAllUpdate();
  void headerCoinUpdate();
  void headerPointUpdate();
  void headerJewelUpdate();
  void headerCapcelTicketUpdate();
  void _delete() override;

  std::int32_t selectedTabNo = 0;
  std::int32_t buttonNo = 0;
  std::int32_t jewelBoxNo = 0;
  double nextFacilityCoin = -1;
  double nextAdvertiseCoin = -1;
  std::int32_t nextUnLockPoint = 0;
  // The happy coins of the happy-coin block, fixed when the shop is built.
  std::int32_t pointReward = 0;
  double touchDownX = 0, touchDownY = 0, touchUpX = 0, touchUpY = 0;
  double touchDownTime = 0, touchUpTime = 0;

  struct BlockParts {
    std::shared_ptr<rt::MovieClip> disp, body, adButton, timer, notice, recommend;
  };
  std::array<BlockParts, BLOCK_COUNT> blocks;
  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::MovieClip> tab1, tab2, back;

 private:
  StatusManager* state() const;
  bool ready(Block b) const;
  std::int32_t secondsLeft(Block b) const;
  double blockReward(Block b) const;
  std::shared_ptr<rt::Sprite> packContainer, decorationContainer, packMask, decorationMask;
  std::unique_ptr<MyScroll> packScroll, decorationScroll;
  std::int32_t frameCount = 0;
  bool pressRecorded = false;
};

}  // namespace game
