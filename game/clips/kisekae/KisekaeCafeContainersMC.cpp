/*
 * Fills the cells from the popup's list for one category and places the selection frame.
 * reloadContainer stores page and category, maps each cell to a list entry and calls frameOn for
 * the piece in the working selection. selectProcess moves the frame alone, without reloading the
 * cells. Both work on the cells the constructor found, and reloadContainer also needs owner to be
 * set.
 */
#include "game/clips/kisekae/KisekaeCafeContainersMC.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/master/KisekaeCafeData.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/pop/KisekaeCafePop.h"
#include "game/system/MyClickManager.h"
#include "runtime/display/TextField.h"

namespace game {

KisekaeCafeContainersMC::KisekaeCafeContainersMC() : main(Main::getInstance()) {
  for (std::int32_t i = 1; i <= elementNum; ++i) {
    auto cell = find<KisekaeContainerElementMC>("element" + std::to_string(i));
    if (cell) cell->setTouchEvent();
    kisekaeElements[i] = cell;
  }
  elementSelect = find<rt::MovieClip>("elementSelect");
  // The frame lies over a cell, so it must not take the cell's tap.
  if (elementSelect) corvalt::McUtil::disableTap(elementSelect);
}

void KisekaeCafeContainersMC::frameOn(std::int32_t frameIndex) {
  // There is no range test here: callers pass 1 to 10, the slots the array holds beside the empty
  // 0.
  const auto& cell = kisekaeElements[frameIndex];
  if (!elementSelect || !cell) return;
  elementSelect->setX(cell->x());
  elementSelect->setY(cell->y());
  elementSelect->setVisible(true);
  auto text = elementSelect->find<rt::TextField>("itemNameText");
  const KisekaeDataMaster* master =
      main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
  auto data = master ? master->getCafeData(cell->dispKisekaeId()) : nullptr;
  if (text) text->setText(data ? data->name() : std::string());
}

void KisekaeCafeContainersMC::reloadContainer(std::int32_t pageNoTemp, std::int32_t selectTabTemp) {
  dispPageNo = pageNoTemp;
  dispCategoryNo = selectTabTemp;
  // Hidden first, so the frame stays off when the chosen piece is on another page.
  if (elementSelect) elementSelect->setVisible(false);
  if (!owner || dispCategoryNo < 1 || dispCategoryNo > KisekaeCafePop::CATEGORY_MAX) return;
  const auto& list = owner->dispCategoryElementList[dispCategoryNo];
  for (std::int32_t i = 1; i <= elementNum; ++i) {
    auto& cell = kisekaeElements[i];
    if (!cell) continue;
    // List entries count from 1: cell 3 of page 2 reads entry 13.
    const std::int32_t at = (dispPageNo - 1) * elementNum + i;
    if (at < 0 || at >= std::int32_t(list.size())) {
      cell->setVisible(false);
      continue;
    }
    cell->setVisible(true);
    cell->changeElementBmp(list[at], 0, 0, 0, true, false, true, true, "cafe");
    if (list[at] == owner->tempSoubiData[dispCategoryNo]) frameOn(i);
  }
}

void KisekaeCafeContainersMC::selectProcess(std::int32_t frameIndex) {
  if (elementSelect) elementSelect->setVisible(false);
  if (frameIndex < 1 || frameIndex > elementNum || !kisekaeElements[frameIndex]) return;
  if (kisekaeElements[frameIndex]->dispKisekaeId() > 0) frameOn(frameIndex);
}

void KisekaeCafeContainersMC::_delete() {
  corvalt::McUtil::stopAllClips(*this);
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  // The popup is not owned here, so its pointer is merely cleared.
  owner = nullptr;
  mainScene = nullptr;
  elementSelect.reset();
  for (auto& cell : kisekaeElements) {
    if (cell) cell->_delete();
    cell.reset();
  }
}

}  // namespace game
