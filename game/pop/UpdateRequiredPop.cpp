/*
 * Fits both the message and the button label to the platform's store at construction, and
 * registers a single button, so no close bit exists.
 */
#include "game/pop/UpdateRequiredPop.h"
#include "game/corvalt/utility/Device.h"

#include "runtime/assets/Library.h"

namespace game {

UpdateRequiredPop::UpdateRequiredPop() {
  setupFrames(7, 11);
  storeText = find<rt::TextField>("mc_dialog.storeText");
  okText = find<rt::TextField>("mc_dialog.okButton.okText");
  const bool ios = corvalt::Device::isIos();
  if (storeText) {
    storeText->setText(ios ? "App Storeでアプリを\nアップデートしてください。"
                           : "Google Playでアプリを\nアップデートしてください。");
    storeText->setMouseEnabled(false);
  }
  if (okText) {
    okText->setText(ios ? "App Storeへ" : "Google Playへ");
    // The label sits inside okButton; with its mouse input off, a tap on the words is left to the
    // button.
    okText->setMouseEnabled(false);
  }
  registerButtons({bitButton("okButton", 1)});
}

std::shared_ptr<UpdateRequiredPop> UpdateRequiredPop::create() {
  return rt::Library::instance().create<UpdateRequiredPop>("UpdateRequiredPop");
}

}  // namespace game
