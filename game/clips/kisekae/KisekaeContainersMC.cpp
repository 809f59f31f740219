/*
 * Fills a page of ten cells from the popup's skin list and lays selection frames over the cells
 * whose skin sits in a slot. reloadContainer stores page and tab, refreshes the cells and ends in
 * updateSelectFrames, which selectSyori also runs after it has changed the slots. Lists, slots,
 * cells and frames are all read from index 1. The data belongs to owner, so without an owner the
 * grid draws no selection and ignores taps.
 */
#include "game/clips/kisekae/KisekaeContainersMC.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/master/KisekaeSkinData.h"
#include "game/pop/KisekaeSkinPop.h"
#include "game/system/MyClickManager.h"
#include "runtime/display/TextField.h"

namespace game {

KisekaeContainersMC::KisekaeContainersMC() : main(Main::getInstance()) {
  // A cell or frame absent from the clip is stored as null, so every later loop tests the pointer
  // before use.
  for (std::int32_t i = 1; i <= elementNum; ++i) {
    auto cell = find<KisekaeContainerElementMC>("element" + std::to_string(i));
    if (cell) cell->setTouchEvent();
    kisekaeElements[i] = cell;
  }
  for (std::int32_t n = 1; n <= 3; ++n) {
    auto frame = find<rt::MovieClip>("select" + std::to_string(n));
    if (frame) corvalt::McUtil::disableTap(frame);
    elementSelects[n] = frame;
  }
}

void KisekaeContainersMC::reloadContainer(std::int32_t pageNoTemp, std::int32_t selectCharTemp,
                                          std::int32_t selectTabTemp) {
  dispPageNo = pageNoTemp;
  dispCharType = selectCharTemp;
  dispCategoryNo = selectTabTemp;
  // The frames are hidden ahead of the early return, so a missing owner or a tab other than 1 or 2
  // leaves no old selection on show.
  for (auto& f : elementSelects)
    if (f) f->setVisible(false);
  if (!owner || dispCategoryNo < 1 || dispCategoryNo > 2) return;
  const auto& list = owner->dispCategoryElementList[dispCategoryNo];
  // With ten cells, page 1 reads list entries 1 to 10 and page 2 has first = 10, so its cell 3
  // shows entry 13. Entry 0 is not shown on page 1.
  const std::int32_t first = (dispPageNo - 1) * elementNum;
  for (std::int32_t i = 1; i <= elementNum; ++i) {
    auto& cell = kisekaeElements[i];
    if (!cell) continue;
    const std::int32_t at = first + i;
    if (at < 0 || at >= std::int32_t(list.size())) {
      cell->setVisible(false);
      continue;
    }
    cell->setVisible(true);
    // The notice mark shows on owned skins not yet looked at.
    cell->changeElementBmp(list[at], dispCategoryNo, 1, 0, true, false, false, true, "skin");
  }
  updateSelectFrames();
}

void KisekaeContainersMC::updateSelectFrames() {
  for (auto& f : elementSelects)
    if (f) f->setVisible(false);
  if (!owner || dispCategoryNo < 1 || dispCategoryNo > 2) return;
  const auto& slots = owner->tempSoubiData[dispCategoryNo];
  const KisekaeDataMaster* master =
      main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
  for (std::int32_t i = 1; i <= elementNum; ++i) {
    const auto& cell = kisekaeElements[i];
    // reloadContainer hides a surplus cell without refreshing it, so its id may be left from
    // another page and must not attract a frame. Skipping id 0 also keeps a slot that holds 0 from
    // matching a cell.
    if (!cell || !cell->visible() || cell->dispKisekaeId() == 0) continue;
    for (std::int32_t n = 1; n <= 3; ++n) {
      auto& frame = elementSelects[n];
      // Frame n belongs to slot n, so a skin in slot 2 gets frame 2 wherever its cell lies on the
      // page. A slot whose skin is on another page leaves its frame hidden.
      if (!frame || slots[n] != cell->dispKisekaeId()) continue;
      frame->setX(cell->x());
      frame->setY(cell->y());
      frame->setVisible(true);
      if (auto text = frame->find<rt::TextField>("itemNameText")) {
        std::shared_ptr<const KisekaeSkinData> data;
        if (master)
          data =
              dispCategoryNo == 1 ? master->getHeadData(slots[n]) : master->getBodyData(slots[n]);
        text->setText(data ? data->name() : std::string());
      }
    }
  }
}

void KisekaeContainersMC::selectSyori(std::int32_t frameIndex) {
  if (frameIndex < 1 || frameIndex > elementNum || !owner) return;
  auto& cell = kisekaeElements[frameIndex];
  if (!cell) return;
  const std::int32_t index = cell->dispKisekaeId();
  const auto& slots = owner->tempSoubiData[dispCategoryNo];
  // The search starts at entry 1 because entry 0 is not a slot. A hit makes the tap a removal;
  // otherwise the skin is pushed and its notice cleared, both in the player state and on the cell.
  if (std::find(slots.begin() + 1, slots.end(), index) != slots.end()) {
    owner->removeTempSoubiData(dispCategoryNo, index);
  } else {
    owner->pushTempSoubiData(dispCategoryNo, index);
    if (main && main->pro) {
      auto& sm = *main->pro->statusManager;
      if (dispCategoryNo == 1)
        sm.setKisekaeSkinHeadNoticed(index);
      else
        sm.setKisekaeSkinBodyNoticed(index);
    }
    cell->resetNotice();
  }
  updateSelectFrames();
}

// Listeners registered for this grid go first, then the cells release their own pictures before
// the pointers are dropped. With owner null, reloadContainer, updateSelectFrames and selectSyori
// return without touching the popup.
void KisekaeContainersMC::_delete() {
  corvalt::McUtil::stopAllClips(*this);
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  for (auto& cell : kisekaeElements) {
    if (cell) cell->_delete();
    cell.reset();
  }
  for (auto& f : elementSelects) f.reset();
  owner = nullptr;
  mainScene = nullptr;
}

}  // namespace game
