/*
 * Shows the episode rows in a scrolling list and reports a tapped one through buttonFlg and
 * buttonNo. The rows are made once in the constructor; _start hands each its number again at every
 * opening, and play_loop steps the scroll before it looks for a tap.
 */
#include "game/pop/menu/EpisodePop.h"

#include "game/clips/story/StorySelect.h"
#include "game/pop/ListRows.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"

namespace game {

EpisodePop::EpisodePop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1)});
  listContainer = find<rt::Sprite>("mc_dialog.listContainer");
  if (!listContainer) return;
  for (std::int32_t i = 1; i <= ROW_COUNT; ++i) {
    auto row = StorySelect::create();
    if (!row) break;
    // Row 1 is at 0, row 2 at 112 and row 19 at 18 * 112 = 2016.
    row->setY((i - 1) * ROW_PITCH);
    listContainer->addChild(row);
    rows[static_cast<std::size_t>(i)] = row;
  }
  if (auto mask = find<rt::DisplayObject>("mc_dialog.listMask")) listContainer->setMask(mask);
  scroll = std::make_unique<MyScroll>(listContainer);
  scroll->_start();
}

// Defined here because the header only forward-declares MyScroll, and unique_ptr needs the
// complete type to destroy it.
EpisodePop::~EpisodePop() = default;

std::shared_ptr<EpisodePop> EpisodePop::create() {
  return rt::Library::instance().create<EpisodePop>("EpisodePop");
}

void EpisodePop::_start() {
  openCommon();
  if (scroll) scroll->movementReset();
  for (std::int32_t i = 1; i <= ROW_COUNT; ++i)
    if (auto& row = rows[static_cast<std::size_t>(i)]) row->_start(i);
}

void EpisodePop::play_loop() {
  if (scroll) scroll->play_loop();
  // The scroll pointer is null when the list container was not found.
  takeFirstRowTap(rows, buttonFlg, buttonNo, scroll.get());
}

void EpisodePop::_delete() {
  deleteRows(rows);
  releaseList(listContainer, scroll);
  BasePop::_delete();
}

}  // namespace game
