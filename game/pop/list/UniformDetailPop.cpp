/*
 * Shows a uniform on the friend figures, with its name and comment. The constructor gives each
 * figure its type, face and idle pose; _start then looks the uniform up and changes head and body
 * by that type. _delete disposes the figures before the base popup.
 */
#include "game/pop/list/UniformDetailPop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/CharacterBase.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

UniformDetailPop::UniformDetailPop() {
  setupFrames(6, 11);
  auto closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  if (closeButton && main && main->myClickManager)
    main->myClickManager->addEventListener(closeButton,
                                           [this](rt::MouseEvent&) { buttonFlg |= 1; });
  registerButtons({closeButton});
  // Six slots let the index match the clip names char1 to char5. Slot 0 and a figure that was not
  // found stay null, which is why the later loops skip nulls.
  friends.resize(6);
  for (std::int32_t i = 1; i <= 5; ++i) {
    auto c = find<CharacterBase>("mc_dialog.shareMC.char" + std::to_string(i));
    if (!c) continue;
    // char1 becomes type 2 and char5 type 6; _start reads the type back through dispCharacterType.
    c->_start(i + 1);
    c->changeFaceDisp(1);
    c->startIdleAnim();
    corvalt::McUtil::disableTap(c.get());
    friends[std::size_t(i)] = c;
  }
}

std::shared_ptr<UniformDetailPop> UniformDetailPop::create() {
  return rt::Library::instance().create<UniformDetailPop>("UniformDetailPop");
}

void UniformDetailPop::_start(std::int32_t uniformId) {
  if (uniformId == 0) return;
  dispUniformId = uniformId;
  openCommon();
  auto data = main && main->dataTables && main->dataTables->uniformDataMaster
                  ? main->dataTables->uniformDataMaster->getData(uniformId)
                  : nullptr;
  // The popup is already open at this point, so an id without data leaves the earlier looks and
  // texts in view.
  if (!data) return;
  for (auto& c : friends) {
    if (!c) continue;
    const std::int32_t type = c->dispCharacterType();
    c->changeHead(data->getKisekaeID(type, ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD));
    c->changeBody(data->getKisekaeID(type, ConstantTag::KISEKAE_SKIN_CATEGORY_BODY));
  }
  if (auto t = find<rt::TextField>("mc_dialog.uniformNameText")) t->setText(data->name());
  if (auto t = find<rt::TextField>("mc_dialog.uniformCommentText"))
    t->setText(Pro::kaigyo_henkan(data->comment()));
}

void UniformDetailPop::_delete() {
  for (auto& c : friends)
    if (c) c->_delete();
  // Emptied so that a second _delete finds no figure to dispose again.
  friends.clear();
  BasePop::_delete();
}

}  // namespace game
