#include "game/clips/TutorialFukidashi.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "game/corvalt/pop/TutorialPointer.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"

namespace game {

TutorialFukidashi::TutorialFukidashi() : main(Main::getInstance()) {
  mc = find<rt::MovieClip>("mc");
  tutorialText = find<rt::TextField>("mc.tutorialText");
  addFrameScript(1, [this] {
    setVisible(false);
    stop();
  });
  addFrameScript(2, [this] { setVisible(true); });
  addFrameScript(8, [this] {
    stop();
    // Open at rest: the tail takes the control where the screen has put it by now.
    aimTail();
  });
  addFrameScript(12, [this] {
    setVisible(false);
    stop();
  });
  corvalt::McUtil::disableTap(this);
}

std::shared_ptr<TutorialFukidashi> TutorialFukidashi::create() {
  return rt::Library::instance().create<TutorialFukidashi>("TutorialFukidashi");
}

void TutorialFukidashi::open() {
  if (tutorialText) tutorialText->setText("");
  if (!main || !main->pro || !main->pro->statusManager) return;
  const auto& sm = *main->pro->statusManager;
  struct Goal {
    bool open;
    const char* word;
    const char* rest;
  };
  const Goal goals[] = {
      {!sm.isFinishedCookingTutorial, "クッキング", "しよう！"},
      {!sm.isBoughtEpron(1), "制服", "を手に入れよう！"},
      {!sm.isFinishedMiniGameFirstPlay, "デリバリー", "しよう！"},
      {!sm.isUnlockedAdvertizeArea(1), "宣伝", "しよう！"},
  };
  for (std::int32_t i = 0; i < 4; ++i) {
    if (!goals[i].open) continue;
    if (tutorialText)
      tutorialText->setHtmlText("<font color=\"" + ConstantTag::COLOR_CODE_PINK + "\">" +
                                goals[i].word + "</font>" + goals[i].rest);
    if (goalNo != i + 1) {
      goalNo = i + 1;
      gotoAndPlay("open");
    }
    aimTail();
    return;
  }
}

void TutorialFukidashi::aimTail() {
  auto tail = find<rt::Sprite>("mc.tail");
  if (!tail || !mc) return;
  auto& g = tail->graphics();
  g.clear();
  auto control = goalControl && goalNo > 0 ? goalControl(goalNo) : nullptr;
  if (!control || !control->stage()) return;
  // From the bubble's lower edge, under the control where it can, towards its upper edge.
  constexpr double halfWidth = 170, bottom = 36, halfBase = 14, corner = 40;
  // In mc's space as it rests open (scale 1): the opening's scaling is not baked into the tail.
  auto target = corvalt::pointerAbove(*control, *this);
  target = {target.x - mc->x(), target.y - mc->y()};
  tailBase = {std::clamp(target.x, -halfWidth + corner, halfWidth - corner), bottom};
  const double dx = target.x - tailBase.x, dy = target.y - tailBase.y;
  const double length = std::hypot(dx, dy);
  if (length < 1) return;
  tailTip = {tailBase.x + dx / length * TAIL_LENGTH, tailBase.y + dy / length * TAIL_LENGTH};
  const std::uint32_t fill = 0xFFFFFF, outline = 0xF74865;
  // The fill reaches into the bubble over its outline; only the two sides are outlined.
  g.beginFill(fill);
  g.moveTo(tailBase.x - halfBase, bottom - 3);
  g.lineTo(tailTip.x, tailTip.y);
  g.lineTo(tailBase.x + halfBase, bottom - 3);
  g.endFill();
  g.lineStyle(3, outline);
  g.moveTo(tailBase.x - halfBase, bottom);
  g.lineTo(tailTip.x, tailTip.y);
  g.lineTo(tailBase.x + halfBase, bottom);
}

void TutorialFukidashi::_delete() {
  goalControl = nullptr;
  main = nullptr;
  stop();
  if (mc) {
    mc->removeChildren();
    mc.reset();
  }
  tutorialText.reset();
}

}  // namespace game
