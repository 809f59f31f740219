/*
 * Lays out cells for a stage's won meals in a masked container and puts a scroller on it. The
 * scene's resultMealIsDisp flags are read once, in _start, so later changes to them do not show.
 * After that play_loop only drives the scroller, and _delete takes cells and scroller apart before
 * the container is released.
 */
#include "game/pop/CookingResultDetailPop.h"

#include "game/CookingScene.h"
#include "game/Main.h"
#include "game/clips/select/ResultMealElement.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

CookingResultDetailPop::CookingResultDetailPop() {
  setupFrames(9, 14);
  closeButton = find<rt::MovieClip>("mc_dialog.closeButton");
  listContainer = find<rt::Sprite>("mc_dialog.listContainer");
  listMask = find<rt::DisplayObject>("mc_dialog.listMask");
  if (closeButton) {
    if (main && main->myClickManager)
      main->myClickManager->addEventListenerDown(closeButton,
                                                 [this](rt::MouseEvent&) { buttonFlg |= 1; });
    registerButtons({closeButton});
  }
}

// Defined here because the header only forward-declares MyScroll, and unique_ptr needs the full
// type to destroy it.
CookingResultDetailPop::~CookingResultDetailPop() = default;

std::shared_ptr<CookingResultDetailPop> CookingResultDetailPop::create() {
  return rt::Library::instance().create<CookingResultDetailPop>("CookingResultDetailPop");
}

void CookingResultDetailPop::_start(CookingScene* scene, std::int32_t stage) {
  openCommon();
  if (!scene || !listContainer) return;
  for (std::int32_t i = 1; i <= CookingScene::MEAL_PER_STAGE_MAX; ++i) {
    if (!scene->resultMealIsDisp[i]) continue;
    auto cell = ResultMealElement::create();
    cell->_start(CookingScene::MEAL_PER_STAGE_MAX * (stage - 1) + i, stage);
    // The cell count before the push is the grid index, so skipped meals leave no gap: the fourth
    // cell has n = 3, column 1, row 1, and lands at x 308, y 356.
    const auto n = static_cast<double>(cells.size());
    const double column = static_cast<std::int32_t>(n) % 2;
    const double row = static_cast<std::int32_t>(n) / 2;
    cell->setX(CELL_X + CELL_W * column);
    cell->setY(CELL_Y + CELL_H * row);
    listContainer->addChild(cell);
    cells.push_back(cell);
  }
  if (listMask) listContainer->setMask(listMask);
  // Built after the loop so that checkMySize runs on the filled container.
  scroll = std::make_unique<MyScroll>(listContainer);
  scroll->checkMySize();
  scroll->_start();
  scroll->play_loop();
  scroll->movementReset();
}

void CookingResultDetailPop::play_loop() {
  if (scroll) scroll->play_loop();
}

void CookingResultDetailPop::_delete() {
  for (auto& c : cells) {
    if (!c) continue;
    c->_delete();
    if (listContainer) listContainer->removeChild(c.get());
  }
  cells.clear();
  if (scroll) scroll->_remove();
  scroll.reset();
  closeButton.reset();
  listContainer.reset();
  listMask.reset();
  BasePop::_delete();
}

}  // namespace game
