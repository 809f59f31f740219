#pragma once
// What the scrolling list dialogs share: the rows' taps and the release of the list.
#include <cstdint>
#include <memory>

#include "game/system/MyScroll.h"
#include "runtime/display/Sprite.h"

namespace game {

// The first row of the frame with bit 1 and a number above 0 raises the dialog's bit 2 with
// that number (when no bit is raised yet) and stops the list; every row's bit and number are
// cleared, so a later row of the same frame is dropped.
template <class Rows>
void takeFirstRowTap(Rows& rows, std::int32_t& buttonFlg, std::int32_t& buttonNo,
                     MyScroll* scroll) {
  for (auto& row : rows) {
    if (!row) continue;
    if ((row->buttonFlg & 1) && buttonFlg == 0 && row->buttonNo > 0) {
      buttonFlg |= 2;
      buttonNo = row->buttonNo;
      if (scroll) scroll->movementReset();
    }
    row->buttonFlg = 0;
    row->buttonNo = 0;
  }
}

// Releases every row and empties the slots.
template <class Rows>
void deleteRows(Rows& rows) {
  for (auto& row : rows)
    if (row) row->_delete();
  rows = {};
}

// Takes the mask off the list and ends its scroller.
inline void releaseList(const std::shared_ptr<rt::Sprite>& listContainer,
                        std::unique_ptr<MyScroll>& scroll) {
  if (listContainer) listContainer->setMask(nullptr);
  if (scroll) scroll->_remove();
  scroll.reset();
}

}  // namespace game
