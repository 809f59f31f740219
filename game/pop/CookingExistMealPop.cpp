#include "game/pop/CookingExistMealPop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/select/ExistMealElement.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

CookingExistMealPop::CookingExistMealPop() {
  setupFrames(9, 14);
  closeButton = find<rt::MovieClip>("mc_dialog.closeButton");
  rightButton = find<rt::MovieClip>("mc_dialog.rightButton");
  leftButton = find<rt::MovieClip>("mc_dialog.leftButton");
  titleText = find<rt::TextField>("mc_dialog.titleText");
  listContainer = find<rt::Sprite>("mc_dialog.listContainer");
  listMask = find<rt::DisplayObject>("mc_dialog.listMask");
  if (rightButton) rightButton->setVisible(false);
  if (leftButton) leftButton->setVisible(false);
  const std::pair<std::shared_ptr<rt::MovieClip>, std::int32_t> bits[] = {
      {closeButton, 1}, {rightButton, 2}, {leftButton, 4}};
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> list;
  for (const auto& [button, bit] : bits) {
    if (!button) continue;
    list.push_back(button);
    if (main && main->myClickManager)
      main->myClickManager->addEventListener(
          button, [this, bit = bit](rt::MouseEvent&) { buttonFlg |= bit; });
  }
  registerButtons(list);
  if (listContainer) {
    for (int i = 1; i <= 6; ++i) {
      auto cell = ExistMealElement::create();
      const int column = (i - 1) % 2, row = (i - 1) / 2;
      cell->setX(20 + 250 * column);
      cell->setY(15 + 245 * row);
      listContainer->addChild(cell);
      cells[i] = cell;
    }
    if (listMask) listContainer->setMask(listMask);
    scroll = std::make_unique<MyScroll>(listContainer);
    scroll->checkMySize();
    scroll->_start();
    scroll->play_loop();
    containerDefY = listContainer->y();
  }
  if (main && main->pro && main->pro->statusManager)
    pageMax = main->pro->statusManager->stageSearchMaxId();
}

CookingExistMealPop::~CookingExistMealPop() = default;

std::shared_ptr<CookingExistMealPop> CookingExistMealPop::create() {
  return rt::Library::instance().create<CookingExistMealPop>("CookingExistMealPop");
}

void CookingExistMealPop::_start(std::int32_t facility) {
  if (facility == 0) return;
  page = facility;
  reloadContents();
  openCommon();
}

void CookingExistMealPop::reloadContents() {
  for (int i = 1; i <= 6; ++i)
    if (cells[i]) cells[i]->_start(6 * (page - 1) + i);
  if (titleText && main && main->dataTables && main->dataTables->facilityMaster) {
    auto data = main->dataTables->facilityMaster->getData(page);
    titleText->setText((data ? data->name() : std::string()) + " メニュー");
  }
  if (rightButton) rightButton->setVisible(page < pageMax);
  if (leftButton) leftButton->setVisible(page > 1);
  if (listContainer) listContainer->setY(containerDefY);
  if (scroll) scroll->movementReset();
}

void CookingExistMealPop::nextLPage() {
  playSE("se_button");
  if (page < pageMax) ++page;
  reloadContents();
}

void CookingExistMealPop::prevPage() {
  playSE("se_button");
  if (page > 1) --page;
  reloadContents();
}

void CookingExistMealPop::actOn(std::int32_t bits) {
  if (bits & 1)
    closeCommon();
  else if (bits & 2)
    nextLPage();
  else if (bits & 4)
    prevPage();
}

void CookingExistMealPop::play_loop() {
  if (scroll) scroll->play_loop();
}

void CookingExistMealPop::_delete() {
  for (auto& c : cells) {
    if (c) c->_delete();
    c.reset();
  }
  if (scroll) scroll->_remove();
  scroll.reset();
  closeButton.reset();
  rightButton.reset();
  leftButton.reset();
  titleText.reset();
  listContainer.reset();
  listMask.reset();
  BasePop::_delete();
}

}  // namespace game
