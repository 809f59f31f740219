#pragma once
// The photo just taken (library symbol "CameraSharePop"), with the ready-made message and a
// share button. Bits: 1 close, 2 share; the owner hands the message and the picture to the
// share sheet and keeps the dialog open, so the player may share again.
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace rt {
class Bitmap;
class BitmapData;
class TextField;
}  // namespace rt

namespace game {

class CameraSharePop : public BasePop {
 public:
  CameraSharePop();
  static std::shared_ptr<CameraSharePop> create();

  // Opens with the picture, which the dialog owns from here on.
  void _start(std::shared_ptr<rt::BitmapData> picture);
  void play_loop() {}
  // Releases the picture.
  void _delete() override;

  // The text shown, with line feeds (the field keeps its line breaks as carriage returns).
  const std::string& shareTextValue() const { return sharedText_; }

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> shareButton;
  std::shared_ptr<rt::TextField> shareText;
  std::shared_ptr<rt::DisplayObjectContainer> photoFrame;
  std::shared_ptr<rt::Bitmap> photo;
  std::shared_ptr<rt::BitmapData> shareBitmapData;

 private:
  std::string sharedText_;
};

}  // namespace game
