#pragma once
// One cell of the cooking lane: a meal (picture, or silhouette and NEW mark while locked) or a
// coin, over a plain frame or the frame that marks the ordered meal. Cells are built once and
// reused, so changing the content only switches shared pictures and visibility.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class Main;
class MySprite;

class LaneFrame : public rt::MovieClip {
 public:
  LaneFrame();

  // Content 0 shows a coin, 1..108 that meal; then the NEW mark and the frame are redrawn.
  void changeFrame(std::int32_t dispIdTemp, std::int32_t targetMealId);
  void updateNewMark();
  void updateFrameColor(std::int32_t targetMealId);
  void resetFrameColor();
  void _delete();

  std::int32_t dispId = 0;
  // Which frame picture shows: 0 none, 1 plain, 2 the ordered meal.
  std::int32_t frameColor = 0;

  std::shared_ptr<rt::MovieClip> element;
  std::shared_ptr<rt::DisplayObject> newMark;
  // The meal's name under its picture; hidden on a coin.
  std::shared_ptr<rt::TextField> mealLabel;
  std::shared_ptr<MySprite> mealSprite;
  std::shared_ptr<MySprite> shadowSprite;
  std::shared_ptr<rt::Bitmap> coinBmp;
  std::shared_ptr<rt::Bitmap> frameBmp;

 private:
  void showFrame(std::int32_t color);
  Main* main;
};

}  // namespace game
