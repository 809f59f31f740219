/*
 * Draws one uniform entry from the uniform table and the player's status, and turns taps on it
 * into bits for whoever polls the row. initUniform stores the id and type, loads the pictures and
 * calls updateDisp, which hides the optional parts and then shows the set for one of four states:
 * locked and offered, locked and hidden, owned point uniform, or any other type. The tap listeners
 * from the constructor write buttonFlg and buttonNo and leave the display alone. _delete has to
 * come last, since it empties the row and drops its handles.
 */
#include "game/clips/list/UniformSelect.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/list/UniformMC.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/value/Language.h"

namespace game {

using corvalt::McUtil;
using CT = ConstantTag;

namespace {

// Both flags are needed: one covers the container itself, the other everything nested inside it.
void taps(rt::DisplayObjectContainer* o, bool on) {
  if (!o) return;
  o->setMouseEnabled(on);
  o->setMouseChildren(on);
}

// The bonus as the row writes it: "20%" and the tail in the small pink font.
std::string bonusHtml(double rate, const char* tail) {
  // The rate is a fraction of one, so 0.5 becomes "50%". The result holds font markup and has to
  // go through setText with html set to true.
  return rt::numberToString(rate * 100) + "%<font size=\"20\" color=\"" + CT::COLOR_CODE_PINK +
         "\">" + tail + "</font>";
}

}  // namespace

UniformSelect::UniformSelect() : main(Main::getInstance()) {
  base = find<rt::MovieClip>("base");
  checkBox = find<rt::MovieClip>("base.checkBox");
  detailButton = find<rt::DisplayObjectContainer>("base.detailButton");
  unLockButton = find<rt::MovieClip>("unLockButton");
  uniformMC = find<UniformMC>("base.uniformMC");
  if (auto back = find<rt::DisplayObjectContainer>("base.back"))
    backPicture = back->addChild(rt::make<rt::Bitmap>(nullptr, true));
  if (main && main->myClickManager) {
    auto& clicks = *main->myClickManager;
    // Each listener holds the row by plain pointer, so _delete must unregister it before the row
    // goes away. uniformId is read at tap time, so a row given a new id reports the new one. Bits
    // are OR-ed in and stay raised until the reader clears them; nothing in this class does.
    auto raise = [this](std::int32_t bit) {
      return [this, bit](rt::MouseEvent&) {
        buttonFlg |= bit;
        buttonNo = uniformId;
      };
    };
    if (unLockButton) clicks.addEventListener(unLockButton, raise(BIT_UNLOCK));
    if (auto dummy = find<rt::DisplayObject>("base.checkBox.dummy")) {
      clicks.addEventListener(dummy, raise(BIT_CHECK));
      clicks.setDownMeido(dummy.get(), 0);
    }
    if (detailButton) clicks.addEventListener(detailButton, raise(BIT_DETAIL));
  }
  for (const char* name : {"unLockButton.buttonImage", "uniformBonusDisp", "base.zeroBonusDisp",
                           "base.checkBox.yellow", "base.checkBox.blue", "secret", "shadow",
                           "dispCondition", "base.back"})
    McUtil::disableTap(find<rt::DisplayObjectContainer>(name));
  for (const char* name : {"base.checkBox.yellow", "base.checkBox.blue", "shadow", "base.kabuse"})
    if (auto o = find<rt::InteractiveObject>(name)) o->setMouseEnabled(false);
  for (const char* name : {"base.uniformNameText", "uniformUnlockPriceText"})
    if (auto t = find<rt::TextField>(name)) t->setMouseEnabled(false);
}

std::shared_ptr<UniformSelect> UniformSelect::create() {
  return rt::Library::instance().create<UniformSelect>("UniformSelect");
}

// A path that finds nothing is skipped silently, here and in setText.
void UniformSelect::show(const char* path, bool on) {
  if (auto o = find<rt::DisplayObject>(path)) o->setVisible(on);
}

void UniformSelect::setText(const char* path, const std::string& text, bool html) {
  auto field = find<rt::TextField>(path);
  if (!field) return;
  if (html)
    field->setHtmlText(text);
  else
    field->setText(text);
}

void UniformSelect::initUniform(std::int32_t id) {
  uniformId = id;
  auto data = main && main->dataTables && main->dataTables->uniformDataMaster
                  ? main->dataTables->uniformDataMaster->getData(id)
                  : nullptr;
  // The type is stored here and not looked up again by updateDisp: a later updateDisp notices that
  // a uniform has been unlocked, but a different uniform needs a new initUniform.
  dispType = data ? data->type() : 0;
  if (backPicture && main && main->bitmapDataMaster)
    backPicture->setBitmapData(main->bitmapDataMaster->getGameBmp(
        dispType == CT::UNIFORM_TYPE_BILLING ? "uniformBackBilling" : "uniformBackNormal"));
  if (uniformMC) uniformMC->changeBmp(id);
  updateDisp();
}

void UniformSelect::updateDisp() {
  // Everything optional goes off first, so a redraw after a state change keeps nothing of the
  // previous look. If the status or the table entry is missing, the row stays this bare.
  for (const char* name : {"unLockButton", "uniformBonusDisp", "base.zeroBonusDisp", "base.kabuse",
                           "secret", "shadow", "dispCondition"})
    show(name, false);
  // Set again only in the offered state, so it reads 0 for hidden and owned uniforms, even though
  // a hidden one writes its price as text.
  unlockCost = 0;
  if (checkBox) checkBox->gotoAndStop(1);
  auto* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  auto data = main && main->dataTables && main->dataTables->uniformDataMaster
                  ? main->dataTables->uniformDataMaster->getData(uniformId)
                  : nullptr;
  if (!sm || !data || !main->pro) return;
  const bool hasBonus = data->bonusRate() > 0;
  show(hasBonus ? "uniformBonusDisp" : "base.zeroBonusDisp", true);
  auto wornCheckBox = [&] {
    // The worn uniform shows frame 2 and has its taps switched off; any other shows frame 1 and
    // can be picked.
    const bool worn = sm->uniformSelectedId() == uniformId;
    if (!checkBox) return;
    checkBox->gotoAndStop(worn ? 2 : 1);
    taps(checkBox.get(), !worn);
  };
  if (dispType == CT::UNIFORM_TYPE_POINT &&
      sm->checkUniformStat(uniformId) == CT::STEP_POINT_UNIFORM_LOCKED) {
    // A locked point uniform splits here: once its display condition is met it is offered with
    // name, price and button, otherwise it stays an unnamed entry.
    if (sm->checkUniformDispCondition(uniformId)) {
      show("unLockButton", true);
      setText("base.uniformNameText", data->name());
      unlockCost = data->pointCost();
      setText("unLockButton.uniformUnlockPriceText", corvalt::Str::numberFormat(unlockCost));
      if (hasBonus)
        setText("uniformBonusDisp.bonusRateText", bonusHtml(data->bonusRate(), "UP！"), true);
      if (uniformMC) main->pro->endShadow(*uniformMC);
      // The order matters less than the pair: the row takes taps while base does not, so the
      // unlock button, which sits outside base, works and the check box and detail button inside
      // base do not.
      taps(this, true);
      taps(base.get(), false);
      show("shadow", true);
    } else {
      // The uniform of the next facility to buy: only what reveals it.
      for (const char* name : {"base.kabuse", "secret", "dispCondition"}) show(name, true);
      // Takes back the bonus part that was switched on above, before the state was known.
      show("uniformBonusDisp", false);
      show("base.zeroBonusDisp", false);
      setText("base.uniformNameText", "???");
      setText("unLockButton.uniformUnlockPriceText", "");
      // With dispUnlockStageNo 5 the text reads "設備5を購入する".
      setText("dispCondition.dispConditionText",
              "設備" + std::to_string(data->dispUnlockStageNo()) + "を購入する");
      setText("dispCondition.unlockCostText", std::to_string(data->pointCost()));
      // Darkens the picture into a silhouette. The offered and owned point states call endShadow
      // to undo it when the same row is redrawn later.
      if (uniformMC) {
        MyUtil::meidoChange(*uniformMC, 0);
        main->pro->changeShadow(*uniformMC);
      }
      taps(this, false);
      taps(base.get(), false);
      show("shadow", true);
    }
    return;
  }
  if (dispType == CT::UNIFORM_TYPE_POINT) {
    // The row may have been drawn as a silhouette before the unlock, so tint and shadow are both
    // reset.
    if (uniformMC) {
      MyUtil::meidoChange(*uniformMC, 0);
      main->pro->endShadow(*uniformMC);
    }
    setText("base.uniformNameText", data->name());
    if (hasBonus)
      setText("uniformBonusDisp.bonusRateText", bonusHtml(data->bonusRate(), "UP中！"), true);
    wornCheckBox();
    taps(this, true);
    taps(base.get(), true);
    return;
  }
  // A paid uniform the player owns.
  setText("base.uniformNameText", data->name());
  // This path never applies a shadow to the picture, so it has none to end; it resets the tint of
  // the check box instead.
  if (checkBox) MyUtil::meidoChange(*checkBox, 0);
  if (hasBonus)
    setText("uniformBonusDisp.bonusRateText", bonusHtml(data->bonusRate(), "UP中！"), true);
  wornCheckBox();
  taps(this, true);
  taps(base.get(), true);
}

void UniformSelect::changeEnableUnlockButton(bool enable) {
  // Changes taps and look but not visibility, so a button hidden by updateDisp stays hidden.
  // updateDisp does not set the button's frame, so the caller applies this after a redraw.
  if (dispType != CT::UNIFORM_TYPE_POINT || !unLockButton) return;
  taps(unLockButton.get(), enable);
  if (auto image = unLockButton->find<rt::MovieClip>("buttonImage"))
    image->gotoAndStop(enable ? 1 : 2);
}

bool UniformSelect::unlockButtonVisible() const { return unLockButton && unLockButton->visible(); }

void UniformSelect::_delete() {
  if (main && main->myClickManager) {
    // Unregistering comes first, while the handles and the dummy's path still lead to the objects
    // the listeners were added to.
    if (unLockButton) main->myClickManager->removeEventListener(unLockButton.get());
    if (auto dummy = find<rt::DisplayObject>("base.checkBox.dummy"))
      main->myClickManager->removeEventListener(dummy.get());
    if (detailButton) main->myClickManager->removeEventListener(detailButton.get());
  }
  // The pictures belong to the cache: detach them before the disposer frees what it finds.
  if (backPicture) {
    backPicture->setBitmapData(nullptr);
    if (backPicture->parent()) backPicture->parent()->removeChild(backPicture.get());
    backPicture.reset();
  }
  if (uniformMC) uniformMC->_delete();
  // setText looks the fields up by path, so this has to run before removeChildren takes the tree
  // apart.
  for (const char* name : {"base.uniformNameText", "unLockButton.uniformUnlockPriceText",
                           "uniformBonusDisp.bonusRateText", "dispCondition.dispConditionText",
                           "dispCondition.unlockCostText"})
    setText(name, "");
  // shared_from_this needs a row owned by a shared_ptr, as create returns it; _delete therefore
  // cannot be called from a destructor.
  if (main && main->mcInBmpDisposer)
    main->mcInBmpDisposer->deleteDisplayObject(
        std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), false);
  removeChildren();
  uniformMC.reset();
  base.reset();
  checkBox.reset();
  unLockButton.reset();
  detailButton.reset();
}

}  // namespace game
