#pragma once
// The support menu (library symbol "InquiryPop"): a short scrolling list of the questions
// (bit 2) and the five kinds of support mail (bits 4, 8, 16, 32, 64 for categories 1 to 5),
// and its close button (bit 1). It stays open under the questions and the mail chain.
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/Sprite.h"

namespace game {

class MyScroll;

class InquiryPop : public BasePop {
 public:
  InquiryPop();
  ~InquiryPop() override;
  static std::shared_ptr<InquiryPop> create();
  void _start();
  void resetMove();
  void play_loop();
  void _delete() override;

  std::shared_ptr<rt::Sprite> listContainer;
  std::unique_ptr<MyScroll> scroll;
};

}  // namespace game
