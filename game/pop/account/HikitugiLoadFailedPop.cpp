#include "game/pop/account/HikitugiLoadFailedPop.h"

#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Language.h"

namespace game {

HikitugiLoadFailedPop::HikitugiLoadFailedPop() {
  setupFrames(7, 10);
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<HikitugiLoadFailedPop> HikitugiLoadFailedPop::create() {
  return rt::Library::instance().create<HikitugiLoadFailedPop>("HikitugiLoadFailedPop");
}

void HikitugiLoadFailedPop::fitOnOneLine(rt::TextField& text) {
  // A sentence a little longer than a line would wrap anywhere, a word cut in two: set a
  // little smaller it reads on one line. A longer one wraps at the notice's own size.
  const double original = text.defaultTextFormat().size.value_or(MESSAGE_SIZE_MIN);
  rt::TextFormat format;
  for (double size = original; text.numLines() > 1 && size > MESSAGE_SIZE_MIN;) {
    format.size = --size;
    text.setTextFormat(format);
  }
  if (text.numLines() > 1) {
    format.size = original;
    text.setTextFormat(format);
  }
}

void HikitugiLoadFailedPop::_start(const std::string& serverMessage) {
  // Plain text, never markup: it comes from the server; one longer than the notice holds is
  // not shown cut, the notice's own hint stands instead.
  if (!serverMessage.empty() && rt::u16len(serverMessage) <= MESSAGE_MAX)
    if (auto text = find<rt::TextField>("mc_dialog.messageText")) {
      text->setText(serverMessage);
      fitOnOneLine(*text);
    }
  openCommon();
}

}  // namespace game
