/*
 * Shows one question with its answer in a scrolling text window. The constructor attaches the text
 * to the dialog, _start fills heading and answer from the tables before opening, and _delete
 * removes the text before the base popup.
 */
#include "game/pop/menu/InquiryReferenceViewPop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/utility/Str.h"
#include "runtime/assets/Library.h"

namespace game {

InquiryReferenceViewPop::InquiryReferenceViewPop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1)});
  if (mc) text.attach(*mc);
}

std::shared_ptr<InquiryReferenceViewPop> InquiryReferenceViewPop::create() {
  return rt::Library::instance().create<InquiryReferenceViewPop>("InquiryReferenceViewPop");
}

void InquiryReferenceViewPop::_start(std::int32_t n) {
  // Without tables both stay empty; the popup still opens, with a body of one line break.
  std::string heading, answer;
  if (main && main->dataTables) {
    heading = main->dataTables->getInquiryReferenceTitle(n);
    answer = main->dataTables->getInquiryReferenceMessage(n);
  }
  if (auto t = find<rt::TextField>("mc_dialog.titleText")) {
    t->setMouseEnabled(false);
    t->setText(heading);
  }
  // An answer of A@B gives an empty line, then A, then B.
  text.show('\n' + corvalt::Str::replaceAll(answer, "@", "\n"), 0,
            find<rt::Sprite>("mc_dialog.scrollBar"), find<rt::Sprite>("mc_dialog.scrollHandler"));
  if (auto close = find<rt::DisplayObject>("mc_dialog.closeButton")) close->setVisible(true);
  openCommon();
}

void InquiryReferenceViewPop::_delete() {
  text.remove();
  BasePop::_delete();
}

}  // namespace game
