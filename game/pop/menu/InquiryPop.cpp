/*
 * Builds the support menu from a table of button names and bits and lets the player scroll it.
 * Each entry gets its bit from bitButton, while play_loop only moves the list, so the owner has to
 * read buttonFlg itself.
 */
#include "game/pop/menu/InquiryPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/system/MyClickManager.h"
#include "game/pop/ListRows.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"

namespace game {

InquiryPop::InquiryPop() {
  setupFrames(7, 11);
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> list;
  const std::pair<const char*, std::int32_t> rows[] = {
      {"referenceButton", 2},   {"inquiryBillingButton", 4},  {"inquiryDataIkouButton", 8},
      {"inquiryBugButton", 16}, {"inquiryOpinionButton", 32}, {"inquiryOtherButton", 64}};
  for (const auto& [name, bit] : rows) {
    // Names are looked up below listContainer: the first entry becomes
    // listContainer.referenceButton with bit 2.
    auto b = bitButton(std::string("listContainer.") + name, bit);
    // The list's buttons are dragged as often as tapped: no press tint.
    if (b && main && main->myClickManager) main->myClickManager->setDownMeido(b, 0);
    list.push_back(b);
  }
  // The close button lies outside the scrolling container, so it is added after the loop and does
  // not get the press setting of 0.
  list.push_back(bitButton("closeButton", 1));
  registerButtons(list);
  corvalt::McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.footerBase"));
  listContainer = find<rt::Sprite>("mc_dialog.listContainer");
  if (listContainer) {
    if (auto mask = find<rt::DisplayObject>("mc_dialog.listMask")) listContainer->setMask(mask);
    scroll = std::make_unique<MyScroll>(listContainer);
    scroll->_start();
  }
}

InquiryPop::~InquiryPop() = default;

std::shared_ptr<InquiryPop> InquiryPop::create() {
  return rt::Library::instance().create<InquiryPop>("InquiryPop");
}

void InquiryPop::_start() {
  openCommon();
  resetMove();
}

// Does nothing when the list container was not found, since no scroll was made then. Being public,
// it also lets the owner reset the list without opening the popup again.
void InquiryPop::resetMove() {
  if (scroll) scroll->movementReset();
}

void InquiryPop::play_loop() {
  if (scroll) scroll->play_loop();
}

void InquiryPop::_delete() {
  releaseList(listContainer, scroll);
  BasePop::_delete();
}

}  // namespace game
