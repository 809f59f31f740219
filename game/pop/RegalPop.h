#pragma once
// The legal texts (library symbol "RegalPop"): tab 1 the terms of use, tab 2 the
// commercial-transactions notice, each a scrolling text behind its mask. Bit 1 close; bit 2 a
// tab was tapped, its number in buttonNo (the owner clears both and calls changeTab). A tab
// keeps its scroll position while the other one shows.
#include <array>
#include <cstdint>
#include <memory>

#include "game/lib/ConstantTag.h"
#include "game/pop/BasePop.h"
#include "game/system/MyScroll.h"
#include "runtime/display/Sprite.h"

namespace game {

class RegalPop : public BasePop {
 public:
  static constexpr std::int32_t TAB_MAX = 2;

  RegalPop();
  ~RegalPop() override;

  static std::shared_ptr<RegalPop> create();

  // Opens on the tab and stops both texts' coasting.
  void _start(std::int32_t openTab = ConstantTag::REGAL_AGREEMENT);
  void changeTab(std::int32_t n);
  // Steps the shown tab's scroller only.
  void play_loop();
  void _delete() override;

  std::int32_t buttonNo = 0;
  // 0 before the first selection.
  std::int32_t selectedTab = 0;
  // Slot 0 is spare, so a tab's number is its index.
  std::array<std::shared_ptr<rt::DisplayObjectContainer>, TAB_MAX + 1> tabHitArea;
  std::array<std::shared_ptr<rt::DisplayObject>, TAB_MAX + 1> tab;
  std::array<std::shared_ptr<rt::Sprite>, TAB_MAX + 1> mc_container;
  std::array<std::shared_ptr<rt::DisplayObject>, TAB_MAX + 1> mc_mask;
  std::array<std::unique_ptr<MyScroll>, TAB_MAX + 1> scroll;
};

}  // namespace game
