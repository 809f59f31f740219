/*
 * Runs one list row: its label, its dimming and a replay button. The constructor wires the button
 * and leaves the row untappable; _start then sets the row number and opens or darkens the row by
 * isAvailable. A tap only leaves a bit in buttonFlg and the row in buttonNo for the owner to read.
 */
#include "game/clips/story/StorySelect.h"

#include "game/Main.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

StorySelect::StorySelect() : main(Main::getInstance()) {
  playbackbutton = find<rt::DisplayObjectContainer>("playbackbutton");
  if (auto t = find<rt::TextField>("nameText")) t->setMouseEnabled(false);
  if (playbackbutton && main && main->myClickManager)
    main->myClickManager->addEventListener(playbackbutton, [this](rt::MouseEvent&) {
      // Nothing in this class clears the bit, so the reader has to. The row number is read at tap
      // time, which lets _start set it after the wiring.
      buttonFlg |= 1;
      buttonNo = no;
    });
  // Untappable until _start knows whether the story was reached.
  corvalt::McUtil::disableTap(this);
}

std::shared_ptr<StorySelect> StorySelect::create() {
  return rt::Library::instance().create<StorySelect>("StorySelect");
}

bool StorySelect::isAvailable() const {
  const StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  if (!sm) return false;
  // Rows past STAGE_MAX are the ending, which has no stage of its own to test.
  if (no > ConstantTag::STAGE_MAX)
    return sm->isUnlockedAdvertizeArea(ConstantTag::ADVERTIZE_LEVEL_MAX);
  return sm->isUnlockedStage(no);
}

void StorySelect::_start(std::int32_t n) {
  no = n;
  if (auto t = find<rt::TextField>("nameText"))
    t->setText(n > ConstantTag::STAGE_MAX ? "エンディング" : "ストーリー" + std::to_string(n));
  if (isAvailable()) {
    MyUtil::meidoChange(*this, 0);
    corvalt::McUtil::enableTap(this);
    if (auto t = find<rt::TextField>("nameText")) t->setMouseEnabled(false);
  } else {
    MyUtil::meidoChange(*this, -0.5);
    corvalt::McUtil::disableTap(this);
  }
}

void StorySelect::_delete() {
  // The listener captures this, so it has to go before the row does.
  if (main && main->myClickManager && playbackbutton)
    main->myClickManager->removeEventListener(playbackbutton);
  if (parent()) parent()->removeChild(this);
  main = nullptr;
}

}  // namespace game
