/*
 * Fills and runs the dialog for one news item. _start puts date, title and body into the clip,
 * then chooses between two layouts by whether a present is attached. With a present, the receive
 * button shows until the item counts as received; otherwise the close button shows at once. The
 * scrolling body is handed to ScrollText, which play_loop drives and _delete releases.
 */
#include "game/pop/menu/MailViewPop.h"

#include "game/Main.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace game {

MailViewPop::MailViewPop() {
  setupFrames(7, 11);
  receiveButton = bitButton("receiveButton", 2);
  closeButton = bitButton("closeButton", 1);
  registerButtons({closeButton, receiveButton});
  presentDisp = find<rt::DisplayObjectContainer>("mc_dialog.presentDisp");
  receivedDisp = find<rt::DisplayObject>("mc_dialog.presentDisp.receivedDisp");
  // The panel acts as one mouse target, its children get no mouse events of their own.
  if (presentDisp) presentDisp->setMouseChildren(false);
  // Shown once _start has decided.
  if (receiveButton) receiveButton->setVisible(false);
  // Both buttons start hidden because which one belongs on screen depends on the item.
  if (closeButton) closeButton->setVisible(false);
  if (mc) text.attach(*mc);
}

std::shared_ptr<MailViewPop> MailViewPop::create() {
  return rt::Library::instance().create<MailViewPop>("MailViewPop");
}

void MailViewPop::_start(std::int32_t id, const std::string& date, const std::string& title,
                         const std::string& message, std::int32_t dia) {
  newsId = id;
  present = dia;
  for (const auto& [name, value] : {std::pair{"dateText", date}, std::pair{"titleText", title}})
    if (auto t = find<rt::TextField>(std::string("mc_dialog.") + name)) {
      t->setMouseEnabled(false);
      t->setText(value);
    }
  // Each layout has its own scroll bar, and only the matching one is shown and passed to
  // ScrollText.
  auto bar1 = find<rt::Sprite>("mc_dialog.scrollBar1");
  auto bar2 = find<rt::Sprite>("mc_dialog.scrollBar2");
  const bool withPresent = present > 0;
  if (bar1) bar1->setVisible(withPresent);
  if (bar2) bar2->setVisible(!withPresent);
  if (presentDisp) presentDisp->setVisible(withPresent);
  if (withPresent) {
    if (auto v = find<rt::TextField>("mc_dialog.presentDisp.valueText"))
      v->setText(std::to_string(present));
    // Without a StatusManager the present counts as not yet received, so the receive button
    // appears.
    const StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
    if (sm && sm->isViewedNews(id)) {
      receivedDia();
    } else {
      if (receivedDisp) receivedDisp->setVisible(false);
      if (receiveButton) receiveButton->setVisible(true);
    }
  } else if (closeButton) {
    closeButton->setVisible(true);
  }
  text.show(message, withPresent ? WINDOW_WITH_PRESENT : WINDOW_PLAIN, withPresent ? bar1 : bar2,
            find<rt::Sprite>("mc_dialog.scrollHandler"));
  openCommon();
}

void MailViewPop::receivedDia() {
  if (receiveButton) receiveButton->setVisible(false);
  if (receivedDisp) receivedDisp->setVisible(true);
  if (closeButton) closeButton->setVisible(true);
}

void MailViewPop::_delete() {
  // The scroller goes first, while the clips it moves are still held by the dialog.
  text.remove();
  BasePop::_delete();
}

}  // namespace game
