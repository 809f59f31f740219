/*
 * Wires a plain dialog whose single button only raises a bit; opening comes from the shared base,
 * and the owner reacts to the bit.
 */
#include "game/pop/account/HikitugiDataSaveCompletePop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiDataSaveCompletePop::HikitugiDataSaveCompletePop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<HikitugiDataSaveCompletePop> HikitugiDataSaveCompletePop::create() {
  return rt::Library::instance().create<HikitugiDataSaveCompletePop>("HikitugiDataSaveCompletePop");
}

}  // namespace game
