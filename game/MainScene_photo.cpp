// Photo mode, the photo's share dialog and the hidden interface: the camera and UI-off
// buttons' openers and the three popup-table rows.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/CameraPop.h"
#include "game/pop/CameraSharePop.h"
#include "game/pop/UiHiddenPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/SysUtil.h"
#include "runtime/display/Geom.h"
#include "runtime/render/BitmapData.h"

namespace game {

void MainScene::showCameraPop() {
  openPop(
      SLOT_CAMERA, [] { return CameraPop::create(); },
      [](BasePop& pop) { static_cast<CameraPop&>(pop)._start(); });
}

void MainScene::showUiHiddenPop() {
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  // The result tells a fresh opening from a refused one. The sound above plays in both cases.
  const bool opened = openPop(
      SLOT_UI_HIDDEN, [] { return UiHiddenPop::create(); },
      [](BasePop& pop) { static_cast<UiHiddenPop&>(pop)._start(); });
  // Hiding is tied to a newly opened dialog, because the answer of that dialog, onUiHiddenPop, is
  // what brings the interface and the banner back.
  if (!opened) return;
  stopFloorScroll();
  setInterfaceVisible(false);
  if (main && main->adManager) main->adManager->closeFooter();
}

void MainScene::setInterfaceVisible(bool on) {
  // The casts give the four members one pointer type, which the braced list needs. A part that
  // does not exist is null and is skipped.
  for (rt::DisplayObject* part : {static_cast<rt::DisplayObject*>(headerTop.get()),
                                  static_cast<rt::DisplayObject*>(headerUI.get()),
                                  static_cast<rt::DisplayObject*>(footerMC.get()),
                                  static_cast<rt::DisplayObject*>(footerBase.get())})
    if (part) part->setVisible(on);
}

std::shared_ptr<rt::BitmapData> MainScene::drawPhoto(const rt::DisplayObject& view) {
  // The picture is opaque and starts white, so places where the view draws nothing come out white.
  auto picture = std::make_shared<rt::BitmapData>(PHOTO_WIDTH, PHOTO_HEIGHT, false, 0xFFFFFFFF);
  rt::Matrix shift;
  // Moves the view up so that the photo area starts at the picture's top edge. If PHOTO_TOP were
  // 100, a point at y 130 would land at 30, and one at y 90 would fall outside the clip.
  shift.translate(0, -PHOTO_TOP);
  picture->draw(view, shift, rt::ColorTransform{}, rt::Rectangle(0, 0, PHOTO_WIDTH, PHOTO_HEIGHT),
                true);
  return picture;
}

void MainScene::takePicture(CameraPop& camera) {
  if (main && main->soundMaster) main->soundMaster->playSE("se_camera");
  camera.beforeShutterProcess();
  // The drawing has to stay between the two shutter calls, as they set the camera dialog up for
  // the picture and end that state.
  auto picture = drawPhoto(camera);
  camera.afterShutterProcess();
  // With a share dialog still up, this picture goes nowhere.
  const bool opened = openPop(
      SLOT_CAMERA_SHARE, [] { return CameraSharePop::create(); },
      [picture](BasePop& pop) { static_cast<CameraSharePop&>(pop)._start(picture); });
  // Once opened, the share dialog has received the picture. When it was refused nobody else uses
  // the bitmap, so it is released here.
  if (!opened) picture->dispose();
  // Counted at most once a day by the state.
  if (sm) sm->addChallenge("camera");
}

bool MainScene::onCameraPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) {
    pop.closeCommon();
    // Pictures taken in this dialog report to the camera challenge, so the button's notice is
    // checked again on leaving.
    checkChallengeButtonNotice();
  } else if (bits & 2) {
    if (auto* camera = dynamic_cast<CameraPop*>(&pop)) takePicture(*camera);
  }
  return false;
}

bool MainScene::onCameraSharePop(BasePop& pop, std::int32_t bits) {
  auto* share = dynamic_cast<CameraSharePop*>(&pop);
  if (bits & 1) {
    pop.closeCommon();
  } else if ((bits & 2) && share) {
    // The dialog stays open behind the share sheet.
    SysUtil::showSavedPicture(*share,
                              SysUtil::openShare(share->shareTextValue(), share->shareBitmapData));
  }
  return false;
}

bool MainScene::onUiHiddenPop(BasePop& pop, std::int32_t bits) {
  if (!(bits & 1)) return false;
  pop.closeCommon();
  // Undoes what showUiHiddenPop hid.
  setInterfaceVisible(true);
  // Only where banners are allowed (the ad manager's rule).
  if (main && main->adManager) main->adManager->showFooter();
  return false;
}

}  // namespace game
