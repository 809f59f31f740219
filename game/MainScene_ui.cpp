// The button consumer: once a frame it takes the latched id, clears the latch and carries out
// the id's action. Ids whose dialogs are not part of the game yet are consumed without effect.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/system/Ad/AdManager.h"
#include "runtime/app/NavigateToURL.h"
#include "runtime/net/URLRequest.h"

namespace game {

void MainScene::uiLoop() {
  const std::int32_t id = buttonFlg;
  buttonFlg = 0;
  switch (id) {
    case BUTTON_MENU:
      showMenuPop();
      break;
    case BUTTON_COOKING:
      saveAndGo("SelectScene");
      return;
    case BUTTON_BANNER_JISHA:
      if (main && main->soundMaster) main->soundMaster->playSE("se_button");
      if (main && main->adManager) main->adManager->showJishaWall();
      break;
    case BUTTON_BANNER_X:
      if (main && main->soundMaster) main->soundMaster->playSE("se_button");
      if (main) rt::navigateToURL(rt::URLRequest(main->officialPageUrl));
      break;
    case BUTTON_LIST:
      showListPop();
      break;
    case BUTTON_MIINI_GAME:
      showMiniGameStartPop();
      break;
    case BUTTON_LIST_TAP_FACILITY:
      showListPop(1);
      break;
    case BUTTON_GACHA:
    case BUTTON_BANNER_GAHCA:
      showGachaSelectPop();
      break;
    case BUTTON_KUJI:
      showKujiPop();
      break;
    case BUTTON_KISEKAE_MODE_SELECT:
      showKisekaeModeSelectPop();
      break;
    case BUTTON_PULL:
      slidePhotoUI();
      break;
    // Photo mode and the hidden interface (MainScene_photo.cpp).
    case BUTTON_CAMERA:
      showCameraPop();
      break;
    case BUTTON_UI_OFF:
      showUiHiddenPop();
      break;
    case BUTTON_TEST_PRM:
      openTestParmPop();
      break;
    // Bonuses and get-chances (MainScene_bonus.cpp).
    case BUTTON_HOUCHI_BONUS:
      onHouchiBonusButtonLatched();
      break;
    case BUTTON_CHALLENGE:
      // The day-change notice in place of the list after a server midnight since the login.
      showChallengePop();
      break;
    case BUTTON_JEWEL_PLUS:
    case BUTTON_SHOP:
      showShopPop();
      break;
    default:
      break;
  }
}

void MainScene::slidePhotoUI() {
  auto pull = part(headerUI, "photoUI.pullButton");
  auto camera = part(headerUI, "photoUI.cameraButton");
  auto uiOff = part(headerUI, "photoUI.uiOffButton");
  if (!pull || !camera || !uiOff) return;
  // A second tap while the two buttons still slide is ignored.
  if (camera->isPlaying() || uiOff->isPlaying()) return;
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  const bool closed = pull->currentFrame() == 1;
  pull->gotoAndStop(closed ? 2 : 1);
  camera->gotoAndPlay(closed ? "open" : "close");
  uiOff->gotoAndPlay(closed ? "open" : "close");
}

}  // namespace game
