/*
 * Turns clicks on the title's debug buttons into calls that put the state manager into a preset.
 * The constructor binds each button found to press by name, and press acts only between _start,
 * which stores the title scene, and _delete, which clears it. The stage line is read back from the
 * state manager on each showing and after each stage unlock, and the number read also decides
 * which stage the next unlock asks for.
 */
#include "game/pop/TestTitleParmPop.h"

#include "game/Main.h"
#include "game/TitleScene.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"

namespace game {

// Each string must stay spelled exactly as in press, "endingButotn" included, or the click matches
// no branch.
const std::array<const char*, 12> TestTitleParmPop::BUTTONS = {
    "closeButton",           "stageUnlockButton",       "dataInitTutorialbutton",
    "cookingTutorialbutton", "uniformTutorialbutton",   "advertizeTutorialbutton",
    "tutorialFinishButton",  "allClearButton",          "endingButotn",
    "facility8Button",       "testButtonVisibleButton", "allUIAlphaZeroButton",
};

TestTitleParmPop::TestTitleParmPop() : main(Main::getInstance()) {
  stageStatusText = find<rt::TextField>("stageStatusText");
  for (const char* name : BUTTONS) {
    auto button = find<rt::DisplayObject>(name);
    if (!button || !main || !main->myClickManager) continue;
    main->myClickManager->addEventListener(
        button, [this, n = std::string(name)](rt::MouseEvent&) { press(n); });
  }
}

std::shared_ptr<TestTitleParmPop> TestTitleParmPop::create() {
  return rt::Library::instance().create<TestTitleParmPop>("TestTitleParmPop");
}

// The pointer is borrowed, and null while main, pro or the manager itself is missing.
StatusManager* TestTitleParmPop::sm() const {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

void TestTitleParmPop::_start(TitleScene* scene) {
  owner = scene;
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  setVisible(true);
  // Refreshed on every showing, since the state may have changed while the panel was hidden.
  showStageStatus();
}

void TestTitleParmPop::showStageStatus() {
  // Without a state manager the last number stays, 0 at first.
  if (StatusManager* s = sm()) stageUnlockId = s->stageSearchMaxId();
  if (stageStatusText)
    stageStatusText->setText("設備 " + std::to_string(stageUnlockId) + " まで解放済");
}

void TestTitleParmPop::_delete() {
  // Handlers capture this, so they are dealt with before the children and the owner go.
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  if (stageStatusText) stageStatusText->setText("");
  removeChildren();
  stageStatusText.reset();
  owner = nullptr;
}

void TestTitleParmPop::press(const std::string& button) {
  // Chosen before the guard below, so a press that is then ignored still sounds.
  if (main && main->soundMaster)
    main->soundMaster->playSE(button == "closeButton" ? "se_cancel" : "se_button");
  StatusManager* s = sm();
  if (!s || !owner) return;
  if (button == "closeButton") {
    s->readyDataSave();
    setVisible(false);
  } else if (button == "stageUnlockButton") {
    // One past the highest open stage, wrapping round: with 3 open it asks for 4, with STAGE_MAX
    // open it asks for 1.
    std::int32_t n = stageUnlockId + 1;
    if (n > ConstantTag::STAGE_MAX) n = 1;
    s->testStageUnlocked(n);
    // Reads the result back from the manager instead of trusting n, which keeps stageUnlockId
    // right for the next press.
    showStageStatus();
  } else if (button == "dataInitTutorialbutton") {
    s->testInitData();
  } else if (button == "cookingTutorialbutton") {
    s->testCookingTutorial();
  } else if (button == "uniformTutorialbutton") {
    s->testUniformTutorial();
  } else if (button == "advertizeTutorialbutton") {
    s->testAdverTizeTutorial();
  } else if (button == "tutorialFinishButton") {
    s->testTutorialEnd();
  } else if (button == "allClearButton") {
    s->testAllComplete();
  } else if (button == "endingButotn") {
    // The same preset call as allClearButton, with its flag set.
    s->testAllComplete(true);
  } else if (button == "facility8Button") {
    s->testStage8Unlocked(8);
  } else if (button == "testButtonVisibleButton") {
    if (auto b = owner->find<rt::DisplayObject>("testPrmButton")) b->setVisible(false);
  } else if (button == "allUIAlphaZeroButton") {
    // Dotted names reach nested children, as "background.credit" does; a part not found is
    // skipped.
    for (const char* part :
         {"logo", "background.credit", "startButton", "privacyPolicyButton", "dataIkouButton",
          "lineButton", "shareButton", "cmButton", "testPrmButton"})
      if (auto o = owner->find<rt::DisplayObject>(part)) o->setAlpha(0);
  }
}

}  // namespace game
