/*
 * Runs the level chooser of the delivery run: taps only raise bits in buttonFlg, and the owner
 * answers them by calling nextLevel, prevLevel or its own actions. Two independent checks shape
 * the start button: updateLevelDisp dims and disables it for a locked level, while updateUI swaps
 * it with the countdown plate when the play chance is recharging. _start runs both, and play_loop
 * afterwards refreshes only the countdown text.
 */
#include "game/pop/MiniGameStartPop.h"

#include <algorithm>

#include "game/Main.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using CT = ConstantTag;

namespace {

// Null while Main or its Pro is not there, so callers test the result and use a fallback.
StatusManager* state(Main* main) {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

}  // namespace

MiniGameStartPop::MiniGameStartPop() {
  setupFrames(OPEN_END_FRAME, CLOSE_END_FRAME);
  auto part = [this](const char* name) {
    return find<rt::DisplayObjectContainer>(std::string("mc_dialog.") + name);
  };
  closeButton = part("closeButton");
  startButton = part("startButton");
  dummyButton = part("dummyButton");
  helpButton = part("helpButton");
  rightButton = part("rightButton");
  leftButton = part("leftButton");
  testSkipButton = part("testSkipButton");
  levelDisp = part("levelDisp");
  remainingTimerText = find<rt::TextField>("mc_dialog.dummyButton.remainingTimerText");
  releaseConditionText = find<rt::TextField>("mc_dialog.levelDisp.lock.releaseConditionText");

  const bool debug = main && main->DEBUG_MODE;
  if (main && main->myClickManager) {
    auto& taps = *main->myClickManager;
    // The bits are ORed in, so two taps before the owner looks are both kept: start and right
    // arrow give 2 | 8 = 10. The listener holds a bare this, while taps is used only during
    // construction.
    auto bit = [this, &taps](const std::shared_ptr<rt::DisplayObjectContainer>& button, int b) {
      if (button) taps.addEventListener(button, [this, b](rt::MouseEvent&) { buttonFlg |= b; });
    };
    bit(closeButton, 1);
    bit(startButton, 2);
    bit(helpButton, 4);
    bit(rightButton, 8);
    bit(leftButton, 16);
    // A play counted and coins paid without playing: a debug tool, absent from other builds.
    if (debug) bit(testSkipButton, 32);
  }
  registerButtons({closeButton, startButton, helpButton, rightButton, leftButton, testSkipButton});
  if (testSkipButton) {
    testSkipButton->setVisible(debug);
    testSkipButton->setX(debug ? 200 : 1000);
  }
  auto* sm = state(main);
  // The stored level is read once, here. _start does not read it again, so the same popup opened a
  // second time still shows the level last paged to.
  _dispLevel = sm ? sm->miniGameSelectLevel() : 1;
  corvalt::McUtil::disableTap(levelDisp);
}

std::shared_ptr<MiniGameStartPop> MiniGameStartPop::create() {
  return rt::Library::instance().create<MiniGameStartPop>("MiniGameStartPop");
}

std::int32_t MiniGameStartPop::releaseArea(std::int32_t level) {
  switch (level) {
    case CT::MINIGAME_LEVEL_NORMAL:
      return CT::MINIGAME_RELEASE_CONDITION_NO_NORMAL;
    case CT::MINIGAME_LEVEL_HARD:
      return CT::MINIGAME_RELEASE_CONDITION_NO_HARD;
    case CT::MINIGAME_LEVEL_DEMON:
      return CT::MINIGAME_RELEASE_CONDITION_NO_DEMON;
    default:
      return 0;
  }
}

void MiniGameStartPop::_start() {
  openCommon();
  updateLevelDisp();
  updateUI();
}

// Counts calls, not time: at 20 fps the text is redrawn on every 20th call. When the wait reaches
// 0 nothing here swaps the plate for the start button; that takes a call to updateUI.
void MiniGameStartPop::play_loop() {
  const std::int32_t fps = main ? main->fps : 20;
  if (++frameCnt < fps) return;
  frameCnt = 0;
  auto* sm = state(main);
  if (sm && sm->miniGameChargeRemainingSec > 0) updateRemainingText();
}

// Pages only the display: the chosen level is not written back to the status manager, and the
// owner reads it through dispLevel.
void MiniGameStartPop::nextLevel() {
  playSE("se_button");
  _dispLevel = _dispLevel >= CT::MINIGAME_LEVEL_MAX ? 1 : _dispLevel + 1;
  updateLevelDisp();
}

void MiniGameStartPop::prevLevel() {
  playSE("se_button");
  _dispLevel = _dispLevel <= 1 ? CT::MINIGAME_LEVEL_MAX : _dispLevel - 1;
  updateLevelDisp();
}

void MiniGameStartPop::updateLevelDisp() {
  if (levelDisp)
    if (auto in = levelDisp->find<rt::MovieClip>("_in")) in->gotoAndStop(_dispLevel);
  auto lock = levelDisp ? levelDisp->find<rt::DisplayObject>("lock") : nullptr;
  auto* sm = state(main);
  // Without a status manager every level counts as locked, so the start button stays disabled.
  const bool open = sm && sm->isUnlockedMiniGameLevel(_dispLevel);
  if (lock) lock->setVisible(!open);
  if (open) {
    if (releaseConditionText) releaseConditionText->setText("");
    if (startButton) {
      startButton->setMouseEnabled(true);
      MyUtil::meidoChange(*startButton, 0);
    }
  } else {
    if (releaseConditionText)
      releaseConditionText->setText("エリア" + std::to_string(releaseArea(_dispLevel)) +
                                    "に宣伝する");
    // Both halves are needed: the mouse flag stops the tap and the darkening shows it. The open
    // branch undoes both, because paging reuses the same button.
    if (startButton) {
      startButton->setMouseEnabled(false);
      MyUtil::meidoChange(*startButton, -0.5);
    }
  }
}

void MiniGameStartPop::updateUI() {
  // Both are hidden first, so at most one of the two shows, even when the other is missing from
  // the symbol.
  if (startButton) startButton->setVisible(false);
  if (dummyButton) dummyButton->setVisible(false);
  auto* sm = state(main);
  const bool charging = sm && sm->miniGameChargeRemainingSec > 0;
  if (charging) {
    if (dummyButton) dummyButton->setVisible(true);
  } else if (startButton) {
    startButton->setVisible(true);
  }
  // Must follow the visibility changes, since updateRemainingText does nothing while the plate is
  // hidden.
  updateRemainingText();
}

void MiniGameStartPop::updateRemainingText() {
  if (!dummyButton || !dummyButton->visible() || !remainingTimerText) return;
  auto* sm = state(main);
  // Clamped before the cast, because a negative count would wrap to a huge unsigned one: -1 would
  // become 4294967295.
  const auto sec = static_cast<std::uint32_t>(std::max(0, sm ? sm->miniGameChargeRemainingSec : 0));
  remainingTimerText->setText(corvalt::Str::secToTimeString(sec, ":", false));
}

}  // namespace game
