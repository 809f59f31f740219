#pragma once
// The notice that ends every reward flow (library symbol "ItemGetPop"): what the player got, the
// amount and the item's icon; bit 1 its close button. It grants nothing: the owner has applied
// the reward before it opens the notice and only reads the close bit back.
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class KisekaeContainerElementMC;

class ItemGetPop : public BasePop {
 public:
  ItemGetPop();
  static std::shared_ptr<ItemGetPop> create();

  // Coin amounts come as a real (they pass the integer range), everything else as an integer.
  // isSE false: the caller has just played a sound of its own.
  void _start(std::int32_t rewardtagTemp, std::int32_t itemTagTemp, std::int32_t rewardValueInt = 0,
              double rewardValueNumber = 0, bool isSE = true);
  void play_loop() {}
  void _delete() override;

  std::int32_t rewardTag() const { return _rewardTag; }
  std::int32_t itemTag() const { return _itemTag; }

  // The message and whether the amount is the coin display (else "×" and the integer), by item
  // number and reward tag; shared with the tests.
  struct Texts {
    std::string message;
    bool coinStyle = false;
  };
  static Texts textsFor(std::int32_t itemTag, std::int32_t rewardTag);

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<KisekaeContainerElementMC> element;

 private:
  std::int32_t _rewardTag = 0;
  std::int32_t _itemTag = 0;
};

}  // namespace game
