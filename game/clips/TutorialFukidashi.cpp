#include "game/clips/TutorialFukidashi.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"

namespace game {

TutorialFukidashi::TutorialFukidashi() : main(Main::getInstance()) {
  mc = find<rt::MovieClip>("mc");
  tutorialText = find<rt::TextField>("mc.tutorialText");
  addFrameScript(1, [this] {
    setVisible(false);
    stop();
  });
  addFrameScript(2, [this] { setVisible(true); });
  addFrameScript(8, [this] { stop(); });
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
    return;
  }
}

void TutorialFukidashi::_delete() {
  main = nullptr;
  stop();
  if (mc) {
    mc->removeChildren();
    mc.reset();
  }
  tutorialText.reset();
}

}  // namespace game
