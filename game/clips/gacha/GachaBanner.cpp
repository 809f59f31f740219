/*
 * Shows one cached series picture at a time and recentres it on each change of series; teardown
 * detaches the picture before letting the bitmap go.
 */
#include "game/clips/gacha/GachaBanner.h"

#include "game/Main.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"

namespace game {

GachaBanner::GachaBanner() : main(Main::getInstance()) {
  removeChildren();
  bmp = addChild(rt::make<rt::Bitmap>(nullptr, true));
  setMouseEnabled(false);
  setMouseChildren(false);
}

void GachaBanner::changeGachaSeries(std::int32_t id) {
  dispGachaSeriesId = id;
  bmp->setBitmapData(
      main && main->bitmapDataMaster
          ? main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_GACHA_BANNER + std::to_string(id))
          : nullptr);
  // Read after the picture is set, as the size is the new banner's: 300 wide gives x -150.
  bmp->setX(-bmp->width() / 2);
  bmp->setY(-bmp->height() / 2);
}

void GachaBanner::_delete() {
  if (bmp) bmp->setBitmapData(nullptr);
  bmp.reset();
  removeChildren();
  main = nullptr;
}

}  // namespace game
