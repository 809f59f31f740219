#include "game/pop/list/SendenAreaExpandKakuninPop.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/Customer.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using corvalt::McUtil;

namespace {

// The plain decimal form of a percentage: 50, 12.5.
std::string plain(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

SendenAreaExpandKakuninPop::SendenAreaExpandKakuninPop() {
  setupFrames(9, 14);
  auto closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  auto buyButton = find<rt::DisplayObjectContainer>("mc_dialog.buyButton");
  auto okButton = find<rt::DisplayObjectContainer>("mc_dialog.okButton");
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
  for (std::size_t i = 1; i < customers.size(); ++i) {
    customers[i] = find<Customer>("mc_dialog.photoMC.customer" + std::to_string(i));
    McUtil::disableTap(customers[i]);
  }
}

std::shared_ptr<SendenAreaExpandKakuninPop> SendenAreaExpandKakuninPop::create() {
  return rt::Library::instance().create<SendenAreaExpandKakuninPop>("SendenAreaExpandKakuninPop");
}

void SendenAreaExpandKakuninPop::setText(const char* path, const std::string& text, bool html) {
  auto field = find<rt::TextField>(std::string("mc_dialog.") + path);
  if (!field) return;
  if (html)
    field->setHtmlText(text);
  else
    field->setText(text);
}

void SendenAreaExpandKakuninPop::showPart(const char* path, bool on) {
  if (auto o = find<rt::DisplayObject>(std::string("mc_dialog.") + path)) o->setVisible(on);
}

double SendenAreaExpandKakuninPop::bonusPercent() const {
  return main && main->dataTables ? main->dataTables->getAdvertizeAreaBonusRate(targetLevel) * 100
                                  : 0;
}

void SendenAreaExpandKakuninPop::_start(MainScene* scene, std::int32_t level, double cost) {
  mainScene = scene;
  targetLevel = std::min(level, ConstantTag::ADVERTIZE_LEVEL_MAX);
  targetCost = cost;
  // The preview stands still as a silhouette until the area is bought.
  for (std::size_t i = 1; i < customers.size(); ++i) {
    if (!customers[i]) continue;
    customers[i]->changeCharType((targetLevel - 1) * ConstantTag::CUSTOMER_KAIHO_PER_ONE_ADVERTIZE +
                                 static_cast<std::int32_t>(i) + ConstantTag::CUSTOMER_KAIHO_INIT);
    if (main && main->pro) main->pro->changeShadow(*customers[i]);
  }
  setText("bonusMC.bonusText", plain(bonusPercent()) + "％");
  const auto parts = Tutility::convertMoneyStyle(cost, true);
  setText("costMC.costText",
          parts[0] + "." + parts[1] + "<font color=\"" + ConstantTag::COLOR_CODE_PINK + "\">" +
              parts[2] + "</font>",
          true);
  setText("areaNameText", "???");
  openCommon();
  auto finger = find<rt::MovieClip>("mc_dialog.tutorialFinger");
  if (finger) {
    finger->setVisible(targetLevel == 1);
    if (targetLevel == 1)
      finger->gotoAndPlay(2);
    else
      finger->gotoAndStop(1);
  }
}

void SendenAreaExpandKakuninPop::startGetEnshutsu() {
  playSE("se_parameter_up");
  for (auto& customer : customers)
    if (customer && main && main->pro) main->pro->endShadow(*customer);
  showPart("okButton", true);
  for (const char* name : {"closeButton", "buyButton", "photoMC.shadow", "costMC", "bonusMC"})
    showPart(name, false);
  for (const char* name : {"resultMC", "cracker1", "cracker2"}) showPart(name, true);
  if (main && main->dataTables)
    setText("areaNameText", main->dataTables->getAdvertizeAreaName(targetLevel));
  setText("resultMC.resultText", "宣伝の効果で売上が" + plain(bonusPercent()) + "%UP！");
  showPart("afterDialogText", true);
  showPart("dialogText", false);
  auto finger = find<rt::MovieClip>("mc_dialog.tutorialFinger");
  if (finger && finger->visible()) {
    finger->setVisible(false);
    finger->stop();
  }
}

void SendenAreaExpandKakuninPop::_delete() {
  for (auto& customer : customers)
    if (customer) customer->_delete();
  customers = {};
  BasePop::_delete();
}

}  // namespace game
