#pragma once
// One question with its answer (library symbol "InquiryReferenceViewPop"): the heading as
// title, the answer in a scrolling window with a position meter, bit 1 close.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "game/pop/menu/ScrollText.h"

namespace game {

class InquiryReferenceViewPop : public BasePop {
 public:
  InquiryReferenceViewPop();
  static std::shared_ptr<InquiryReferenceViewPop> create();
  // The body starts with an empty line; "@" in the answer is a line break.
  void _start(std::int32_t n);
  void play_loop() { text.play_loop(); }
  void _delete() override;

  ScrollText text;
};

}  // namespace game
