/*
 * Leads the player through three pages of one dialog. Taps raise bits and the owner moves on with
 * changePage, which hides all four answer buttons and shows just what the new page needs. The last
 * page swaps the question for an animation carrying the close button.
 */
#include "game/pop/ReviewPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

ReviewPop::ReviewPop() {
  setupFrames(7, 11);
  yesFunButton = bitButton("yesFunButton", 2);
  noFunButton = bitButton("noFunButton", 4);
  yesReviewButton = bitButton("yesReviewButton", 8);
  // Shares bit 4 with noFunButton; the page member still tells which question was answered.
  noReviewButton = bitButton("noReviewButton", 4);
  base = find<rt::MovieClip>("mc_dialog.base");
  dialog = find<rt::MovieClip>("mc_dialog.base.dialog");
  thanksAnim = find<rt::MovieClip>("mc_dialog.thanksAnim");
  if (base) corvalt::McUtil::disableTap(base.get());
  // Lies inside thanksAnim, so it is hidden along with it until page 3.
  auto close = find<rt::DisplayObjectContainer>("mc_dialog.thanksAnim.closeButton");
  if (close && main && main->myClickManager)
    main->myClickManager->addEventListener(close, [this](rt::MouseEvent&) {
      // A tap while the thanks still plays is ignored.
      if (thanksAnim && !thanksAnim->isPlaying()) buttonFlg |= 1;
    });
  registerButtons({yesFunButton, noFunButton, yesReviewButton, noReviewButton, close});
  // Parked on frame 1 and hidden, so that page 3 can start it from its "open" label.
  if (thanksAnim) {
    thanksAnim->gotoAndStop(1);
    thanksAnim->setVisible(false);
  }
  changePage(1);
}

std::shared_ptr<ReviewPop> ReviewPop::create() {
  return rt::Library::instance().create<ReviewPop>("ReviewPop");
}

void ReviewPop::changePage(std::int32_t n) {
  // Clearing all four first makes the order of pages irrelevant. A number outside 1 to 3 is still
  // stored in page, but leaves no answer button showing.
  for (const auto& b : {yesFunButton, noFunButton, yesReviewButton, noReviewButton})
    if (b) b->setVisible(false);
  page = n;
  if (n == 1 || n == 2) {
    const bool fun = n == 1;
    if (auto b = fun ? yesFunButton : yesReviewButton) b->setVisible(true);
    if (auto b = fun ? noFunButton : noReviewButton) b->setVisible(true);
    if (dialog) dialog->gotoAndStop(fun ? 1 : 2);
  } else if (n == 3) {
    // Hides the question's backing; the answer buttons are siblings of base, not children, and
    // were already hidden above.
    if (base) base->setVisible(false);
    if (thanksAnim) {
      thanksAnim->setVisible(true);
      thanksAnim->gotoAndPlay("open");
    }
  }
}

}  // namespace game
