/*
 * Plays a speech bubble that shows a combo level or a maximum mark. open sets the content and
 * starts the opening, close starts the closing, and scripts on the timeline's frames handle
 * visibility and run callback.
 */
#include "game/clips/stage/StageCombpFukidashiMC.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "runtime/render/BitmapData.h"

namespace game {

StageCombpFukidashiMC::StageCombpFukidashiMC() {
  mc = find<rt::MovieClip>("mc");
  back = find<rt::MovieClip>("mc.back");
  comboLevelMC = find<rt::MovieClip>("mc.comboLevelMC");
  if (comboLevelMC) {
    comboLevelMC->removeChildren();
    levelBmp = comboLevelMC->addChild(rt::make<rt::Bitmap>());
  }
  addFrameScript(1, [this] {
    stop();
    setVisible(false);
  });
  addFrameScript(2, [this] { setVisible(true); });
  addFrameScript(6, [this] {
    stop();
    // The callback is moved out and cleared before it runs, so it fires once and may itself set a
    // new callback without losing it.
    auto fn = std::move(callback);
    callback = nullptr;
    if (fn) fn();
  });
  corvalt::McUtil::disableTap(this);
  stop();
  setVisible(false);
}

void StageCombpFukidashiMC::open(std::int32_t lv, bool isMax) {
  level = lv;
  setVisible(true);
  if (back) back->gotoAndStop(isMax ? 2 : 1);
  if (comboLevelMC) comboLevelMC->setVisible(!isMax);
  // At the maximum the number holder is hidden, so no picture is loaded.
  if (!isMax && levelBmp) {
    auto* main = Main::getInstance();
    auto picture =
        main && main->bitmapDataMaster
            ? main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_NUMBER_BLUE + std::to_string(lv))
            : nullptr;
    // A missing picture is set as well, which clears the number left from the previous level.
    levelBmp->setBitmapData(picture);
    if (picture) {
      levelBmp->setX(-picture->width() / 2.0);
      levelBmp->setY(-picture->height() / 2.0);
    }
  }
  // Playback starts last, once the content is in place.
  gotoAndPlay("open");
}

void StageCombpFukidashiMC::close() {
  // callback does not run here but when playback reaches the script on frame 6.
  stop();
  gotoAndPlay("close");
}

void StageCombpFukidashiMC::_delete() {
  // Clips are stopped first, while the tree is whole; clearing callback also frees whatever it
  // captured.
  corvalt::McUtil::stopAllClips(*this);
  if (levelBmp) levelBmp->setBitmapData(nullptr);
  levelBmp.reset();
  callback = nullptr;
  mc.reset();
  back.reset();
  comboLevelMC.reset();
}

}  // namespace game
