/*
 * Builds a scrolling list of news rows and reports which one was tapped. create makes the rows,
 * _start fills them from the server's list, and play_loop turns a row's own flag into bit 2 with
 * buttonNo. isMoving joins the scroll and the press record into the one test that decides whether
 * a released row counts.
 */
#include "game/pop/menu/AnnouncePop.h"

#include <algorithm>

#include "game/clips/menus/AnnounceSelect.h"
#include "game/pop/ListRows.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"

namespace game {

// The count is ignored here; the rows come from build, which create calls with the real number.
AnnouncePop::AnnouncePop(std::int32_t) { setupFrames(7, 11); }

AnnouncePop::~AnnouncePop() = default;

std::shared_ptr<AnnouncePop> AnnouncePop::create(std::int32_t count) {
  auto pop = rt::Library::instance().create<AnnouncePop>("AnnouncePop");
  if (pop) {
    // A negative count becomes 0, which leaves just the spare slot and shows the no-news mark.
    pop->build(std::max(0, count));
    // The press record is given the popup's shared pointer, which the constructor could not
    // supply.
    pop->press.follow(pop);
  }
  return pop;
}

void AnnouncePop::build(std::int32_t count) {
  registerButtons({bitButton("closeButton", 1)});
  listContainer = find<rt::Sprite>("mc_dialog.listContainer");
  rows.assign(static_cast<std::size_t>(count) + 1, nullptr);
  if (auto mark = find<rt::DisplayObject>("mc_dialog.listContainer.noAnnounceDisp")) {
    if (auto* io = dynamic_cast<rt::InteractiveObject*>(mark.get())) io->setMouseEnabled(false);
    mark->setVisible(count == 0);
  }
  if (!listContainer) return;
  for (std::int32_t i = 1; i <= count; ++i) {
    auto row = AnnounceSelect::create();
    if (!row) break;
    // Row 1 sits at 160, row 2 at 280 and row 3 at 400.
    row->setY(ROW_TOP + (i - 1) * ROW_PITCH);
    listContainer->addChild(row);
    rows[static_cast<std::size_t>(i)] = row;
  }
  if (auto mask = find<rt::DisplayObject>("mc_dialog.listMask")) listContainer->setMask(mask);
  scroll = std::make_unique<MyScroll>(listContainer);
  scroll->_start();
}

void AnnouncePop::_start(const std::vector<MessageInfo>& list) {
  openCommon();
  if (scroll) scroll->movementReset();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // Row 3 takes list[2]; with a list of two items it is passed over.
    if (!rows[i] || i > list.size()) continue;
    const MessageInfo& m = list[i - 1];
    rows[i]->_start(static_cast<std::int32_t>(i), m.news_id, m.news_title, m.opne_at, m.add_dia);
  }
}

bool AnnouncePop::isMoving() const { return (scroll && scroll->isMoving()) || press.wasDrag(); }

void AnnouncePop::play_loop() {
  if (scroll) scroll->play_loop();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    auto& row = rows[i];
    if (!row || !(row->buttonFlg & 1)) continue;
    // Any bit still set in buttonFlg blocks a new tap, close included. The first accepted row sets
    // bit 2 and so shuts out later rows of the same frame.
    if (!isMoving() && buttonFlg == 0) {
      buttonFlg |= 2;
      buttonNo = static_cast<std::int32_t>(i);
      if (scroll) scroll->movementReset();
    }
    // Cleared for a refused tap too; otherwise a row released while the list coasts would be taken
    // once it stands still.
    row->buttonFlg = 0;
  }
}

void AnnouncePop::closeMail(std::int32_t row) {
  if (row < 1 || static_cast<std::size_t>(row) >= rows.size() || !rows[row]) return;
  rows[static_cast<std::size_t>(row)]->closeMail();
}

void AnnouncePop::_delete() {
  press.unfollow();
  deleteRows(rows);
  releaseList(listContainer, scroll);
  BasePop::_delete();
}

}  // namespace game
