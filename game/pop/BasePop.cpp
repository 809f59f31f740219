/*
 * Runs a dialog's open and close cycle on its timeline frames. openCommon starts the opening and
 * openEnd enables taps once it has finished; closeCommon disables them and plays the closing, and
 * frameEnd hides the dialog and runs the callback. The two end steps run from the frame scripts
 * setupFrames attaches. stat stays 1 from the start of opening until frameEnd, which keeps a
 * second opening out.
 */
#include "game/pop/BasePop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "game/system/MyClickManager.h"
#include "runtime/events/MouseEvent.h"

namespace game {

BasePop::BasePop() : main(Main::getInstance()) {
  mc = find<rt::DisplayObjectContainer>("mc_dialog");
  if (mc) corvalt::McUtil::disableTap(mc.get());
}

void BasePop::setupFrames(int openEndFrame, int closeEndFrame) {
  addFrameScript(1, [this] { gotoAndStop(2); });
  addFrameScript(2, [this] { stop(); });
  addFrameScript(openEndFrame, [this] { openEnd(); });
  addFrameScript(closeEndFrame, [this] { frameEnd(); });
}

std::shared_ptr<rt::DisplayObjectContainer> BasePop::bitButton(const std::string& path,
                                                               std::int32_t bit) {
  auto part = find<rt::DisplayObjectContainer>("mc_dialog." + path);
  // Tapping buttons with bits 1 and 4 turns a buttonFlg of 0 into 5, since OR keeps bits already
  // set.
  if (part && main && main->myClickManager)
    main->myClickManager->addEventListener(
        part, [this, bit = bit](rt::MouseEvent&) { buttonFlg |= bit; });
  return part;
}

void BasePop::playSE(const char* name) const {
  if (main && main->soundMaster) main->soundMaster->playSE(name);
}

void BasePop::openCommon(bool isSE) {
  if (stat > 0) return;
  gotoAndPlay("open");
  stat = 1;
  setVisible(true);
  setX(0);
  setY(0);
  if (isSE) playSE("se_button");
}

void BasePop::closeCommon(bool isSE) {
  // A close asked for while either animation still plays is dropped, so the caller has to ask
  // again.
  if (isPlaying()) return;
  if (mc) corvalt::McUtil::disableTap(mc.get());
  gotoAndPlay("close");
  if (isSE) playSE("se_cancel");
}

void BasePop::openEnd() {
  stop();
  if (mc) corvalt::McUtil::enableTap(mc.get());
}

void BasePop::frameEnd() {
  stop();
  stat = 0;
  // The close animation's last frame still holds the full-screen shade, and an owner may keep
  // the dialog for its next opening: a closed dialog neither shows nor takes taps until
  // openCommon shows it again.
  setVisible(false);
  // Taking the callback out first makes it run once and lets it set a new one or reopen the
  // dialog, as stat is already 0.
  if (auto callback = std::move(callBackFunction)) {
    callBackFunction = nullptr;
    callback();
  }
}

// Goes straight to the end step, callback included, without the closing animation.
void BasePop::quickClose() { frameEnd(); }

void BasePop::registerButtons(const std::vector<std::shared_ptr<rt::DisplayObjectContainer>>& b) {
  buttons.insert(buttons.end(), b.begin(), b.end());
}

void BasePop::enableButtons() {
  for (const auto& b : buttons)
    if (b) corvalt::McUtil::enableTap(b.get());
}

void BasePop::disableButtons() {
  for (const auto& b : buttons)
    if (b) corvalt::McUtil::disableTap(b.get());
}

void BasePop::setCallBackFunction(std::function<void()> function) {
  callBackFunction = std::move(function);
}

void BasePop::deleteCallBackFunction() { callBackFunction = nullptr; }

void BasePop::_delete() {
  setVisible(false);
  Tutility::_stopAllClips(*this);
  // Everything reached through main comes before main is cleared; afterwards playSE does nothing.
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  mc.reset();
  buttons.clear();
  callBackFunction = nullptr;
  if (main && main->mcInBmpDisposer) main->mcInBmpDisposer->deleteDisplayObject(self(), false);
  main = nullptr;
  removeChildren();
}

}  // namespace game
