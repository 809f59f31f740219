/*
 * Offers two ways to pay for one draw and reports the choice only as a bit in buttonFlg; no
 * tickets are spent here. The constructor finds and wires the buttons and writes the fixed costs.
 * _start then reads the balances from StatusManager, fills in the before and after counts,
 * switches off what cannot be paid and opens the dialog.
 */
#include "game/pop/GachaTicketUseKakuninPop.h"

#include "game/Main.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

namespace {

void setText(const std::shared_ptr<rt::DisplayObjectContainer>& from, const char* path,
             const std::string& text) {
  if (!from) return;
  if (auto t = from->find<rt::TextField>(path)) t->setText(text);
}

}  // namespace

GachaTicketUseKakuninPop::GachaTicketUseKakuninPop() {
  setupFrames(6, 10);
  closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  duplicateTicketButton = find<rt::DisplayObjectContainer>("mc_dialog.duplicateTicketButton");
  capsuleTicketButton = find<rt::DisplayObjectContainer>("mc_dialog.capsuleTicketButton");
  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    if (closeButton)
      clicks->addEventListenerDown(closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (duplicateTicketButton)
      clicks->addEventListenerDown(duplicateTicketButton,
                                   [this](rt::MouseEvent&) { buttonFlg |= 2; });
    if (capsuleTicketButton)
      clicks->addEventListenerDown(capsuleTicketButton,
                                   [this](rt::MouseEvent&) { buttonFlg |= 4; });
  }
  registerButtons({closeButton, duplicateTicketButton, capsuleTicketButton});
  // The label lies inside the button, so it is taken out of mouse handling and a tap on the number
  // goes to the button itself.
  for (const auto& b : {duplicateTicketButton, capsuleTicketButton})
    if (b)
      if (auto label = b->find<rt::TextField>("costText")) label->setMouseEnabled(false);
  setText(duplicateTicketButton, "costText",
          corvalt::Str::numberFormat(ConstantTag::DUPLICATE_TICKET_GACHA_ONCE_COST));
  setText(capsuleTicketButton, "costText",
          corvalt::Str::numberFormat(ConstantTag::CAPSULE_TICKET_GACHA_ONCE_COST));
}

std::shared_ptr<GachaTicketUseKakuninPop> GachaTicketUseKakuninPop::create() {
  return rt::Library::instance().create<GachaTicketUseKakuninPop>("GachaTicketUseKakuninPop");
}

std::string GachaTicketUseKakuninPop::max999(std::int32_t value) {
  return value >= 1000 ? "999+" : corvalt::Str::numberFormat(value);
}

// With a cost of 50, owning 30 gives "20枚不足", owning exactly 50 gives "0", and owning 1050 leaves
// 1000, shown as "999+". The cap applies to the balance only, not to the missing amount.
std::string GachaTicketUseKakuninPop::afterText(std::int32_t owned, std::int32_t cost) {
  // A balance below 0 never happens; the player is told what the grey button lacks instead.
  if (owned < cost) return corvalt::Str::numberFormat(cost - owned) + "枚不足";
  return max999(owned - cost);
}

void GachaTicketUseKakuninPop::_start(std::int32_t seriesIndex) {
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  if (sm) {
    // An index outside the list leaves the title as it is; the counts are still filled in.
    const auto& list = sm->gachaList;
    if (seriesIndex >= 0 && std::size_t(seriesIndex) < list.size())
      setText(mc, "titleText", list[std::size_t(seriesIndex)].name);
    const std::int32_t duplicate = sm->duplicateTicket();
    const std::int32_t capsule = sm->capsuleTicket();
    setText(mc, "duplicateBeforeNumText", sm->getDuplicateTicketlDispMax999());
    setText(mc, "duplicateAfterNumText",
            afterText(duplicate, ConstantTag::DUPLICATE_TICKET_GACHA_ONCE_COST));
    setText(mc, "capsuleBeforeNumText", sm->getCapsuleTicketlDispMax999());
    setText(mc, "capsuleAfterNumText",
            afterText(capsule, ConstantTag::CAPSULE_TICKET_GACHA_ONCE_COST));
    const std::pair<std::shared_ptr<rt::DisplayObjectContainer>, bool> choices[] = {
        {duplicateTicketButton, duplicate < ConstantTag::DUPLICATE_TICKET_GACHA_ONCE_COST},
        {capsuleTicketButton, capsule < ConstantTag::CAPSULE_TICKET_GACHA_ONCE_COST}};
    // Nothing here reverses these steps, so the dialog keeps the choices it had at _start, even if
    // the balance changes while it is open. The array holds its own shared_ptr, which is why the
    // button can still be used after the erase.
    for (const auto& [button, short_] : choices) {
      if (!button || !short_) continue;
      MyUtil::meidoChange(*button, -0.5);
      // Taken out of the dialog's buttons so that the end of the opening leaves it off.
      std::erase(buttons, button);
      corvalt::McUtil::disableTap(button);
    }
  }
  // Comes last so that texts and button states are settled before the opening begins. Without a
  // StatusManager the dialog still opens, with its texts untouched.
  openCommon();
}

}  // namespace game
