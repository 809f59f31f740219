#pragma once
// The frequently asked questions (library symbol "InquiryReferencePop"): eleven question
// buttons in a scrolling list (bit 4 with buttonNo the question), the way back to the support
// menu (bit 2) and close (bit 1). A question released at the end of a drag, after a long hold
// or while the list still coasts is no tap: the owner asks isMoving.
#include <array>
#include <cstdint>
#include <memory>

#include "game/lib/ConstantTag.h"
#include "game/pop/BasePop.h"
#include "game/pop/menu/PressRecord.h"
#include "runtime/display/Sprite.h"

namespace game {

class MyScroll;

class InquiryReferencePop : public BasePop {
 public:
  InquiryReferencePop();
  ~InquiryReferencePop() override;
  static std::shared_ptr<InquiryReferencePop> create();
  void _start();
  // The list still coasts, or the last press was a drag.
  bool isMoving() const;
  void resetMove();
  void play_loop();
  void _delete() override;

  std::int32_t buttonNo = 0;
  std::shared_ptr<rt::Sprite> listContainer;
  std::array<std::shared_ptr<rt::DisplayObjectContainer>, ConstantTag::INQUIRY_REFERECE_MAX + 1>
      questionButtons;
  std::unique_ptr<MyScroll> scroll;
  PressRecord press;
};

}  // namespace game
