#pragma once
// One page of the gacha screen (and of the tutorial draw): the series picture "gachaSeries" +
// series id in `gachaImage`, beside the main character `character`, dressed in the series'
// pick-up head and body and speaking the series' line when tapped. Bit 1 of buttonFlg: the
// character was tapped; the host reads and clears it and asks for tapAction.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;
class CharacterBase;

class GachaPage : public rt::MovieClip {
 public:
  // The main character's size on a page.
  static constexpr double CHARACTER_SCALE = 0.72;

  GachaPage();
  void changeGachaSeries(std::int32_t id, bool isUseFuwan);
  void setcharacterTouchEvent();
  void play_loop();
  void tapAction();
  void _delete();

  Main* main;
  std::shared_ptr<CharacterBase> character;
  std::shared_ptr<rt::DisplayObjectContainer> gachaImage;
  std::shared_ptr<rt::Bitmap> bmp;
  std::int32_t dispGachaSeriesId = 0;
  std::int32_t buttonFlg = 0;
};

}  // namespace game
