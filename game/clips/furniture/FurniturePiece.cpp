#include "game/clips/furniture/FurniturePiece.h"

#include "game/Main.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "runtime/render/BitmapData.h"

namespace game {

FurniturePiece::FurniturePiece() : main(Main::getInstance()) {
  // The editor's stand-in drawing goes; the picture comes with the first changeBmp.
  removeChildren();
  graphics().clear();
  setMouseChildren(false);
}

std::string FurniturePiece::pictureName(std::int32_t interiorNo) {
  return ConstantTag::BMP_INTERIOR + corvalt::Str::zeroPadding(interiorNo, 3);
}

void FurniturePiece::_delete() { main = nullptr; }

void SharedFurniturePiece::changeBmp(std::int32_t interiorNo) {
  setVisible(true);
  _dispId = interiorNo;
  if (!itemBmp) {
    itemBmp = rt::make<rt::Bitmap>(nullptr, true);
  }
  itemBmp->setBitmapData(main && main->bitmapDataMaster
                             ? main->bitmapDataMaster->getGameBmp(pictureName(interiorNo))
                             : nullptr);
  addChild(itemBmp);
}

void SharedFurniturePiece::_delete() {
  // The picture belongs to the cache: detach it so the tree's disposer leaves it alone.
  if (itemBmp) {
    itemBmp->setBitmapData(nullptr);
    itemBmp.reset();
  }
  FurniturePiece::_delete();
}

void TiledFurniturePiece::changeBmp(std::int32_t interiorNo) {
  setVisible(true);
  _dispId = interiorNo;
  if (!bmp) bmp = rt::make<rt::Bitmap>(nullptr, true);
  if (auto old = bmp->bitmapData()) {
    old->dispose();
    bmp->setBitmapData(nullptr);
  }
  if (main && main->bitmapDataMaster) bmp->setBitmapData(build(pictureName(interiorNo)));
  addChild(bmp);
}

void TiledFurniturePiece::_delete() {
  // The composition stays in the piece for the owner's disposer to free.
  bmp.reset();
  FurniturePiece::_delete();
}

std::shared_ptr<rt::BitmapData> WallPanelMC::build(const std::string& tile) {
  return main->bitmapDataMaster->getWallBitmapData(tile);
}

std::shared_ptr<rt::BitmapData> FloorPanelMC::build(const std::string& tile) {
  return main->bitmapDataMaster->getCafeFloorBitmapData(tile);
}

}  // namespace game
