#pragma once
// One page of the gacha screen (and of the tutorial draw): the series picture "gachaSeries" +
// series id in `gachaImage`, beside the main character `character`. Bit 1 of buttonFlg: the
// character was tapped; the host reads and clears it.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class GachaPage : public rt::MovieClip {
 public:
  GachaPage();
  void changeGachaSeries(std::int32_t id, bool isUseFuwan);
  void setcharacterTouchEvent();
  void play_loop();
  void tapAction();
  void _delete();

  Main* main;
  std::shared_ptr<rt::MovieClip> character;
  std::shared_ptr<rt::DisplayObjectContainer> gachaImage;
  std::shared_ptr<rt::Bitmap> bmp;
  std::int32_t dispGachaSeriesId = 0;
  std::int32_t buttonFlg = 0;
  // The pick-up skins the character wears for the shown series (-1: none) and the talk line a
  // tap asks for; the floor's character actor shows and speaks them.
  std::int32_t pickUpHeadId = -1;
  std::int32_t pickUpBodyId = -1;
  std::int32_t lastTalkId = 0;
};

}  // namespace game
