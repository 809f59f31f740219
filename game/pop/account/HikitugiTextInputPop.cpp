/*
 * Runs the typing dialogs' length checks, their OK button and the detaching of the Back key.
 * Derived constructors call addField, which hooks the keyboard and change events of a field; those
 * handlers end in setOk, which keeps okEnabled_, the tint and the taps in step. A tap on OK runs
 * takeTexts, where the derived class reads its fields through typed. openDetached takes the Back
 * handler off, and frameEnd or _delete, whichever comes first, returns it.
 */
#include "game/pop/account/HikitugiTextInputPop.h"

#include "game/Main.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/system/MyClickManager.h"
#include "runtime/events/Event.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/value/Language.h"

namespace game {

HikitugiTextInputPop::HikitugiTextInputPop() {
  okButton = find<rt::DisplayObjectContainer>("mc_dialog.okButton");
  if (okButton && main && main->myClickManager)
    main->myClickManager->addEventListener(okButton, [this](rt::MouseEvent&) {
      // The texts are copied before the bit is set, so an owner that sees bit 2 finds the texts of
      // that tap.
      takeTexts();
      buttonFlg |= 2;
    });
  registerButtons({bitButton("closeButton", 1), okButton});
  // No field is registered yet and fieldsFit is true for an empty list, so OK is turned off
  // explicitly.
  setOk(false);
}

std::string HikitugiTextInputPop::normalise(const std::string& text, int maxLength) {
  std::string out;
  out.reserve(text.size());
  // Line breaks go before the cut so that they use up none of the length: with maxLength 8, four
  // letters, CR LF and four more letters keep all eight letters.
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return rt::u16substr(out, 0, static_cast<std::size_t>(maxLength));
}

std::shared_ptr<rt::TextField> HikitugiTextInputPop::addField(const std::string& name,
                                                              int minLength, int maxLength) {
  auto field = find<rt::TextField>("mc_dialog." + name);
  if (!field) return nullptr;
  field->setType(rt::TextFieldType::INPUT);
  field->setRestrict("A-Za-z0-9");
  field->addEventListener(rt::SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE,
                          [this](rt::Event&) { keyboardActivated(); });
  field->addEventListener(rt::SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE,
                          [this](rt::Event&) { keyboardDeactivated(); });
  // OK works as soon as what is typed will do, so the tap that leaves the field reaches it.
  field->addEventListener(rt::Event::CHANGE, [this](rt::Event&) { setOk(fieldsFit()); });
  fields.push_back({field, minLength, maxLength});
  return field;
}

void HikitugiTextInputPop::keyboardActivated() {
  for (auto& f : fields) {
    if (!f.placeholderShown) continue;
    // The flag is not set again, so a field emptied later counts as empty text and fails on its
    // length.
    f.placeholderShown = false;
    f.text->setText("");
  }
  setOk(false);
}

void HikitugiTextInputPop::keyboardDeactivated() {
  for (auto& f : fields)
    if (!f.placeholderShown) f.text->setText(normalise(f.text->text(), f.maxLength));
  setOk(fieldsFit());
}

bool HikitugiTextInputPop::fieldsFit() const {
  for (const auto& f : fields) {
    if (f.placeholderShown) return false;
    // The text is cut before it is counted, so 20 characters in an 8 to 16 field count as 16 and
    // fit.
    const auto n = static_cast<int>(rt::u16len(normalise(f.text->text(), f.maxLength)));
    if (n < f.minLength || n > f.maxLength) return false;
  }
  return true;
}

void HikitugiTextInputPop::setOk(bool enabled) {
  okEnabled_ = enabled;
  if (!okButton) return;
  MyUtil::meidoChange(*okButton, enabled ? 0 : -0.42);
  if (enabled)
    corvalt::McUtil::enableTap(okButton.get());
  else
    corvalt::McUtil::disableTap(okButton.get());
}

// A field that was not registered through addField has no placeholder flag and gives its text as
// it stands; a null field gives an empty string.
std::string HikitugiTextInputPop::typed(const std::shared_ptr<rt::TextField>& field) const {
  for (const auto& f : fields)
    if (f.text == field) return f.placeholderShown ? std::string() : f.text->text();
  return field ? field->text() : std::string();
}

void HikitugiTextInputPop::openDetached() {
  // Only a handler that is there is taken off, so the disposal never adds one.
  if (!backKeyDetached && main && main->keyDownEnabled()) {
    main->KeyDownEventDisable();
    backKeyDetached = true;
  }
  openCommon();
}

void HikitugiTextInputPop::attachBackKey() {
  // Makes a second call do nothing, so a _delete after frameEnd does not enable the handler twice.
  if (!backKeyDetached) return;
  backKeyDetached = false;
  if (main) main->KeyDownEventEnable();
}

void HikitugiTextInputPop::frameEnd() {
  attachBackKey();
  BasePop::frameEnd();
}

void HikitugiTextInputPop::_delete() {
  attachBackKey();
  BasePop::_delete();
}

}  // namespace game
