/*
 * Spreads a page number over four stage cards and merges their taps into one buttonFlg and
 * buttonNo. setPageInit must run first, since it finds the cards that the other methods loop over.
 */
#include "game/clips/select/SelectPage.h"

#include "game/clips/select/SelectFrame.h"

namespace game {

SelectPage::SelectPage() = default;

void SelectPage::setPageInit(std::int32_t pageNo) {
  // Cards are numbered from 1, so slot 0 stays null and the loops over all frames skip it.
  for (std::int32_t i = 1; i <= STAGE_PER_PAGE; ++i)
    frames[i] = find<SelectFrame>("selectFrame" + std::to_string(i));
  changePage(pageNo);
}

void SelectPage::changePage(std::int32_t pageNo) {
  // Page 2 gives stages 5 to 8.
  for (std::int32_t i = 1; i <= STAGE_PER_PAGE; ++i)
    if (frames[i]) frames[i]->setStageInit((pageNo - 1) * STAGE_PER_PAGE + i);
}

void SelectPage::play_loop() {
  for (std::int32_t i = 1; i <= STAGE_PER_PAGE; ++i) {
    auto& f = frames[i];
    if (!f) continue;
    // While an earlier event is still unread, new taps are dropped: the card's bits are cleared
    // below either way.
    if (buttonFlg == 0) {
      for (const std::int32_t bit : {1, 2, 4})
        if (f->buttonFlg & bit) {
          buttonFlg = bit;
          buttonNo = f->dispStageNo;
          break;
        }
    }
    f->buttonFlg = 0;
  }
}

void SelectPage::checkMoney() {
  for (auto& f : frames)
    if (f) f->checkMoney();
}

void SelectPage::_delete() {
  for (auto& f : frames) {
    if (f) f->_delete();
    f.reset();
  }
}

}  // namespace game
