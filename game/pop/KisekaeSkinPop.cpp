/*
 * Edits a trial outfit of two categories with three slots each and redraws a preview after each
 * change. The constructor fills tempSoubiData from the player state and lists the owned skins,
 * then _start hands over the scene, draws the character and opens the head tab. Cell taps are
 * handled in play_loop, while the other buttons raise bits in buttonFlg. Changes go to
 * tempSoubiData first; updateKisekaeDisp and updateSoubiDisp then draw from it, so both must
 * follow a change. Nothing here writes the outfit back to the player state.
 */
#include "game/pop/KisekaeSkinPop.h"

#include <algorithm>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/KisekaeContainersMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/pop/KisekaePaging.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

KisekaeSkinPop::KisekaeSkinPop() {
  setupFrames(9, 13);
  decisionButton = bitButton("decisionButton", 2);
  closeButton = bitButton("closeButton", 1);
  nextButton = bitButton("nextButton", 8);
  prevButton = bitButton("prevButton", 16);
  tabHitArea1 = bitButton("tabHitArea1", 32);
  tabHitArea2 = bitButton("tabHitArea2", 64);
  auto* clicks = main ? main->myClickManager.get() : nullptr;
  if (clicks) {
    if (tabHitArea1) clicks->setDownMeido(tabHitArea1, 0);
    if (tabHitArea2) clicks->setDownMeido(tabHitArea2, 0);
  }
  kisekaeContainersMC = find<KisekaeContainersMC>("mc_dialog.kisekaeContainersMC");
  // The container gets a plain pointer back to this popup, so it must not be used after the popup
  // is gone; _delete shuts it down first.
  if (kisekaeContainersMC) kisekaeContainersMC->owner = this;
  targetCharacter = find<CharacterBase>("mc_dialog.targetCharacter");
  tab1 = find<rt::DisplayObjectContainer>("mc_dialog.tab1");
  tab2 = find<rt::DisplayObjectContainer>("mc_dialog.tab2");
  pageDisp = find<rt::DisplayObjectContainer>("mc_dialog.pageDisp");
  if (pageDisp) pageNoText = pageDisp->find<rt::TextField>("pageNoText");

  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  const KisekaeDataMaster* master =
      main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
  for (std::int32_t c = CATEGORY_HEAD; c <= CATEGORY_BODY; ++c) {
    auto& list = dispCategoryElementList[c];
    // The leading 0 makes the first owned skin sit at position 1, so positions count from 1 like
    // the pages. It is in the list even when nothing is owned.
    list.assign(1, 0);
    const std::int32_t limit =
        master ? (c == CATEGORY_HEAD ? master->headDataLimit() : master->bodyDataLimit()) : 0;
    // The limit is exclusive, and index 0 is skipped because 0 stands for an empty slot.
    for (std::int32_t i = 1; i < limit; ++i)
      if (sm && sm->hasKisekaeSkin(c, i)) list.push_back(i);
    // Rounds up to pages of ten without counting the leading 0: 10 owned skins give (11 - 1 + 9) /
    // 10 = 1 page, 11 give 2, and none gives 0.
    pageMaxs[c] = (std::int32_t(list.size()) - 1 + 9) / 10;
    pageNos[c] = 1;
    // The empty vector in the last branch makes the whole expression a temporary copy, which the
    // const reference keeps alive for the rest of this pass.
    const auto& saved = sm ? (c == CATEGORY_HEAD ? sm->kisekaeSkinHeadSelectedList
                                                 : sm->kisekaeSkinBodySelectedList)
                           : std::vector<std::int32_t>{};
    for (std::int32_t n = 1; n <= 3; ++n) {
      // Saved slots count from 1 as well, so saved[0] is never read. A list that is too short
      // leaves the remaining slots empty.
      tempSoubiData[c][n] = n < std::int32_t(saved.size()) ? saved[n] : 0;
      const std::string slot = std::to_string(n);
      auto area = find<rt::DisplayObjectContainer>(
          "mc_dialog." +
          std::string(c == CATEGORY_HEAD ? "removeHeadHitArea" : "removeHitAreaBody") + slot);
      if (area && clicks) {
        // Three areas share one bit per category, so the slot number has to travel separately:
        // setKey stores n on the area and the handler reads it back into buttonNo.
        const std::int32_t bit = c == CATEGORY_HEAD ? 128 : 256;
        clicks->addEventListener(area, [this, bit](rt::MouseEvent& event) {
          buttonFlg |= bit;
          if (main && main->myClickManager) buttonNo = main->myClickManager->getKey(event);
        });
        clicks->setKey(area, n);
      }
      removeHitAreas[c][n] = area;
      auto cell = find<KisekaeContainerElementMC>(
          "mc_dialog." +
          std::string(c == CATEGORY_HEAD ? "activeElementHead" : "activeElementBody") + slot);
      if (cell) corvalt::McUtil::disableTap(cell);
      activeElements[c][n] = cell;
      auto empty = find<rt::DisplayObjectContainer>(
          "mc_dialog." + std::string(c == CATEGORY_HEAD ? "unselectHead" : "unselectBody") + slot);
      if (empty) corvalt::McUtil::disableTap(empty);
      unselects[c][n] = empty;
    }
  }
  // Sets the label alone, as showKisekaePaging skips null controls. The next and previous buttons
  // get their visibility from the first pageUpdate.
  if (pageNoText)
    showKisekaePaging(nullptr, nullptr, pageNoText, pageNos[CATEGORY_HEAD],
                      pageMaxs[CATEGORY_HEAD]);
  registerButtons({closeButton, decisionButton, nextButton, prevButton, tabHitArea1, tabHitArea2});
  // The preview, the tab pictures and the page label take no taps; tabs are switched through
  // tabHitArea1 and tabHitArea2.
  corvalt::McUtil::disableTap(targetCharacter);
  corvalt::McUtil::disableTap(tab1);
  corvalt::McUtil::disableTap(tab2);
  corvalt::McUtil::disableTap(pageDisp);
}

std::shared_ptr<KisekaeSkinPop> KisekaeSkinPop::create() {
  return rt::Library::instance().create<KisekaeSkinPop>("KisekaeSkinPop");
}

void KisekaeSkinPop::_start(MainScene* mainSceneTemp) {
  mainScene = mainSceneTemp;
  // The container needs the scene before changeTab below makes it load its first page.
  if (kisekaeContainersMC) kisekaeContainersMC->setScene(mainSceneTemp);
  openCommon();
  initChar();
  changeTab(CATEGORY_HEAD);
}

void KisekaeSkinPop::play_loop() {
  if (!kisekaeContainersMC) return;
  kisekaeContainersMC->play_loop();
  // One cell tap a frame; a button raised in the same frame is dropped.
  for (std::int32_t i = 1; i <= kisekaeContainersMC->elementNum; ++i) {
    auto& cell = kisekaeContainersMC->kisekaeElements[i];
    if (!cell || !(cell->buttonFlg & 1)) continue;
    playSE("se_button");
    // The tap is handed on first, so that the two redraws below show the selection as it stands
    // afterwards.
    kisekaeContainersMC->selectSyori(i);
    updateKisekaeDisp();
    updateSoubiDisp();
    // Without this reset the same tap would be found again in the next frame.
    cell->buttonFlg = 0;
    buttonFlg = 0;
    break;
  }
}

void KisekaeSkinPop::changeTab(std::int32_t tabNoTemp) {
  // dispCategoryNo starts at 0, so the first call from _start gets past the equality test and
  // loads a page. Later calls for the tab already shown do nothing.
  if (tabNoTemp == dispCategoryNo || tabNoTemp < CATEGORY_HEAD || tabNoTemp > CATEGORY_BODY) return;
  dispCategoryNo = tabNoTemp;
  const bool head = tabNoTemp == CATEGORY_HEAD;
  // Only the other tab can be tapped.
  if (tab1) tab1->setVisible(head);
  if (tab2) tab2->setVisible(!head);
  if (tabHitArea1) tabHitArea1->setVisible(!head);
  if (tabHitArea2) tabHitArea2->setVisible(head);
  // Each category keeps its own entry in pageNos, so returning to a tab shows the page it was left
  // on.
  pageUpdate();
}

void KisekaeSkinPop::nextPage() {
  if (stepKisekaePage(pageNos, pageMaxs, dispCategoryNo, 1)) pageUpdate();
}

void KisekaeSkinPop::prevPage() {
  if (stepKisekaePage(pageNos, pageMaxs, dispCategoryNo, -1)) pageUpdate();
}

void KisekaeSkinPop::pageUpdate() {
  // Before the first changeTab there is no category, and so no page to load.
  if (dispCategoryNo < 1) return;
  const std::int32_t page = pageNos[dispCategoryNo];
  if (kisekaeContainersMC) kisekaeContainersMC->reloadContainer(page, 1, dispCategoryNo);
  showKisekaePaging(nextButton, prevButton, pageNoText, page, pageMaxs[dispCategoryNo]);
}

void KisekaeSkinPop::initChar() {
  if (targetCharacter) targetCharacter->_start(dispCharType, false);
  updateKisekaeDisp();
  updateSoubiDisp();
}

// Passes all three slots of both categories each time, with 0 for an empty slot, so a removed skin
// is passed on as well as an added one.
void KisekaeSkinPop::updateKisekaeDisp() {
  if (!targetCharacter) return;
  const auto& h = tempSoubiData[CATEGORY_HEAD];
  const auto& b = tempSoubiData[CATEGORY_BODY];
  targetCharacter->changeHead(h[1], h[2], h[3]);
  targetCharacter->changeBody(b[1], b[2], b[3]);
}

// For each slot either the remove area or the empty picture is visible, never both. An empty slot
// therefore cannot be tapped for removal, and its cell is still updated, with index 0.
void KisekaeSkinPop::updateSoubiDisp() {
  for (std::int32_t c = CATEGORY_HEAD; c <= CATEGORY_BODY; ++c)
    for (std::int32_t n = 1; n <= 3; ++n) {
      const bool filled = tempSoubiData[c][n] != 0;
      if (removeHitAreas[c][n]) removeHitAreas[c][n]->setVisible(filled);
      if (unselects[c][n]) unselects[c][n]->setVisible(!filled);
      if (activeElements[c][n])
        activeElements[c][n]->changeElementBmp(tempSoubiData[c][n], c, 1, 0, false, false, false,
                                               false, "skin");
    }
}

// Adds a skin to the working selection without redrawing; the caller does that. With slots 5, 7,
// 9, adding 4 gives 7, 9, 4; with 5, 0, 0 it gives 5, 4, 0.
void KisekaeSkinPop::pushTempSoubiData(std::int32_t categoryNo, std::int32_t idTemp) {
  if (categoryNo < CATEGORY_HEAD || categoryNo > CATEGORY_BODY) return;
  auto& s = tempSoubiData[categoryNo];
  // Testing slot 3 alone is enough to tell a full row as long as the filled slots come first,
  // which removeSlot maintains.
  if (s[3] != 0) {
    // Full: the oldest skin leaves and the new one goes on top.
    s[1] = s[2];
    s[2] = s[3];
    s[3] = idTemp;
    return;
  }
  for (std::int32_t n = 1; n <= 3; ++n)
    if (s[n] == 0) {
      s[n] = idTemp;
      return;
    }
}

// Expects a valid category and a slot from 1 to 3, which both callers ensure. Removing slot 1 from
// 5, 7, 9 moves 7 and then 9 down, giving 7, 9, 0. For slot 3 the loop does not run, and stopping
// at 2 keeps n + 1 inside the row.
void KisekaeSkinPop::removeSlot(std::int32_t categoryNo, std::int32_t slot) {
  auto& s = tempSoubiData[categoryNo];
  s[slot] = 0;
  for (std::int32_t n = slot; n <= 2; ++n)
    if (s[n] == 0) {
      s[n] = s[n + 1];
      s[n + 1] = 0;
    }
}

// Clears the first slot that holds the skin and stops; a skin that is not worn changes nothing.
// Like pushTempSoubiData it leaves the redraw to the caller.
void KisekaeSkinPop::removeTempSoubiData(std::int32_t categoryNo, std::int32_t idTemp) {
  if (categoryNo < CATEGORY_HEAD || categoryNo > CATEGORY_BODY) return;
  for (std::int32_t n = 1; n <= 3; ++n)
    if (tempSoubiData[categoryNo][n] == idTemp) {
      removeSlot(categoryNo, n);
      return;
    }
}

void KisekaeSkinPop::removeHeadElement(std::int32_t soubiIndexTemp) {
  removeElement(CATEGORY_HEAD, soubiIndexTemp);
}

void KisekaeSkinPop::removeBodyElement(std::int32_t soubiIndexTemp) {
  removeElement(CATEGORY_BODY, soubiIndexTemp);
}

void KisekaeSkinPop::removeElement(std::int32_t categoryNo, std::int32_t slot) {
  if (slot < 1 || slot > 3) return;
  removeSlot(categoryNo, slot);
  updateKisekaeDisp();
  updateSoubiDisp();
  // The container shows one category at a time, so the frames matter only when the changed one is
  // on screen. The other tab is loaded again through pageUpdate when it is opened.
  if (dispCategoryNo == categoryNo && kisekaeContainersMC)
    kisekaeContainersMC->updateSelectFrames();
}

void KisekaeSkinPop::_delete() {
  mainScene = nullptr;
  if (kisekaeContainersMC) kisekaeContainersMC->_delete();
  kisekaeContainersMC.reset();
  tab1.reset();
  tab2.reset();
  pageDisp.reset();
  pageNoText.reset();
  if (targetCharacter) targetCharacter->_delete();
  targetCharacter.reset();
  for (auto& l : dispCategoryElementList) l.clear();
  pageNos = {};
  pageMaxs = {};
  // The working selection is lost here, so an owner that wants to keep it must read it before
  // calling _delete.
  tempSoubiData = {};
  auto* clicks = main ? main->myClickManager.get() : nullptr;
  for (std::int32_t c = CATEGORY_HEAD; c <= CATEGORY_BODY; ++c)
    for (std::int32_t n = 1; n <= 3; ++n) {
      // These areas were not passed to registerButtons, so their listeners are removed here, while
      // the pointers are still set. The handlers capture this popup.
      if (clicks && removeHitAreas[c][n]) clicks->removeEventListener(removeHitAreas[c][n]);
      removeHitAreas[c][n].reset();
      if (activeElements[c][n]) activeElements[c][n]->_delete();
      activeElements[c][n].reset();
      unselects[c][n].reset();
    }
  decisionButton.reset();
  closeButton.reset();
  nextButton.reset();
  prevButton.reset();
  tabHitArea1.reset();
  tabHitArea2.reset();
  BasePop::_delete();
}

}  // namespace game
