#include "game/pop/list/UniformGetKakuninPop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/list/UniformMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/value/Language.h"

namespace game {

using corvalt::McUtil;

UniformGetKakuninPop::UniformGetKakuninPop() {
  setupFrames(9, 14);
  auto closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  auto buyButton = find<rt::DisplayObjectContainer>("mc_dialog.buyButton");
  auto okButton = find<rt::DisplayObjectContainer>("mc_dialog.okButton");
  uniformMC = find<UniformMC>("mc_dialog.photoMC.uniform");
  if (main && main->myClickManager) {
    auto& clicks = *main->myClickManager;
    if (closeButton)
      clicks.addEventListener(closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (buyButton) clicks.addEventListener(buyButton, [this](rt::MouseEvent&) { buttonFlg |= 2; });
    if (okButton) clicks.addEventListener(okButton, [this](rt::MouseEvent&) { buttonFlg |= 4; });
  }
  registerButtons({closeButton, buyButton, okButton});
  for (const char* name : {"okButton", "resultMC", "cracker1", "cracker2", "afterDialogText"})
    showPart(name, false);
  for (const char* name : {"mc_dialog.photoMC", "mc_dialog.bonusMC", "mc_dialog.costMC",
                           "mc_dialog.resultMC", "mc_dialog.cracker1", "mc_dialog.cracker2"})
    McUtil::disableTap(find<rt::DisplayObjectContainer>(name));
  for (const char* name :
       {"mc_dialog.uniformNameText", "mc_dialog.bonusMC.bonusText", "mc_dialog.costMC.costText"})
    if (auto t = find<rt::TextField>(name)) t->setMouseEnabled(false);
}

std::shared_ptr<UniformGetKakuninPop> UniformGetKakuninPop::create() {
  return rt::Library::instance().create<UniformGetKakuninPop>("UniformGetKakuninPop");
}

void UniformGetKakuninPop::setText(const char* path, const std::string& text) {
  if (auto field = find<rt::TextField>(std::string("mc_dialog.") + path)) field->setText(text);
}

void UniformGetKakuninPop::showPart(const char* path, bool on) {
  if (auto o = find<rt::DisplayObject>(std::string("mc_dialog.") + path)) o->setVisible(on);
}

std::string UniformGetKakuninPop::bonusPercent() const {
  auto data = main && main->dataTables && main->dataTables->uniformDataMaster
                  ? main->dataTables->uniformDataMaster->getData(targetId)
                  : nullptr;
  return rt::numberToString(data ? data->bonusRate() * 100 : 0);
}

void UniformGetKakuninPop::_start(MainScene* scene, std::int32_t id, std::int32_t cost) {
  mainScene = scene;
  targetId = id;
  targetCost = cost;
  if (uniformMC) uniformMC->changeBmp(id);
  setText("bonusMC.bonusText", bonusPercent() + "％");
  setText("costMC.costText", std::to_string(cost));
  setText("uniformNameText", "???");
  openCommon();
  if (auto finger = find<rt::MovieClip>("mc_dialog.tutorialFinger")) {
    finger->setVisible(id == 1);
    if (id == 1)
      finger->gotoAndPlay(2);
    else
      finger->gotoAndStop(1);
  }
}

void UniformGetKakuninPop::startGetEnshutsu() {
  playSE("se_parameter_up");
  showPart("okButton", true);
  for (const char* name : {"closeButton", "buyButton", "photoMC.shadow", "costMC", "bonusMC"})
    showPart(name, false);
  for (const char* name : {"resultMC", "cracker1", "cracker2"}) showPart(name, true);
  auto data = main && main->dataTables && main->dataTables->uniformDataMaster
                  ? main->dataTables->uniformDataMaster->getData(targetId)
                  : nullptr;
  if (data) setText("uniformNameText", data->name());
  setText("resultMC.resultText", "制服の効果で売上が" + bonusPercent() + "%UP！");
  showPart("afterDialogText", true);
  showPart("dialogText", false);
  auto finger = find<rt::MovieClip>("mc_dialog.tutorialFinger");
  if (finger && finger->visible()) {
    finger->setVisible(false);
    finger->stop();
  }
}

void UniformGetKakuninPop::_delete() {
  if (uniformMC) uniformMC->_delete();
  uniformMC.reset();
  BasePop::_delete();
}

}  // namespace game
