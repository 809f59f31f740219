#include "game/clips/gacha/GachaPage.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/system/MyClickManager.h"
#include "runtime/events/MouseEvent.h"

namespace game {

GachaPage::GachaPage() : main(Main::getInstance()) {
  character = find<rt::MovieClip>("character");
  gachaImage = find<rt::DisplayObjectContainer>("gachaImage");
  bmp = rt::make<rt::Bitmap>(nullptr, true);
  if (gachaImage) {
    gachaImage->removeChildren();
    gachaImage->addChild(bmp);
    gachaImage->setMouseEnabled(false);
    gachaImage->setMouseChildren(false);
  }
}

void GachaPage::changeGachaSeries(std::int32_t id, bool isUseFuwan) {
  dispGachaSeriesId = id;
  if (main && main->bitmapDataMaster)
    bmp->setBitmapData(
        main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_GACHA_SERIES + std::to_string(id)));
  const KisekaeDataMaster* master =
      main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
  pickUpHeadId = master ? master->searchPickUpHeadID(id) : -1;
  pickUpBodyId = master ? master->searchPickUpBodyID(id) : -1;
  if (character) character->setVisible(isUseFuwan);
}

void GachaPage::setcharacterTouchEvent() {
  if (!character || !main || !main->myClickManager) return;
  main->myClickManager->addEventListener(character, [this](rt::MouseEvent&) { buttonFlg |= 1; });
}

void GachaPage::play_loop() {}

void GachaPage::tapAction() {
  const KisekaeDataMaster* master =
      main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
  lastTalkId = master ? master->searchTalkId(dispGachaSeriesId) : -1;
}

void GachaPage::_delete() {
  if (main && main->myClickManager && character)
    main->myClickManager->removeEventListener(character);
  if (bmp) bmp->setBitmapData(nullptr);
  character.reset();
  gachaImage.reset();
  main = nullptr;
}

}  // namespace game
