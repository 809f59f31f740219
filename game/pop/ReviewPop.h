#pragma once
// The store-review prompt (library symbol "ReviewPop"), offered once on the main screen.
// Page 1 asks whether the game is fun, page 2 asks for a review, page 3 is the thank-you
// animation with the close button. Bits: 1 close (only once the thanks stopped playing),
// 2 fun: yes, 4 fun: no or review: no, 8 review: yes.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class ReviewPop : public BasePop {
 public:
  ReviewPop();

  static std::shared_ptr<ReviewPop> create();

  // Opens on page 1.
  void _start() { openCommon(); }
  void changePage(std::int32_t n);
  void play_loop() {}

  std::int32_t page = 1;
  std::shared_ptr<rt::DisplayObjectContainer> yesFunButton;
  std::shared_ptr<rt::DisplayObjectContainer> noFunButton;
  std::shared_ptr<rt::DisplayObjectContainer> yesReviewButton;
  std::shared_ptr<rt::DisplayObjectContainer> noReviewButton;
  std::shared_ptr<rt::MovieClip> base;
  // The question's picture inside base: frame 1 the fun question, frame 2 the review request.
  std::shared_ptr<rt::MovieClip> dialog;
  std::shared_ptr<rt::MovieClip> thanksAnim;
};

}  // namespace game
