/*
 * Asks whether to unlock a uniform and later shows the result in the same popup. _start keeps the
 * id and cost and fills in the question; startGetEnshutsu finds the uniform again through
 * targetId, so it has to come after _start.
 */
#include "game/pop/list/UniformGetKakuninPop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/list/UniformMC.h"
#include "runtime/assets/Library.h"

namespace game {

UniformGetKakuninPop::UniformGetKakuninPop() : GetKakuninPop("uniformNameText") {
  uniformMC = find<UniformMC>("mc_dialog.photoMC.uniform");
}

std::shared_ptr<UniformGetKakuninPop> UniformGetKakuninPop::create() {
  return rt::Library::instance().create<UniformGetKakuninPop>("UniformGetKakuninPop");
}

std::shared_ptr<const UniformData> UniformGetKakuninPop::data() const {
  return main && main->dataTables && main->dataTables->uniformDataMaster
             ? main->dataTables->uniformDataMaster->getData(targetId)
             : nullptr;
}

void UniformGetKakuninPop::_start(MainScene* scene, std::int32_t id, std::int32_t cost) {
  mainScene = scene;
  targetId = id;
  targetCost = cost;
  if (uniformMC) uniformMC->changeBmp(id);
  // targetId must already be set here, because data() takes no argument and reads it.
  const auto d = data();
  setText("bonusMC.bonusText", percent(d ? d->bonusRate() : 0) + "％");
  // Happy coins read as plain digits here, without grouping.
  setText("costMC.costText", std::to_string(cost));
  openQuestion();
  showFinger(id == 1);
}

void UniformGetKakuninPop::startGetEnshutsu() {
  const auto d = data();
  showResult(d ? d->name() : "???",
             "制服の効果で売上が" + percent(d ? d->bonusRate() : 0) + "%UP！");
}

void UniformGetKakuninPop::_delete() {
  if (uniformMC) uniformMC->_delete();
  uniformMC.reset();
  BasePop::_delete();
}

}  // namespace game
