/*
 * Shows the ad-skip tickets in two text fields that are filled on creation and on each later
 * refresh. The counts come straight from the status manager, and the clip takes no taps.
 */
#include "game/clips/AdSkipTicketCounterMC.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"

namespace game {

AdSkipTicketCounterMC::AdSkipTicketCounterMC() : main(Main::getInstance()) {
  ticketNameText = find<rt::TextField>("ticketNameText");
  ticketNumText = find<rt::TextField>("ticketNumText");
  updateTicketNumText();
  corvalt::McUtil::disableTap(this);
}

std::shared_ptr<AdSkipTicketCounterMC> AdSkipTicketCounterMC::create() {
  return rt::Library::instance().create<AdSkipTicketCounterMC>("AdSkipTicketCounterMC");
}

void AdSkipTicketCounterMC::updateTicketNumText() {
  if (!main || !main->pro || !main->pro->statusManager) return;
  auto& sm = *main->pro->statusManager;
  // The refill runs before any count is read, so the figures below include it.
  sm.updatePaidAdSkipTicket();
  // Free tickets take precedence over paid ones. For paid tickets the maximum decides, not the
  // stock: 0 left of 5 still shows "0 / 5".
  if (sm.freeAdSkipTicket() > 0) {
    setVisible(true);
    if (ticketNameText) ticketNameText->setText("お試し広告スキップチケット");
    if (ticketNumText)
      ticketNumText->setText(" あと " + std::to_string(sm.freeAdSkipTicket()) + " 枚");
  } else if (sm.paidAdSkipTicketMax() > 0) {
    setVisible(true);
    if (ticketNameText) ticketNameText->setText("広告スキップチケット");
    if (ticketNumText)
      ticketNumText->setText(std::to_string(sm.paidAdSkipTicketStock()) + " / " +
                             std::to_string(sm.paidAdSkipTicketMax()));
  } else {
    setVisible(false);
  }
}

void AdSkipTicketCounterMC::_delete() {
  // With main cleared, a later refresh returns at its first check and touches neither text field.
  main = nullptr;
  if (ticketNameText) ticketNameText->setText("");
  if (ticketNumText) ticketNumText->setText("");
  ticketNameText.reset();
  ticketNumText.reset();
  removeChildren();
}

}  // namespace game
