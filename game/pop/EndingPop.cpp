/*
 * Fills the card and prepares the share data up front: _start builds the message and renders the
 * picture to a bitmap, so both are ready before openEnd reveals the buttons. The popup disposes of
 * the bitmap in _delete, so whoever shares it must be done with it by then.
 */
#include "game/pop/EndingPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Tutility.h"
#include "game/pop/SharePop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"

namespace game {

EndingPop::EndingPop() {
  setupFrames(43, 48);
  closeButton = bitButton("closeButton", 1);
  shareButton = bitButton("shareButton", 2);
  picture = find<rt::DisplayObjectContainer>("mc_dialog.picture");
  shareText = find<rt::TextField>("mc_dialog.shareText");
  registerButtons({closeButton, shareButton});
  corvalt::McUtil::disableTap(picture);
  if (shareText) {
    shareText->setMouseEnabled(false);
    shareText->embedFonts = true;
  }
  if (closeButton) closeButton->setVisible(false);
  if (shareButton) shareButton->setVisible(false);
}

std::shared_ptr<EndingPop> EndingPop::create() {
  return rt::Library::instance().create<EndingPop>("EndingPop");
}

std::string EndingPop::endingMessage(const std::string& appName, const std::string& domain,
                                     const std::string& scheme) {
  return SharePop::shareMessage(appName, SharePop::appLink(domain, scheme),
                                "THANK YOU FOR PLAYING!");
}

std::string EndingPop::cardText(const std::string& appName) {
  return appName + "\nストーリーを最後までプレイしていただきありがとうございました！";
}

void EndingPop::_start() {
  openCommon(false);
  // Without main the name and the share message are empty, and the card shows its thank-you line
  // below an empty first line.
  const std::string name = main ? main->appName : "";
  shareMassage = main ? endingMessage(name, main->domain, main->scheme) : "";
  if (shareText) shareText->setText(cardText(name));
  // The picture is drawn centred on its own origin.
  if (picture) {
    const double w = picture->width();
    const double h = picture->height();
    // The capture starts half a size up and to the left of the origin: a 400 by 300 picture is
    // taken from -200, -150.
    shareBitmapData = Tutility::mcToBitmapData(*picture, -w / 2, -h / 2, w, h, 1);
  }
}

void EndingPop::openEnd() {
  BasePop::openEnd();
  if (closeButton) closeButton->setVisible(true);
  if (shareButton) shareButton->setVisible(true);
}

void EndingPop::_delete() {
  // Disposed explicitly because reset only drops this reference, and another holder could keep the
  // bitmap alive.
  if (shareBitmapData) shareBitmapData->dispose();
  shareBitmapData.reset();
  if (shareText) shareText->setText("");
  shareText.reset();
  picture.reset();
  closeButton.reset();
  shareButton.reset();
  BasePop::_delete();
}

}  // namespace game
