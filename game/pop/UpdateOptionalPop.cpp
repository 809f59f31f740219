/*
 * Picks the store wording once, at construction, and leaves acting on either button's bit to the
 * owner.
 */
#include "game/pop/UpdateOptionalPop.h"
#include "game/corvalt/utility/Device.h"

#include "runtime/assets/Library.h"

namespace game {

UpdateOptionalPop::UpdateOptionalPop() {
  setupFrames(7, 11);
  storeText = find<rt::TextField>("mc_dialog.storeText");
  if (storeText) {
    // Any platform other than iOS gets the Google Play sentence.
    storeText->setText(corvalt::Device::isIos()
                           ? "App Storeでアプリを\nアップデートしてください。"
                           : "Google Playでアプリを\nアップデートしてください。");
    // The label takes no mouse input, so it cannot catch a tap.
    storeText->setMouseEnabled(false);
  }
  registerButtons({bitButton("closeButton", 1), bitButton("okButton", 2)});
}

std::shared_ptr<UpdateOptionalPop> UpdateOptionalPop::create() {
  return rt::Library::instance().create<UpdateOptionalPop>("UpdateOptionalPop");
}

}  // namespace game
