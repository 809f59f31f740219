/*
 * Offers two choices and a way out, and turns each tap into one bit of buttonFlg. The constructor
 * ties three tap areas to the three small handlers, and _start opens the popup and moves the
 * choices to fit the screen. The popup itself starts nothing: the bits stay set for whoever reads
 * them.
 */
#include "game/pop/KisekaeModeSelectPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

KisekaeModeSelectPop::KisekaeModeSelectPop() {
  setupFrames(5, 8);
  haikei = find<rt::MovieClip>("haikei");
  hitArea1 = find<rt::MovieClip>("mc_dialog.hitArea1");
  hitArea2 = find<rt::MovieClip>("mc_dialog.hitArea2");
  icon1 = find<rt::MovieClip>("mc_dialog.icon1");
  icon2 = find<rt::MovieClip>("mc_dialog.icon2");
  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    const std::pair<std::shared_ptr<rt::MovieClip>, void (KisekaeModeSelectPop::*)()> taps[] = {
        {haikei, &KisekaeModeSelectPop::onCloseButton},
        {hitArea1, &KisekaeModeSelectPop::onKisekaeSkin},
        {hitArea2, &KisekaeModeSelectPop::onKisekaeCafe}};
    for (const auto& [area, handler] : taps) {
      if (!area) continue;
      // A C++17 lambda cannot capture a structured binding by name, so h takes a copy of the
      // member pointer, which also outlives the local table.
      clicks->addEventListener(area, [this, h = handler](rt::MouseEvent&) { (this->*h)(); });
      clicks->setDownMeido(area, 0);
    }
  }
  registerButtons({haikei, hitArea1, hitArea2});
  // The icons take no taps themselves; the choices are tapped through hitArea1 and hitArea2.
  corvalt::McUtil::disableTap(icon1);
  corvalt::McUtil::disableTap(icon2);
}

std::shared_ptr<KisekaeModeSelectPop> KisekaeModeSelectPop::create() {
  return rt::Library::instance().create<KisekaeModeSelectPop>("KisekaeModeSelectPop");
}

void KisekaeModeSelectPop::_start(MainScene* mainSceneTemp) {
  mainScene = mainSceneTemp;
  openCommon();
  // The choices follow the footer, which moves down with the screen fit and without a banner.
  double shift = main ? main->adjY : 0;
  // With adjY at 30 and no ads, the shift is 110.
  if (main && main->adManager && main->adManager->isNoAdMode()) shift += 80;
  // Icons and hit areas move by the same amount, so they stay aligned. The shift is added to the
  // current y, so a second _start on the same popup would add it again.
  for (const auto& o : {icon1, icon2, hitArea1, hitArea2})
    if (o) o->setY(o->y() + shift);
}

void KisekaeModeSelectPop::_delete() {
  mainScene = nullptr;
  icon1.reset();
  icon2.reset();
  hitArea1.reset();
  hitArea2.reset();
  haikei.reset();
  BasePop::_delete();
}

}  // namespace game
