/*
 * Shows one series at a time: its cached picture and, if the host asks for it, the main character
 * in the series' pick-up outfit. The host calls play_loop to collect the character's taps into
 * buttonFlg, then tapAction to start the talk that belongs to dispGachaSeriesId, the series set
 * last.
 */
#include "game/clips/gacha/GachaPage.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/CharacterBase.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"

namespace game {

GachaPage::GachaPage() : main(Main::getInstance()) {
  character = find<CharacterBase>("character");
  if (character) {
    character->_start(ConstantTag::CHAR_TYPE_FUWAN, true);
    character->setSize(CHARACTER_SCALE);
    character->startFuwanIdleAnim();
  }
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
  if (!character) return;
  if (isUseFuwan) {
    const KisekaeDataMaster* master =
        main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
    // A series without a head or body item leaves that layer empty (-1 shows nothing).
    character->setVisible(true);
    character->changeHead(master ? master->searchPickUpHeadID(id) : -1);
    character->changeBody(master ? master->searchPickUpBodyID(id) : -1);
  } else {
    character->setVisible(false);
  }
  // A page that slides in or is reloaded never carries the last series' talk along.
  character->resetTalk();
  character->setDirection(ConstantTag::CHARACTER_DIRECTION_LEFT);
}

void GachaPage::setcharacterTouchEvent() {
  if (character) character->setTouchEvent();
}

// Moves the character's tap bit into the page's own flag and clears the character's whole flag
// word, so one tap is passed on once. The page's bit stays set until the host clears it.
void GachaPage::play_loop() {
  if (!character) return;
  character->play_loop();
  if (character->buttonFlg & 1) buttonFlg |= 1;
  character->buttonFlg = 0;
}

void GachaPage::tapAction() {
  // A tap while the character talks is dropped; the talk runs to its end.
  if (!character || !character->isFuwanIdle()) return;
  const KisekaeDataMaster* master =
      main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
  // The line follows the series on show; without the master data the id is -1.
  const std::int32_t talkId = master ? master->searchTalkId(dispGachaSeriesId) : -1;
  character->startFuwanTalk(ConstantTag::TALK_USE_TYPE_GACHA_POP, talkId);
}

void GachaPage::_delete() {
  if (character) character->_delete();
  // The series picture is the cache's, so it is detached here, not disposed.
  if (bmp) bmp->setBitmapData(nullptr);
  character.reset();
  gachaImage.reset();
  main = nullptr;
}

}  // namespace game
