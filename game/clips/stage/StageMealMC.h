#pragma once
// One meal won at a Stop: it waits its delay hidden, then jumps in a half-sine arc 200 px high
// from the facility onto its spot of the pile, where it stays for the rest of the visit.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class StageMealMC : public rt::MovieClip {
 public:
  static constexpr std::int32_t FRAME_MAX = 30;
  static constexpr double JUMP_HEIGHT = 200;

  StageMealMC();

  void changeBmpStdBottom(std::int32_t mealNo);
  void setMoveProcess(double startXTemp, double endXTemp, double startYTemp, double endYTemp);
  void setAnimDelayMax(std::int32_t frames) { delayMax = frames; }
  void play_loop();
  void _delete();

  bool isMove = false;
  std::int32_t animStep = 0;
  std::int32_t delayCnt = 0;
  std::int32_t delayMax = 0;
  std::int32_t frameMax = FRAME_MAX;
  std::int32_t frameCnt = 0;
  double startX = 0, endX = 0, startY = 0, endY = 0;
  double stepX = 0, stepY = 0;
  double phase = 0;
  std::shared_ptr<rt::Bitmap> bmp;
};

}  // namespace game
