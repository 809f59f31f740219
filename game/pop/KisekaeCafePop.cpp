/*
 * Lets the player try owned cafe items on a preview before deciding. The constructor sorts the
 * owned items into categories and collects the preview pieces; _start loads the current selection
 * into tempSoubiData and the preview. From there control runs downward: changeMode picks a half of
 * the categories, changeTab a category, and pageUpdate reloads the cells. play_loop must run each
 * frame, as it handles cell taps and moves the preview. A tap changes tempSoubiData and the
 * preview, while the saved selection is not written here.
 */
#include "game/pop/KisekaeCafePop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/furniture/FurniturePiece.h"
#include "game/clips/kisekae/KisekaeCafeContainersMC.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/AnimHelper/AnimHelperManager.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/master/KisekaeCafeData.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/pop/KisekaePaging.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

namespace {

// The preview's pieces by category: name prefix and count (0 for a single unnumbered piece).
struct PieceNames {
  const char* name;
  int count;
};
// Indexed by category number, so entry 0 is an empty filler and the order must match the
// categories.
constexpr PieceNames PIECES[KisekaeCafePop::CATEGORY_MAX + 1] = {
    {"", 0},     {"counterMain", 0}, {"counterBeside", 2}, {"wall", 0}, {"window", 2},
    {"desk", 4}, {"chair", 8},       {"cafeFloor", 0},     {"fence", 4}};

}  // namespace

KisekaeCafePop::KisekaeCafePop() {
  setupFrames(9, 13);
  auto* clicks = main ? main->myClickManager.get() : nullptr;
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> all;
  for (std::int32_t i = 1; i <= CATEGORY_MAX; ++i) {
    auto b = find<rt::MovieClip>("mc_dialog.categoryButton" + std::to_string(i));
    if (b && clicks) {
      // The shared bit 4 says that a category was tapped and buttonNo says which, so the number
      // must be read together with the bit.
      clicks->addEventListener(b, [this, i](rt::MouseEvent&) {
        buttonFlg |= 4;
        buttonNo = i;
      });
      clicks->setKey(b, i);
      clicks->setDownMeido(b, 0);
    }
    categoryButtons[i] = b;
    if (b) all.push_back(b);
    pageNos[i] = 1;
    // Slot 0 is a dummy that keeps item positions counting from 1; the page calculation below
    // subtracts it again.
    dispCategoryElementList[i].assign(1, 0);
  }
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  const KisekaeDataMaster* master =
      main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
  if (master && sm)
    for (std::int32_t id = 1; id < master->cafeDataLimit(); ++id) {
      auto data = master->getCafeData(id);
      // Ids without data and items the player does not own are left out. The category is
      // range-checked next because it is used as an array index.
      if (!data || !sm->hasKisekaeCafeItem(id)) continue;
      const std::int32_t c = data->categoryNo();
      if (c >= 1 && c <= CATEGORY_MAX) dispCategoryElementList[c].push_back(id);
    }
  // Rounds up to pages of ten, not counting the dummy: 10 items give 19 / 10 = 1 page, 11 give 2,
  // and an empty category gives 0.
  for (std::int32_t i = 1; i <= CATEGORY_MAX; ++i)
    pageMaxs[i] = (std::int32_t(dispCategoryElementList[i].size()) - 1 + 9) / 10;

  decisionButton = bitButton("decisionButton", 2);
  closeButton = bitButton("closeButton", 1);
  nextButton = bitButton("nextButton", 8);
  prevButton = bitButton("prevButton", 16);
  tabHitArea1 = find<rt::DisplayObjectContainer>("mc_dialog.tabHitArea1");
  tabHitArea2 = find<rt::DisplayObjectContainer>("mc_dialog.tabHitArea2");
  // The tab areas share bit 32, with the mode they lead to in buttonNo, the same field the
  // category buttons use.
  for (auto [area, mode] : {std::pair{tabHitArea1, MODE_UP}, std::pair{tabHitArea2, MODE_DOWN}}) {
    if (!area || !clicks) continue;
    clicks->addEventListener(area, [this, m = mode](rt::MouseEvent&) {
      buttonFlg |= 32;
      buttonNo = m;
    });
    clicks->setDownMeido(area, 0);
  }
  for (const auto& b :
       {closeButton, decisionButton, nextButton, prevButton, tabHitArea1, tabHitArea2})
    all.push_back(b);
  registerButtons(all);

  tab1 = find<rt::DisplayObjectContainer>("mc_dialog.tab1");
  tab2 = find<rt::DisplayObjectContainer>("mc_dialog.tab2");
  pageDisp = find<rt::DisplayObjectContainer>("mc_dialog.pageDisp");
  if (pageDisp) pageNoText = pageDisp->find<rt::TextField>("pageNoText");
  container = find<KisekaeCafeContainersMC>("mc_dialog.container");
  // A plain pointer back to this popup; _delete releases the container together with the popup's
  // other parts.
  if (container) container->owner = this;
  cafeImage = find<rt::MovieClip>("cafeImage");
  if (cafeImage)
    for (std::int32_t c = 1; c <= CATEGORY_MAX; ++c) {
      const auto& p = PIECES[c];
      // A count of 0 runs the loop once with n = 0 and looks for the bare name, such as "wall"; a
      // count of 4 looks for "desk1" to "desk4". Pieces that are not found are left out, so the
      // lists hold no null.
      for (int n = p.count == 0 ? 0 : 1; n <= p.count; ++n) {
        auto piece = cafeImage->find<FurniturePiece>(n == 0 ? std::string(p.name)
                                                            : p.name + std::to_string(n));
        if (piece) pieces[c].push_back(piece);
      }
    }
  corvalt::McUtil::disableTap(tab1);
  corvalt::McUtil::disableTap(tab2);
  corvalt::McUtil::disableTap(pageDisp);
  corvalt::McUtil::disableTap(cafeImage);
}

std::shared_ptr<KisekaeCafePop> KisekaeCafePop::create() {
  return rt::Library::instance().create<KisekaeCafePop>("KisekaeCafePop");
}

// Every piece of the category gets the same picture number, so one choice changes all the chairs
// at once.
void KisekaeCafePop::applyToPreview(std::int32_t category, std::int32_t bmpNo) {
  if (category < 1 || category > CATEGORY_MAX) return;
  for (const auto& piece : pieces[category]) piece->changeBmp(bmpNo);
}

void KisekaeCafePop::_start(MainScene* mainSceneTemp) {
  mainScene = mainSceneTemp;
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  for (std::int32_t i = 1; i <= CATEGORY_MAX; ++i) {
    // The trial selection starts from the saved one, so categories the player never touches keep
    // their current item.
    tempSoubiData[i] = sm ? sm->getCafeSelectedId(i) : 0;
    applyToPreview(i, tempSoubiData[i]);
  }
  if (container) container->setScene(mainSceneTemp);
  openCommon();
  changeMode(MODE_UP);
}

void KisekaeCafePop::changeMode(std::int32_t modeNoTemp) {
  // The current mode and unknown numbers are ignored, which also avoids a second sound and a
  // restarted ease.
  if (modeNoTemp == dispModeNo || (modeNoTemp != MODE_UP && modeNoTemp != MODE_DOWN)) return;
  if (dispModeNo != 0) playSE("se_pochi");
  dispModeNo = modeNoTemp;
  if (!imageAnimHelper) imageAnimHelper = rt::make<AnimHelperManager>();
  // A change during an ease starts from where the running one would end.
  if (imageAnimHelper->isMove()) imageAnimHelper->moveAllStop();
  const bool up = modeNoTemp == MODE_UP;
  if (tab1) tab1->setVisible(up);
  if (tab2) tab2->setVisible(!up);
  // Only the tab that is not in front has an active hit area.
  if (tabHitArea1) tabHitArea1->setVisible(!up);
  if (tabHitArea2) tabHitArea2->setVisible(up);
  // Categories 1 to 4 belong to the upper mode and those from 5 on to the lower; the comparison
  // shows one group and hides the other.
  for (std::int32_t i = 1; i <= CATEGORY_MAX; ++i)
    if (categoryButtons[i]) categoryButtons[i]->setVisible((i <= 4) == up);
  const double y = up ? TARGET_MOVE_Y_1 : TARGET_MOVE_Y_2;
  if (cafeImage && cafeImage->y() != y) imageAnimHelper->setMoveEasing(cafeImage, 0, y, 0.6);
  // A reference, so the default written on the first visit (1 or 5) is remembered for this mode.
  // Coming back reopens the category last used there.
  auto& last = up ? lastSelectedCategory1 : lastSelectedCategory2;
  if (last == 0) last = up ? 1 : 5;
  changeTab(last);
}

void KisekaeCafePop::changeTab(std::int32_t tabNoTemp) {
  // Doing nothing for the current category keeps a repeated tap from reloading the cells.
  if (tabNoTemp == dispCategoryNo || tabNoTemp < 1 || tabNoTemp > CATEGORY_MAX) return;
  dispCategoryNo = tabNoTemp;
  (tabNoTemp <= 4 ? lastSelectedCategory1 : lastSelectedCategory2) = tabNoTemp;
  for (std::int32_t i = 1; i <= CATEGORY_MAX; ++i)
    if (categoryButtons[i]) categoryButtons[i]->gotoAndStop(i == tabNoTemp ? 1 : 2);
  pageUpdate();
}

void KisekaeCafePop::nextPage() {
  // Cells are reloaded only when the step reports a change. Each category has its own page number,
  // so switching tabs keeps its place.
  if (stepKisekaePage(pageNos, pageMaxs, dispCategoryNo, 1)) pageUpdate();
}

void KisekaeCafePop::prevPage() {
  if (stepKisekaePage(pageNos, pageMaxs, dispCategoryNo, -1)) pageUpdate();
}

void KisekaeCafePop::pageUpdate() {
  if (dispCategoryNo < 1) return;
  const std::int32_t page = pageNos[dispCategoryNo];
  if (container) container->reloadContainer(page, dispCategoryNo);
  showKisekaePaging(nextButton, prevButton, pageNoText, page, pageMaxs[dispCategoryNo]);
}

// Compares category 1 of the trial selection with the saved one; without a StatusManager it
// reports no change.
bool KisekaeCafePop::isChangedMainCounter() const {
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  return sm && tempSoubiData[1] != sm->getCafeSelectedId(1);
}

void KisekaeCafePop::play_loop() {
  // Until a category has been chosen there are no cells to read, and after _delete the container
  // is null, so this part is skipped.
  if (container && dispCategoryNo >= 1) {
    container->play_loop();
    // One cell tap a frame; a button raised in the same frame is dropped.
    for (std::int32_t i = 1; i <= container->elementNum; ++i) {
      auto& cell = container->kisekaeElements[i];
      if (!cell || !(cell->buttonFlg & 1)) continue;
      playSE("se_button");
      // The cell is marked first, then its item goes into the trial selection and the preview, and
      // finally its new-item notice is cleared both in the saved state and on the cell.
      container->selectProcess(i);
      const std::int32_t id = cell->dispKisekaeId();
      tempSoubiData[dispCategoryNo] = id;
      applyToPreview(dispCategoryNo, id);
      if (main && main->pro) main->pro->statusManager->setKisekaeCafeNoticed(id);
      cell->resetNotice();
      cell->buttonFlg = 0;
      buttonFlg = 0;
      break;
    }
  }
  // Runs outside the cell handling, so the preview keeps easing in a frame with a tap.
  if (imageAnimHelper && imageAnimHelper->isMove()) imageAnimHelper->play_loop();
}

void KisekaeCafePop::_delete() {
  mainScene = nullptr;
  for (auto& l : dispCategoryElementList) l.clear();
  for (auto& list : pieces) {
    // Each piece gets its own _delete before the list lets go of it; afterwards applyToPreview
    // finds empty lists and does nothing.
    for (auto& piece : list) piece->_delete();
    list.clear();
  }
  if (container) container->_delete();
  container.reset();
  // The ease is ended before cafeImage, the clip it moves, is released below.
  if (imageAnimHelper) imageAnimHelper->remove();
  imageAnimHelper.reset();
  BasePop::_delete();
  for (auto& b : categoryButtons) b.reset();
  cafeImage.reset();
  tab1.reset();
  tab2.reset();
  pageDisp.reset();
  pageNoText.reset();
  decisionButton.reset();
  closeButton.reset();
  nextButton.reset();
  prevButton.reset();
  tabHitArea1.reset();
  tabHitArea2.reset();
}

}  // namespace game
