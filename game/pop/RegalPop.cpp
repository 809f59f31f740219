/*
 * Shows one of two masked, scrolling texts at a time. The constructor builds a scroller for each
 * tab, changeTab decides which one is visible and running, and play_loop steps that one alone. A
 * tab tap only records its number and raises bit 2.
 */
#include "game/pop/RegalPop.h"

#include <string>

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

RegalPop::RegalPop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1)});
  for (std::int32_t n = 1; n <= TAB_MAX; ++n) {
    const std::string k = std::to_string(n);
    tabHitArea[n] = find<rt::DisplayObjectContainer>("mc_dialog.tabHitArea" + k);
    tab[n] = find<rt::DisplayObject>("mc_dialog.tab" + k);
    mc_container[n] = find<rt::Sprite>("mc_dialog.mc_container" + k);
    mc_mask[n] = find<rt::DisplayObject>("mc_dialog.mc_mask" + k);
    // The tab picture takes no taps itself; the separate hit area does. Only interactive objects
    // have the mouse flag, hence the cast.
    if (auto* picture = dynamic_cast<rt::InteractiveObject*>(tab[n].get()))
      picture->setMouseEnabled(false);
    if (tabHitArea[n] && main && main->myClickManager) {
      // n is copied into the listener, so each hit area reports its own number after the loop has
      // moved on.
      main->myClickManager->addEventListener(tabHitArea[n], [this, n = n](rt::MouseEvent&) {
        buttonNo = n;
        buttonFlg |= 2;
      });
      main->myClickManager->setKey(tabHitArea[n], n);
    }
    // Without a container the slot's scroller stays null, as slot 0 always does, so every use
    // tests it.
    if (!mc_container[n]) continue;
    if (mc_mask[n]) mc_container[n]->setMask(mc_mask[n]);
    scroll[n] = std::make_unique<MyScroll>(mc_container[n]);
    scroll[n]->checkMySize();
  }
  // Both texts measured and in place before the dialog opens.
  for (auto& s : scroll)
    if (s) {
      s->_start();
      s->play_loop();
    }
}

RegalPop::~RegalPop() = default;

std::shared_ptr<RegalPop> RegalPop::create() {
  return rt::Library::instance().create<RegalPop>("RegalPop");
}

void RegalPop::_start(std::int32_t openTab) {
  openCommon();
  changeTab(openTab);
  // changeTab returns early when the tab is already selected, so reopening on the same tab relies
  // on this reset.
  for (auto& s : scroll)
    if (s) s->movementReset();
}

void RegalPop::changeTab(std::int32_t n) {
  // The range check also guards the array index: only 1 and 2 get through.
  if (n == selectedTab || n < 1 || n > TAB_MAX) return;
  selectedTab = n;
  // Hides and stops every tab before showing one, so no scroller but the chosen one is left
  // running.
  for (std::int32_t t = 1; t <= TAB_MAX; ++t) {
    for (const auto& o : {tab[t], mc_mask[t]})
      if (o) o->setVisible(false);
    if (mc_container[t]) mc_container[t]->setVisible(false);
    if (scroll[t]) {
      scroll[t]->_stop();
      scroll[t]->movementReset();
    }
  }
  for (const auto& o : {tab[n], mc_mask[n]})
    if (o) o->setVisible(true);
  if (mc_container[n]) mc_container[n]->setVisible(true);
  if (scroll[n]) scroll[n]->_start();
}

void RegalPop::play_loop() {
  if (selectedTab >= 1 && selectedTab <= TAB_MAX && scroll[selectedTab])
    scroll[selectedTab]->play_loop();
}

// The hit areas' listeners hold a bare this, so they are removed here, and each scroller is taken
// down with _remove before it is freed.
void RegalPop::_delete() {
  for (std::int32_t t = 1; t <= TAB_MAX; ++t) {
    if (tabHitArea[t] && main && main->myClickManager)
      main->myClickManager->removeEventListener(tabHitArea[t]);
    if (mc_container[t]) mc_container[t]->setMask(nullptr);
    if (scroll[t]) {
      scroll[t]->_remove();
      scroll[t].reset();
    }
  }
  BasePop::_delete();
}

}  // namespace game
