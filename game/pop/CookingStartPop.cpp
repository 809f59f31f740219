/*
 * Switches one long-lived dialog between ticket kinds, and between having tickets and having none.
 * changeBetMode sets the whole look from the kind and the status manager's stock, while the charge
 * callbacks patch that look through refilled without reading the stock again. dispMode remembers
 * the kind last set, and button presses only add bits to buttonFlg. Nothing here watches the
 * stock, so the owner has to call in when it changes.
 */
#include "game/pop/CookingStartPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/events/MouseEvent.h"

namespace game {

namespace {
StatusManager* state(Main* main) {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}
// Accepts null, which covers parts and named children that were not found.
void show(const std::shared_ptr<rt::DisplayObject>& o, bool v) {
  if (o) o->setVisible(v);
}
}  // namespace

CookingStartPop::CookingStartPop() {
  setupFrames(7, 10);
  // Back, the meal list and help stay usable between turns while this dialog is up, so it
  // neither dims nor covers the rest of the screen.
  if (auto bg = getChildByName("bg")) removeChild(bg.get());
  auto part = [this](const char* name) {
    return find<rt::MovieClip>(std::string("mc_dialog.") + name);
  };
  startButton = part("startButton");
  normalChargeButton = part("normalChargeButton");
  goldChargeButton = part("goldChargeButton");
  rainbowChargeButton = part("rainbowChargeButton");
  rightButton = part("rightButton");
  leftButton = part("leftButton");
  itemDisp = part("itemDisp");
  itemNameText = find<rt::TextField>("mc_dialog.itemDisp.itemNameText");
  normalDummyButton = part("normalDummyButton");
  goldDummyButton = part("goldDummyButton");
  rainbowDummyButton = part("rainbowDummyButton");
  remainingTimerText = find<rt::TextField>("mc_dialog.normalDummyButton.remainingTimerText");
  corvalt::McUtil::disableTap(itemDisp);
  corvalt::McUtil::disableTap(normalDummyButton);
  corvalt::McUtil::disableTap(goldDummyButton);
  corvalt::McUtil::disableTap(rainbowDummyButton);
  const std::pair<std::shared_ptr<rt::MovieClip>, std::int32_t> bits[] = {
      {startButton, 1},         {normalChargeButton, 2}, {goldChargeButton, 4},
      {rainbowChargeButton, 8}, {rightButton, 16},       {leftButton, 32}};
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> list;
  for (const auto& [button, bit] : bits) {
    if (!button) continue;
    list.push_back(button);
    // The init-capture copies bit, because a structured binding cannot be captured by name before
    // C++20.
    if (main && main->myClickManager)
      main->myClickManager->addEventListener(
          button, [this, bit = bit](rt::MouseEvent&) { buttonFlg |= bit; });
  }
  registerButtons(list);
  setVisible(false);
}

// The look is set before the dialog becomes visible, so the previous turn's kind does not flash
// up.
void CookingStartPop::_start(bool isSE, std::int32_t mode) {
  changeBetMode(mode);
  setVisible(true);
  openCommon(isSE);
}

void CookingStartPop::changeBetMode(std::int32_t mode) {
  dispMode = mode;
  // Everything is hidden first because pick only shows things; without this the previous kind's
  // picture and buttons would remain.
  for (const auto& o : {startButton, normalDummyButton, goldDummyButton, rainbowDummyButton,
                        normalChargeButton, goldChargeButton, rainbowChargeButton})
    show(o, false);
  for (int i = 1; i <= 3; ++i)
    if (itemDisp) show(itemDisp->getChildByName("item" + std::to_string(i)), false);
  auto* sm = state(main);
  // Returns true when the stock is 0, and then the dummy and the charge button take the place of
  // Start. A missing status manager counts as a stock of 0.
  const auto pick = [&](const char* name, int item, std::int32_t stock,
                        const std::shared_ptr<rt::MovieClip>& dummy,
                        const std::shared_ptr<rt::MovieClip>& charge) {
    if (itemNameText) itemNameText->setText(name);
    if (itemDisp) show(itemDisp->getChildByName("item" + std::to_string(item)), true);
    if (stock == 0) {
      show(dummy, true);
      show(charge, true);
      if (charge) charge->gotoAndPlay("open");
      return true;
    }
    show(startButton, true);
    return false;
  };
  // A mode that is neither gold nor rainbow is treated as normal.
  if (mode == ConstantTag::COOKING_PLAY_MODE_GOLD) {
    pick("金のチケット", 2, sm ? sm->goldCookingTicketStock() : 0, goldDummyButton,
         goldChargeButton);
  } else if (mode == ConstantTag::COOKING_PLAY_MODE_RAINBOW) {
    pick("虹のチケット", 3, sm ? sm->rainbowCookingTicketStock() : 0, rainbowDummyButton,
         rainbowChargeButton);
  } else if (pick("ノーマルチケット", 1, sm ? sm->normalCookingTicketStock() : 0, normalDummyButton,
                  normalChargeButton)) {
    // Has to follow pick, since refreshTimerDisp does nothing unless the normal dummy is visible.
    refreshTimerDisp();
  }
}

void CookingStartPop::refreshTimerDisp() {
  auto* sm = state(main);
  if (!sm || !normalDummyButton || !normalDummyButton->visible() || !remainingTimerText) return;
  const auto sec = sm->normalCookingTicketChargeRemainingSec();
  // A negative value leaves the old text standing; zero is still written.
  if (sec >= 0)
    remainingTimerText->setText(
        corvalt::Str::secToTimeString(static_cast<std::uint32_t>(sec), ":", false));
}

// changeBetMode does not touch the arrows, so they remain hidden when the kind is set again.
void CookingStartPop::setTutorial() {
  show(rightButton, false);
  show(leftButton, false);
}

void CookingStartPop::refilled(const std::shared_ptr<rt::MovieClip>& dummy,
                               const std::shared_ptr<rt::MovieClip>& charge) {
  show(dummy, false);
  show(startButton, true);
  // The charge button is not hidden here: it plays "close", and the next changeBetMode hides it.
  // One that is already hidden is left alone.
  if (charge && charge->visible()) charge->gotoAndPlay("close");
}

void CookingStartPop::chargeFinishCallbackFromTimer() {
  // Another kind on show keeps its look; the new tickets show when the normal kind is picked.
  if (dispMode == ConstantTag::COOKING_PLAY_MODE_NORMAL)
    refilled(normalDummyButton, normalChargeButton);
}

// Expects the gold kind to be on show, because unlike the timer callback it does not check
// dispMode.
void CookingStartPop::goldChargeFinishCallback() { refilled(goldDummyButton, goldChargeButton); }

// The same holds here for the rainbow kind.
void CookingStartPop::rainbowChargeFinishCallback() {
  refilled(rainbowDummyButton, rainbowChargeButton);
}

void CookingStartPop::_delete() {
  itemDisp.reset();
  itemNameText.reset();
  // With this released, a late refreshTimerDisp returns before it touches the countdown text.
  normalDummyButton.reset();
  goldDummyButton.reset();
  rainbowDummyButton.reset();
  BasePop::_delete();
}

}  // namespace game
