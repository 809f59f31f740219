/*
 * Plays the bubble from its "open" label until the frame script set in the constructor stops and
 * hides it, then runs the stored callback. The clip starts out hidden on frame 1, and
 * initFukidashi returns it there.
 */
#include "game/clips/character/CharacterFukidashi.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Tutility.h"
#include "game/system/MyClickManager.h"
#include "runtime/display/TextField.h"

namespace game {

CharacterFukidashi::CharacterFukidashi() : main(Main::getInstance()) {
  mc = find<rt::MovieClip>("mc");
  addFrameScript(END_FRAME, [this] { frameEnd(); });
  initFukidashi();
  corvalt::McUtil::disableTap(this);
}

void CharacterFukidashi::_start(std::int32_t characterType, std::int32_t patternNo,
                                std::int32_t patternIndex) {
  setVisible(true);
  // Cleared before playing, so a callback from the previous line can't fire at the end of this
  // one.
  callBack = nullptr;
  // Only the main character talks.
  if (characterType == 1 && mc && main && main->dataTables)
    if (auto text = mc->find<rt::TextField>("commentText"))
      text->setText(main->dataTables->getTalkContents(patternNo, patternIndex));
  gotoAndPlay("open");
}

void CharacterFukidashi::frameEnd() {
  stop();
  setVisible(false);
  // The callback may start the next line, which replaces it: run a copy.
  if (callBack) {
    auto f = callBack;
    f();
  }
}

void CharacterFukidashi::initFukidashi() {
  gotoAndStop(1);
  setVisible(false);
  callBack = nullptr;
}

void CharacterFukidashi::_delete() {
  Tutility::_stopAllClips(*this);
  // The listeners are removed through main, so this comes before main is cleared.
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  main = nullptr;
  if (mc) {
    mc->removeChildren();
    mc.reset();
  }
  callBack = nullptr;
  removeChildren();
}

}  // namespace game
