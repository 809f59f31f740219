#pragma once
// The base of the transfer's two typing dialogs. Each field takes only ASCII letters and
// digits and first shows its layout's placeholder. OK starts dark and untappable. When the
// keyboard comes to a field every placeholder still shown goes and OK is disabled again; when
// it goes away each field loses its line breaks (a paste may bring them) and is cut to its
// length. OK works only when every field has a length it accepts, which is checked after each
// edit as well as when the keyboard goes.
//
// While such a dialog is open the Back key does nothing: the application's Back handler is
// taken off from _start until the close animation ends, and put back at a disposal without it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class HikitugiTextInputPop : public BasePop {
 public:
  // Removes every line break (CR LF, LF CR, CR, LF) and keeps the first maxLength characters.
  static std::string normalise(const std::string& text, int maxLength);

  void frameEnd() override;
  void _delete() override;

  // The keyboard's coming and going (the runtime raises both as the focus enters and leaves
  // the fields); public so an owner without a keyboard can drive them.
  void keyboardActivated();
  void keyboardDeactivated();

  bool okEnabled() const { return okEnabled_; }
  std::shared_ptr<rt::DisplayObjectContainer> okButton;

 protected:
  struct Field {
    std::shared_ptr<rt::TextField> text;
    int minLength;
    int maxLength;
    bool placeholderShown = true;
  };
  HikitugiTextInputPop();
  // Sets up a field of the body; call in the order the fields are checked.
  std::shared_ptr<rt::TextField> addField(const std::string& name, int minLength, int maxLength);
  // Copies the fields' texts as OK is tapped, before the owner sees bit 2.
  virtual void takeTexts() = 0;
  // Opens with the Back key detached.
  void openDetached();
  // The field's text, or empty while its placeholder shows.
  std::string typed(const std::shared_ptr<rt::TextField>& field) const;

 private:
  // Whether every field, its line breaks removed and cut to its length, has a length it
  // accepts.
  bool fieldsFit() const;
  void setOk(bool enabled);
  void attachBackKey();

  std::vector<Field> fields;
  bool okEnabled_ = false;
  bool backKeyDetached = false;
};

}  // namespace game
