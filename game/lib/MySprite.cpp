/*
 * Shows one picture of a frame list through a single bitmap child and steps two animations over
 * it. Everything drawn goes through `show`, which also records the current frame; the span
 * animation reads that record, while the blink cycle counts its own steps.
 */
#include "game/lib/MySprite.h"

#include "runtime/render/BitmapData.h"

namespace game {

MySprite::MySprite(Main* mainTemp, FrameList bitmapdataArrTemp)
    : main(mainTemp), bitmapdataArr(std::move(bitmapdataArrTemp)) {
  // Slot 0 is not a frame: four slots give 3, and an empty list gives 0 instead of -1.
  totalFrames = static_cast<std::int32_t>(bitmapdataArr.size()) - 1;
  if (totalFrames < 0) totalFrames = 0;
  bitmap = rt::make<rt::Bitmap>(nullptr, true);
  addChild(bitmap);
}

void MySprite::show(std::int32_t no, bool centre) {
  currentFrame = no;
  if (!bitmap) return;
  std::shared_ptr<rt::BitmapData> data;
  // The sign is tested before the cast, which would turn a negative number into a huge index.
  if (no > 0 && static_cast<std::size_t>(no) < bitmapdataArr.size()) data = bitmapdataArr[no];
  bitmap->setBitmapData(data);
  if (centre && data) {
    bitmap->setX(-data->width() / 2.0);
    bitmap->setY(-data->height() / 2.0);
  } else {
    bitmap->setX(0);
    bitmap->setY(0);
  }
}

void MySprite::display(std::int32_t no) { show(no, false); }

void MySprite::displayCenter(std::int32_t no) { show(no, true); }

void MySprite::setAutoAnim(std::int32_t nextAutoCntTemp, std::int32_t autoMaxFrameSpan) {
  nextAutoCntNow = 0;
  nextAutoCnt = nextAutoCntTemp;
  isBlink = false;
  // From frame 5, a span of 3 runs over 5 to 8 and a span of -3 over 2 to 5.
  if (autoMaxFrameSpan > 0) {
    autoMinFrame = currentFrame;
    autoMaxFrame = currentFrame + autoMaxFrameSpan;
  } else {
    autoMinFrame = currentFrame + autoMaxFrameSpan;
    autoMaxFrame = currentFrame;
  }
}

void MySprite::nextAuto() {
  ++nextAutoCntNow;
  if (nextAutoCntNow < nextAutoCnt) return;
  nextAutoCntNow = 0;
  std::int32_t next = currentFrame + 1;
  if (next > autoMaxFrame) next = autoMinFrame;
  display(next);
}

void MySprite::setAutoBlink(std::int32_t tenmpCnt) {
  blinkCntNow = tenmpCnt;
  isBlink = true;
  nextAutoCnt = 0;
}

void MySprite::blinkLoop() {
  ++blinkCntNow;
  // The count runs from 1 to 63 and then starts over.
  if (blinkCntNow >= 64) blinkCntNow = 1;
  // 56 steps open, 2 half, 3 closed, 2 half.
  std::int32_t frame = 1;
  if (blinkCntNow >= 57 && blinkCntNow <= 58) {
    frame = 2;
  } else if (blinkCntNow >= 59 && blinkCntNow <= 61) {
    frame = 3;
  } else if (blinkCntNow >= 62 && blinkCntNow <= 63) {
    frame = 2;
  }
  // A shorter list repeats its last frame.
  if (frame > totalFrames) frame = totalFrames;
  display(frame);
}

void MySprite::_delete() {
  main = nullptr;
  for (auto& slot : bitmapdataArr) slot.reset();
  bitmapdataArr.clear();
  if (bitmap) {
    bitmap->setBitmapData(nullptr);
    if (bitmap->parent() == this) removeChild(bitmap);
    bitmap.reset();
  }
  removeChildren();
}

}  // namespace game
