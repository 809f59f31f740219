#pragma once
// One series banner of the gacha screen's carousel: the picture "gachaBanner" + series id,
// centred on the clip's origin. It takes no taps.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class GachaBanner : public rt::MovieClip {
 public:
  GachaBanner();
  void changeGachaSeries(std::int32_t id);
  void _delete();

  Main* main;
  std::shared_ptr<rt::Bitmap> bmp;
  std::int32_t dispGachaSeriesId = 0;
};

}  // namespace game
