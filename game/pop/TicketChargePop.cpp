/*
 * Runs the tapping scene over the ticket recharge timer: button presses become bits for the owner,
 * and addCharge feeds the animation. Each play_loop call counts the tap charge down, moves the
 * speed, scrolls the background and redraws the remaining time from the status manager. The timer
 * itself is only read here, never shortened. _start must come before the loop, as it resets the
 * charge, the speed and the cleared flag.
 */
#include "game/pop/TicketChargePop.h"

#include "game/Main.h"
#include "game/clips/AdSkipTicketCounterMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/RewardVideo.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

TicketChargePop::TicketChargePop() {
  setupFrames(8, 13);
  auto part = [this](const char* name) {
    return find<rt::MovieClip>(std::string("mc_dialog.") + name);
  };
  closeButton = part("closeButton");
  tapHitArea = part("tapHitArea");
  adButton = part("adButton");
  adSkipButton = part("adSkipButton");
  adSkipCounter = find<AdSkipTicketCounterMC>("mc_dialog.adSkipCounter");
  gauge = part("gauge");
  background = part("background");
  pepuri = part("pepuri");
  handAnim = part("handAnim");
  timeText = find<rt::TextField>("mc_dialog.gauge.timeText");
  meter = find<rt::DisplayObject>("mc_dialog.gauge.meter");
  for (const auto& o : {gauge, background, pepuri}) corvalt::McUtil::disableTap(o);
  corvalt::McUtil::disableTap(adSkipCounter);
  // One separate bit per button, so presses in the same frame add up in buttonFlg without
  // overwriting each other.
  const std::pair<std::shared_ptr<rt::MovieClip>, std::int32_t> bits[] = {
      {closeButton, 1}, {tapHitArea, 2}, {adButton, 4}, {adSkipButton, 8}};
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> list;
  for (const auto& [button, bit] : bits) {
    if (!button) continue;
    list.push_back(button);
    // bit = bit copies the value into the handler; C++17 does not allow a structured binding to be
    // captured by its plain name.
    if (main && main->myClickManager)
      main->myClickManager->addEventListener(
          button, [this, bit = bit](rt::MouseEvent&) { buttonFlg |= bit; });
  }
  // A press on the tap area shows nothing: it is tapped over and over.
  if (main && main->myClickManager && tapHitArea) main->myClickManager->setDownMeido(tapHitArea, 0);
  registerButtons(list);
}

std::shared_ptr<TicketChargePop> TicketChargePop::create() {
  return rt::Library::instance().create<TicketChargePop>("TicketChargePop");
}

void TicketChargePop::_start(BaseScene* s) {
  scene = s;
  openCommon();
  tapCharge = 0;
  speed = 0;
  isCleared = false;
  if (handAnim) handAnim->gotoAndPlay("startAnim");
  refreshText();
  // Exactly one of the two buttons shows: the ticket button if a ticket is held, else the video.
  // This is decided at opening and not revisited by play_loop.
  const bool tickets = main && main->pro && main->pro->statusManager &&
                       main->pro->statusManager->totalAdSkipTicket() > 0;
  if (adSkipButton) adSkipButton->setVisible(tickets);
  if (adButton) adButton->setVisible(!tickets);
  updateAdSkipCounter();
}

void TicketChargePop::flip() {
  // Restarting the count here makes the next automatic flip come ten loops after the last flip,
  // tapped or not.
  flipCnt = 0;
  if (pepuri) pepuri->gotoAndStop(pepuri->currentFrame() == 1 ? 2 : 1);
}

void TicketChargePop::play_loop() {
  // Counted down before it is tested, so one tap's charge of 10 gives nine loops of acceleration:
  // from speed 0 it reaches 9, then falls by 5 a loop.
  if (tapCharge > 0) --tapCharge;
  auto* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  // Stays set until the next _start. From then on the speed is frozen, but the background keeps
  // scrolling at it.
  if (!sm || sm->normalCookingTicketChargeRemainingSec() <= 0) isCleared = true;
  if (!isCleared) {
    if (tapCharge > 0) {
      if (speed < MAX_SPEED) ++speed;
    } else if (speed > MIN_SPEED) {
      speed -= 5;
    }
  }
  if (++flipCnt >= 10) flip();
  if (background) {
    // Half the speed, never under the base: speed 50 moves 25, speed 5 moves 2, and 4 or less uses
    // the base of 2.
    const std::int32_t step = speed > 2 * BACKGROUND_BASE_SPEED ? speed / 2 : BACKGROUND_BASE_SPEED;
    double x = background->x() + step;
    // Jumps back 604 and keeps the overshoot, so the scroll stays even: -333 becomes -937.
    if (x >= -335) x = -939 + (x + 335);
    background->setX(x);
  }
  refreshText();
}

void TicketChargePop::addCharge() {
  flip();
  playSE(tapSePlaying ? "se_pepuri_tap_2" : "se_pepuri_tap_1");
  tapSePlaying = !tapSePlaying;
  // Set, not added, so fast tapping cannot pile up charge beyond ten.
  tapCharge = TAP_CHARGE_FRAMES;
}

void TicketChargePop::refreshText() {
  auto* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  // Clamped before the unsigned cast below, where -1 would turn into a huge time.
  const std::int32_t sec = sm ? std::max(0, sm->normalCookingTicketChargeRemainingSec()) : 0;
  if (timeText)
    timeText->setText(corvalt::Str::secToTimeString(static_cast<std::uint32_t>(sec), "：", false));
  // The cast forces a fractional division: half the interval left gives a scale of 0.5.
  if (meter && sm)
    meter->setScaleX(static_cast<double>(sec) / sm->NORMAL_COOKING_TICKETI_CHARGE_INTERVAL_SEC);
}

void TicketChargePop::updateAdSkipCounter() {
  if (adSkipCounter) adSkipCounter->updateTicketNumText();
}

void TicketChargePop::finishVideo(const std::string& result) {
  onRewardVideoResult(
      result, showNoAdPop, [this] { enableButtons(); }, ticketChargePopAdCallback);
}

void TicketChargePop::_delete() {
  // The counter cleans itself up before its pointer is released.
  if (adSkipCounter) adSkipCounter->_delete();
  adSkipCounter.reset();
  showNoAdPop = nullptr;
  ticketChargePopAdCallback = nullptr;
  closeButton.reset();
  tapHitArea.reset();
  adButton.reset();
  adSkipButton.reset();
  gauge.reset();
  background.reset();
  pepuri.reset();
  handAnim.reset();
  timeText.reset();
  meter.reset();
  scene = nullptr;
  // The base runs last, once this class has dropped its parts and callbacks.
  BasePop::_delete();
}

}  // namespace game
