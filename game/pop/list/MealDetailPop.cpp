/*
 * Shows one facility's meals in a fixed set of rows that are refilled whenever the page turns. The
 * constructor builds the rows and the scroller, _start() picks the facility and opens, and the
 * paging methods change facilityNo and call reloadContents(). Taps only set bits; the owner calls
 * nextLPage() or prevPage() in answer and steps play_loop() so that scrolling and row taps work.
 */
#include "game/pop/list/MealDetailPop.h"

#include <algorithm>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/list/MealSelect.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "game/pop/ListRows.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

MealDetailPop::MealDetailPop() {
  setupFrames(9, 14);
  auto closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  rightButton = find<rt::DisplayObjectContainer>("mc_dialog.rightButton");
  leftButton = find<rt::DisplayObjectContainer>("mc_dialog.leftButton");
  listContainer = find<rt::Sprite>("mc_dialog.listContainer");
  if (main && main->myClickManager) {
    auto& clicks = *main->myClickManager;
    if (closeButton)
      clicks.addEventListener(closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (rightButton)
      clicks.addEventListener(rightButton, [this](rt::MouseEvent&) { buttonFlg |= 4; });
    if (leftButton)
      clicks.addEventListener(leftButton, [this](rt::MouseEvent&) { buttonFlg |= 8; });
  }
  registerButtons({closeButton, rightButton, leftButton});
  if (listContainer) {
    for (std::int32_t i = 1; i <= ConstantTag::MEAL_PER_STAGE_MAX; ++i) {
      auto row = MealSelect::create();
      if (!row) break;
      row->setX(15);
      // Rows stand 180 px apart: 12, 192, 372 and so on. They are added before the scroller
      // measures the container.
      row->setY(12 + (i - 1) * 180);
      listContainer->addChild(row);
      rows[i] = row;
    }
    if (auto mask = find<rt::DisplayObject>("mc_dialog.listMask")) listContainer->setMask(mask);
    scroll = std::make_unique<MyScroll>(listContainer);
    scroll->checkMySize();
    scroll->_start();
    scroll->play_loop();
    // The resting position, taken after the scroller's first step; reloadContents() returns the
    // list to it.
    containerY = listContainer->y();
  }
  // Read once, at construction, and at least 1, so paging has a valid range even before any stage
  // is counted.
  if (main && main->pro && main->pro->statusManager)
    maxStage = std::max(1, main->pro->statusManager->stageSearchMaxId());
}

MealDetailPop::~MealDetailPop() = default;

std::shared_ptr<MealDetailPop> MealDetailPop::create() {
  return rt::Library::instance().create<MealDetailPop>("MealDetailPop");
}

// Facility 0 means nothing to show, and the popup stays closed. The rows are filled before
// opening, so old contents are not seen.
void MealDetailPop::_start(std::int32_t f) {
  if (f == 0) return;
  facilityNo = f;
  reloadContents();
  openCommon();
}

void MealDetailPop::reloadContents() {
  for (std::int32_t i = 1; i <= ConstantTag::MEAL_PER_STAGE_MAX; ++i)
    if (rows[i]) rows[i]->_start((facilityNo - 1) * ConstantTag::MEAL_PER_STAGE_MAX + i);
  if (auto title = find<rt::TextField>("mc_dialog.titleText")) {
    std::string name;
    if (main && main->dataTables && main->dataTables->facilityMaster)
      if (auto data = main->dataTables->facilityMaster->getData(facilityNo)) name = data->name();
    title->setText(name + " メニュー");
  }
  if (rightButton) rightButton->setVisible(facilityNo < maxStage);
  if (leftButton) leftButton->setVisible(facilityNo > 1);
  // A new facility starts at the top of its list, and movement left from the previous page is
  // cancelled.
  if (listContainer) listContainer->setY(containerY);
  if (scroll) scroll->movementReset();
}

void MealDetailPop::nextLPage() {
  playSE("se_button");
  // Held at the last owned facility, so a tap that comes late cannot page past it.
  facilityNo = std::min(facilityNo + 1, maxStage);
  reloadContents();
}

void MealDetailPop::prevPage() {
  playSE("se_button");
  facilityNo = std::max(facilityNo - 1, 1);
  reloadContents();
}

void MealDetailPop::play_loop() {
  if (scroll) scroll->play_loop();
  // The scroller is stepped first and then handed over along with the rows and the popup's own bit
  // and number.
  takeFirstRowTap(rows, buttonFlg, buttonNo, scroll.get());
}

// Rows go before the list and scroller that hold them, and the base class last.
void MealDetailPop::_delete() {
  deleteRows(rows);
  releaseList(listContainer, scroll);
  BasePop::_delete();
}

}  // namespace game
