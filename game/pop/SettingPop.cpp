/*
 * Steps through the music tracks and shows the two sound switches. The dialog keeps no sound
 * values of its own: nextBGM and prevBGM change the track number in the player state, soundUpdate
 * has the state apply it, and redraw then reads the state back into the clips. Presses on the
 * switches are merely raised as bits here.
 */
#include "game/pop/SettingPop.h"

#include "game/Main.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"

namespace game {

namespace {

// Null while main, its pro or the status manager is missing, so callers test the result before
// using it.
StatusManager* state(Main* main) {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

}  // namespace

SettingPop::SettingPop() {
  setupFrames(7, 11);
  soundOnOffButtonBGM = find<rt::MovieClip>("mc_dialog.soundOnOffButtonBGM");
  soundOnOffButtonSE = find<rt::MovieClip>("mc_dialog.soundOnOffButtonSE");
  cdImage = find<rt::MovieClip>("mc_dialog.cdImage");
  bgmNameText = find<rt::TextField>("mc_dialog.bgmNameText");
  if (bgmNameText) bgmNameText->setMouseEnabled(false);
  registerButtons({bitButton("closeButton", 1), bitButton("soundNextButton", 2),
                   bitButton("soundPrevButton", 4), bitButton("soundOnOffButtonBGM", 8),
                   bitButton("soundOnOffButtonSE", 16), bitButton("jishaWallButton", 32),
                   bitButton("lineButton", 64)});
}

std::shared_ptr<SettingPop> SettingPop::create() {
  return rt::Library::instance().create<SettingPop>("SettingPop");
}

void SettingPop::_start() {
  openCommon();
  redraw();
}

void SettingPop::nextBGM() {
  if (auto* sm = state(main)) {
    sm->bgmNo += 1;
    // Track numbers run from 1 to MAIN_BGM_NUM: with three tracks, a step from 3 gives 4 and is
    // set back to 1.
    if (sm->bgmNo > ConstantTag::MAIN_BGM_NUM) sm->bgmNo = 1;
  }
  soundUpdate();
}

void SettingPop::prevBGM() {
  if (auto* sm = state(main)) {
    sm->bgmNo -= 1;
    if (sm->bgmNo < 1) sm->bgmNo = ConstantTag::MAIN_BGM_NUM;
  }
  soundUpdate();
}

void SettingPop::soundUpdate() {
  if (auto* sm = state(main)) sm->bgmUpdate();
  redraw();
}

void SettingPop::redraw() {
  auto* sm = state(main);
  if (!sm) return;
  // Any stored value of 0 or less counts as sound on.
  if (soundOnOffButtonBGM) soundOnOffButtonBGM->gotoAndStop(sm->soundNgBGM <= 0 ? 1 : 2);
  if (soundOnOffButtonSE) soundOnOffButtonSE->gotoAndStop(sm->soundNgSE <= 0 ? 1 : 2);
  const auto& names = ConstantTag::BGM_NAME_VEC;
  // The names are indexed by the track number itself, without subtracting 1. A stored number
  // outside the list leaves the old name standing instead of reading past the end.
  if (bgmNameText && sm->bgmNo >= 0 && static_cast<std::size_t>(sm->bgmNo) < names.size())
    bgmNameText->setText(names[static_cast<std::size_t>(sm->bgmNo)]);
  if (cdImage) cdImage->gotoAndStop(sm->bgmNo);
}

}  // namespace game
