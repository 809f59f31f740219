#pragma once
// A bitmap-frame sprite: one smoothed bitmap showing one picture at a time from a frame list
// (slot 0 empty, frames 1 to n), with an auto-advance over a span of frames and an eye-blink
// cycle, both stepped by the owner's frame loop. The pictures belong to the bitmap cache.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace rt {
class BitmapData;
}

namespace game {

class Main;

class MySprite : public rt::Sprite {
 public:
  using FrameList = std::vector<std::shared_ptr<rt::BitmapData>>;

  MySprite(Main* main, FrameList bitmapdataArr);

  // Shows frame no (0: nothing) with the picture's top-left corner at the origin.
  void display(std::int32_t no);
  // The same with the picture centred on the origin.
  void displayCenter(std::int32_t no);
  // Advances every nextAutoCntTemp calls over the span from the current frame to current + span
  // (or current + span to current for a span of 0 or less); ends blinking.
  void setAutoAnim(std::int32_t nextAutoCntTemp, std::int32_t autoMaxFrameSpan);
  void nextAuto();
  // Starts blinking at step tenmpCnt; turns the auto-advance off.
  void setAutoBlink(std::int32_t tenmpCnt);
  void blinkLoop();
  // Drops the frame list (the pictures stay the cache's) and the bitmap child.
  void _delete();

  std::int32_t totalFrames = 0;
  std::int32_t currentFrame = 0;
  // The auto-advance interval in calls; 0 means off.
  std::int32_t nextAutoCnt = 0;
  std::int32_t autoMinFrame = 0;
  std::int32_t autoMaxFrame = 0;
  bool isBlink = false;
  // Held and not used.
  Main* main;

 private:
  void show(std::int32_t no, bool centre);

  FrameList bitmapdataArr;
  std::int32_t nextAutoCntNow = 0;
  std::int32_t blinkCntNow = 0;
  std::shared_ptr<rt::Bitmap> bitmap;
};

}  // namespace game
