/*
 * Adds three empty bitmaps, sky lowest and stars on top, since children draw in the order they are
 * added. changeBmp later fills them from the shared cache by level. Once _delete has reset them,
 * changeBmp returns at its first test.
 */
#include "game/clips/game/MiniGameBackGround.h"

#include <string>

#include "game/Main.h"
#include "game/lib/BitmapDataMaster.h"

namespace game {

MiniGameBackGround::MiniGameBackGround() {
  removeChildren();
  graphics().clear();
  bgBmp = addChild(rt::make<rt::Bitmap>());
  townBmp = addChild(rt::make<rt::Bitmap>());
  starBmp = addChild(rt::make<rt::Bitmap>());
}

void MiniGameBackGround::changeBmp(std::int32_t level, bool isResultBg) {
  if (level == 0 || !bgBmp) return;
  auto* main = Main::getInstance();
  if (!main || !main->bitmapDataMaster) return;
  auto& cache = *main->bitmapDataMaster;
  const auto n = std::to_string(level);
  bgBmp->setBitmapData(cache.getGameBmp("minigameBg" + n));
  // The width is set only with a picture in place, as an empty bitmap has no size to scale.
  if (bgBmp->bitmapData()) bgBmp->setWidth(640);
  bgBmp->setX(0);
  bgBmp->setY(-150);
  if (isResultBg) return;
  townBmp->setBitmapData(cache.getGameBmp("minigameTown" + n));
  townBmp->setX(0);
  townBmp->setY(560);
  // Levels 3 and 4 share one star picture, whose name carries no number.
  if (level == 3 || level == 4) {
    starBmp->setBitmapData(cache.getGameBmp("minigameStar"));
    starBmp->setX(0);
    starBmp->setY(46);
  }
}

void MiniGameBackGround::_delete() {
  // The pictures belong to the cache.
  for (auto* bmp : {&bgBmp, &townBmp, &starBmp}) {
    if (!*bmp) continue;
    (*bmp)->setBitmapData(nullptr);
    if ((*bmp)->parent()) (*bmp)->parent()->removeChild(bmp->get());
    bmp->reset();
  }
  removeChildren();
}

}  // namespace game
