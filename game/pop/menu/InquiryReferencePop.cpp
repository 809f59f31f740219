/*
 * Lists the frequently asked questions as buttons and reports the chosen one as bit 4 with its
 * number in buttonNo. The constructor finds, titles and wires the buttons, and create then
 * attaches the press record. A tap sets its bit at once, even while the list coasts, so isMoving
 * has to be asked before the bit is acted on.
 */
#include "game/pop/menu/InquiryReferencePop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/system/MyClickManager.h"
#include "game/pop/ListRows.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

InquiryReferencePop::InquiryReferencePop() {
  setupFrames(7, 11);
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> list;
  MyClickManager* clicks = main ? main->myClickManager.get() : nullptr;
  for (std::int32_t n = 1; n <= ConstantTag::INQUIRY_REFERECE_MAX; ++n) {
    auto b = find<rt::DisplayObjectContainer>("mc_dialog.listContainer.inquiryReferenceButton" +
                                              std::to_string(n));
    // A missing button is skipped with its title and listener; its slot stays null and the numbers
    // of the others do not shift.
    if (!b) continue;
    // Each question is one control: its texts take no taps.
    b->setMouseChildren(false);
    if (auto t = b->find<rt::TextField>("titleText"); t && main && main->dataTables)
      t->setText(main->dataTables->getInquiryReferenceTitle(n));
    if (clicks) {
      // n is captured by value so that each listener keeps its own question number. If two
      // questions are tapped before the bit is read, the later number remains.
      clicks->addEventListener(b, [this, n](rt::MouseEvent&) {
        buttonFlg |= 4;
        buttonNo = n;
      });
      clicks->setDownMeido(b, 0);
    }
    questionButtons[static_cast<std::size_t>(n)] = b;
    list.push_back(b);
  }
  list.push_back(bitButton("listContainer.inquiryButton", 2));
  list.push_back(bitButton("closeButton", 1));
  registerButtons(list);
  listContainer = find<rt::Sprite>("mc_dialog.listContainer");
  if (listContainer) {
    if (auto mask = find<rt::DisplayObject>("mc_dialog.listMask")) listContainer->setMask(mask);
    scroll = std::make_unique<MyScroll>(listContainer);
    scroll->_start();
  }
}

InquiryReferencePop::~InquiryReferencePop() = default;

std::shared_ptr<InquiryReferencePop> InquiryReferencePop::create() {
  auto pop = rt::Library::instance().create<InquiryReferencePop>("InquiryReferencePop");
  // Done after creation, because the record needs the shared pointer, which does not exist yet
  // inside the constructor.
  if (pop) pop->press.follow(pop);
  return pop;
}

void InquiryReferencePop::_start() {
  openCommon();
  resetMove();
}

bool InquiryReferencePop::isMoving() const {
  // The scroll covers a list that is still moving, the press record a drag whose list has already
  // come to rest.
  return (scroll && scroll->isMoving()) || press.wasDrag();
}

void InquiryReferencePop::resetMove() {
  if (scroll) scroll->movementReset();
}

void InquiryReferencePop::play_loop() {
  if (scroll) scroll->play_loop();
}

void InquiryReferencePop::_delete() {
  press.unfollow();
  questionButtons = {};
  releaseList(listContainer, scroll);
  BasePop::_delete();
}

}  // namespace game
