/*
 * Takes one dialog layout from a question to a result. The constructor hides the parts that belong
 * to the result, openQuestion opens with the name masked, and showResult swaps the visible parts
 * and writes the real name. setText and showPart take paths below mc_dialog and pass over a part
 * that the layout does not have.
 */
#include "game/pop/list/GetKakuninPop.h"

#include "game/corvalt/pop/TutorialPointer.h"
#include "game/corvalt/utility/McUtil.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Language.h"

namespace game {

using corvalt::McUtil;

// nameText is the path of the name field below mc_dialog, not a name to show; openQuestion and
// showResult both write to the field it points to.
GetKakuninPop::GetKakuninPop(std::string nameText) : nameText_(std::move(nameText)) {
  setupFrames(9, 14);
  registerButtons({bitButton("closeButton", BIT_CLOSE), bitButton("buyButton", BIT_BUY),
                   bitButton("okButton", BIT_OK)});
  for (const char* name : {"okButton", "resultMC", "cracker1", "cracker2", "afterDialogText"})
    showPart(name, false);
  for (const char* name : {"photoMC", "bonusMC", "costMC", "resultMC", "cracker1", "cracker2"})
    McUtil::disableTap(find<rt::DisplayObjectContainer>(std::string("mc_dialog.") + name));
  for (const std::string& name :
       {nameText_, std::string("bonusMC.bonusText"), std::string("costMC.costText")})
    if (auto t = find<rt::TextField>("mc_dialog." + name)) t->setMouseEnabled(false);
}

// Gives the number alone: a rate of 0.25 becomes 25, and the caller adds any sign.
std::string GetKakuninPop::percent(double rate) { return rt::numberToString(rate * 100); }

void GetKakuninPop::setText(const std::string& path, const std::string& text, bool html) {
  auto field = find<rt::TextField>("mc_dialog." + path);
  if (!field) return;
  if (html)
    field->setHtmlText(text);
  else
    field->setText(text);
}

void GetKakuninPop::showPart(const std::string& path, bool on) {
  if (auto o = find<rt::DisplayObject>("mc_dialog." + path)) o->setVisible(on);
}

void GetKakuninPop::showFinger(bool on) {
  auto finger = find<rt::MovieClip>("mc_dialog.tutorialFinger");
  if (!finger) return;
  finger->setVisible(on);
  if (!on) {
    // Hidden, the finger rests on frame 1; shown, it plays from frame 2.
    finger->gotoAndStop(1);
    return;
  }
  // Under the buy button, its tip on the button's lower edge.
  if (auto buy = find<rt::DisplayObject>("mc_dialog.buyButton"); buy && mc) {
    const auto at = corvalt::pointerBelow(*buy, *mc);
    finger->setX(at.x);
    // Subtracting the tip's offset puts the tip, not the clip's origin, on the point: at y 300 an
    // offset of 40 would place the clip at 260.
    finger->setY(at.y - FINGER_TIP_Y);
  }
  finger->gotoAndPlay(2);
}

void GetKakuninPop::openQuestion() {
  setText(nameText_, "???");
  openCommon();
}

void GetKakuninPop::showResult(const std::string& name, const std::string& resultText) {
  playSE("se_parameter_up");
  showPart("okButton", true);
  // Only the shadow inside photoMC is hidden, so the photo part itself stays on view for the
  // result.
  for (const char* part : {"closeButton", "buyButton", "photoMC.shadow", "costMC", "bonusMC"})
    showPart(part, false);
  for (const char* part : {"resultMC", "cracker1", "cracker2"}) showPart(part, true);
  setText(nameText_, name);
  setText("resultMC.resultText", resultText);
  showPart("afterDialogText", true);
  showPart("dialogText", false);
  auto finger = find<rt::MovieClip>("mc_dialog.tutorialFinger");
  // The finger points at the buy button, which was hidden above, so it must go as well.
  if (finger && finger->visible()) {
    finger->setVisible(false);
    finger->stop();
  }
}

}  // namespace game
