/*
 * Shows one news entry and records taps on it in buttonFlg. create builds the row and attaches its
 * listener, _start fills it in and picks the read or unread look, closeMail switches an open row
 * to read, and _delete detaches it from the click manager and its parent.
 */
#include "game/clips/menus/AnnounceSelect.h"

#include "game/Main.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

AnnounceSelect::AnnounceSelect() : main(Main::getInstance()) {
  base = find<rt::MovieClip>("base");
  prezent = find<rt::DisplayObject>("prezent");
  for (const char* name : {"titleText", "dateText"})
    if (auto t = find<rt::TextField>(name)) t->setMouseEnabled(false);
  setMouseChildren(false);
}

std::shared_ptr<AnnounceSelect> AnnounceSelect::create() {
  auto row = rt::Library::instance().create<AnnounceSelect>("AnnounceSelect");
  if (row && row->main && row->main->myClickManager) {
    auto* clicks = row->main->myClickManager.get();
    // The listener is added here because the constructor runs before a shared_ptr to the row
    // exists. It holds a weak pointer, so it neither keeps the row alive nor touches one that is
    // gone.
    std::weak_ptr<AnnounceSelect> weak = row;
    clicks->addEventListener(row, [weak](rt::MouseEvent&) {
      if (auto r = weak.lock()) r->buttonFlg |= 1;
    });
    clicks->setDownMeido(row, 0);
  }
  return row;
}

void AnnounceSelect::_start(std::int32_t i, std::int32_t id, const std::string& title,
                            const std::string& date, std::int32_t dia) {
  index = i;
  newsId = id;
  if (auto t = find<rt::TextField>("titleText")) t->setText(title);
  if (auto t = find<rt::TextField>("dateText")) t->setText(date);
  const StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  // Without a status manager the entry counts as unread.
  if (sm && sm->isViewedNews(id)) {
    closeMail();
    return;
  }
  if (base) base->gotoAndStop(1);
  // An unread entry with dia 0 shows no present mark.
  if (prezent) prezent->setVisible(dia > 0);
}

void AnnounceSelect::closeMail() {
  if (prezent) prezent->setVisible(false);
  if (base) base->gotoAndStop(2);
}

void AnnounceSelect::_delete() {
  // The listener goes before the row leaves its parent. main is cleared at the end, so a repeated
  // call skips the click manager.
  if (main && main->myClickManager) main->myClickManager->removeEventListener(this);
  if (parent()) parent()->removeChild(this);
  main = nullptr;
}

}  // namespace game
