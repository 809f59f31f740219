/*
 * Prepares a notice with two buttons, each leaving its own bit for the owner to answer.
 */
#include "game/pop/common/MaintenanceErrorPop.h"

#include "runtime/assets/Library.h"

namespace game {

MaintenanceErrorPop::MaintenanceErrorPop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1), bitButton("okButton", 2)});
}

std::shared_ptr<MaintenanceErrorPop> MaintenanceErrorPop::create() {
  return rt::Library::instance().create<MaintenanceErrorPop>("MaintenanceErrorPop");
}

}  // namespace game
