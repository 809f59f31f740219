#include "game/pop/CameraSharePop.h"

#include "game/Main.h"
#include "game/pop/SharePop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"

namespace game {

CameraSharePop::CameraSharePop() {
  setupFrames(7, 12);
  closeButton = bitButton("closeButton", 1);
  shareButton = bitButton("shareButton", 2);
  registerButtons({closeButton, shareButton});
  shareText = find<rt::TextField>("mc_dialog.shareText");
  if (shareText) shareText->setMouseEnabled(false);
  photoFrame = find<rt::DisplayObjectContainer>("mc_dialog.photoFrame");
  photo = photoFrame ? photoFrame->find<rt::Bitmap>("photo") : nullptr;
}

std::shared_ptr<CameraSharePop> CameraSharePop::create() {
  return rt::Library::instance().create<CameraSharePop>("CameraSharePop");
}

void CameraSharePop::_start(std::shared_ptr<rt::BitmapData> picture) {
  openCommon();
  shareBitmapData = std::move(picture);
  if (photo && shareBitmapData) {
    photo->setBitmapData(shareBitmapData);
    photo->setSmoothing(true);
    photo->setX(-shareBitmapData->width() / 2.0);
    photo->setY(-shareBitmapData->height() / 2.0);
  }
  const std::string message = "みんなで記念撮影したよ！";
  sharedText_ = main ? SharePop::shareMessage(
                           main->appName, SharePop::appLink(main->domain, main->scheme), message)
                     : message;
  if (shareText) shareText->setText(sharedText_);
}

void CameraSharePop::_delete() {
  if (photo) photo->setBitmapData(nullptr);
  if (shareBitmapData) shareBitmapData->dispose();
  shareBitmapData.reset();
  photo.reset();
  if (shareText) shareText->setText("");
  sharedText_.clear();
  BasePop::_delete();
}

}  // namespace game
