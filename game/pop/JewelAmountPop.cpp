/*
 * Opens the window and writes each balance into its text field, with two local helpers for writing
 * and for digit grouping. The window opens before any data is looked up, so lacking a main object
 * or a StatusManager leaves the fields concerned as they were, not the window closed.
 */
#include "game/pop/JewelAmountPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/SysUtil.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"

namespace game {

JewelAmountPop::JewelAmountPop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<JewelAmountPop> JewelAmountPop::create() {
  return rt::Library::instance().create<JewelAmountPop>("JewelAmountPop");
}

void JewelAmountPop::_start() {
  openCommon();
  if (!main) return;
  // A name with no matching field is skipped. Mouse input is switched off as each field is filled,
  // so a figure does not catch taps.
  auto put = [this](const char* name, const std::string& value) {
    if (auto t = find<rt::TextField>(std::string("mc_dialog.") + name)) {
      t->setMouseEnabled(false);
      t->setText(value);
    }
  };
  auto grouped = [](double v) { return corvalt::Str::numberFormat(v); };
  // The jewels are the server's balances, not the local counts.
  const UserInfo info = SysUtil::serverUserInfo(main);
  put("paidJewelAmountText", grouped(static_cast<double>(info.dia)));
  put("freeJewelAmountText", grouped(static_cast<double>(info.diaFree)));
  StatusManager* sm = main->pro ? main->pro->statusManager.get() : nullptr;
  if (!sm) return;
  put("capsuleTicketAmountText", grouped(sm->capsuleTicket()));
  put("duplicateTicketAmountText", grouped(sm->duplicateTicket()));
  put("freeAdSkipTicketAmountText", grouped(sm->freeAdSkipTicket()));
  // Must run before the two reads below, or they could show the stock from before a refill. The
  // pair reads like "3 / 5".
  sm->updatePaidAdSkipTicket();
  put("paidAdSkipTicketAmountText", std::to_string(sm->paidAdSkipTicketStock()) + " / " +
                                        std::to_string(sm->paidAdSkipTicketMax()));
}

}  // namespace game
