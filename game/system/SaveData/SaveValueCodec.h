#pragma once
// How one value of the save store becomes one row of the save table and back: the type code
// ("P", "A", "AA", "VI", "VVI", ...), the value text in list or table form, the copies that keep
// the live map apart from the shadow copy, and the comparison that decides whether a key is
// rewritten. This is the save file's on-disk format: older saves must keep reading back the
// same way, so every rule here is fixed, quirks included (no quoting or escaping; only the
// first CR LF of a text is folded).
#include <string>

#include "runtime/value/Value.h"

namespace game {

class SaveValueCodec {
 public:
  // What the flush binds for one value: the type code and the text of the value column.
  struct Encoded {
    std::string type;
    std::string text;
  };

  // True for a plain array and for the ten vector kinds (int, uint, Number, String, Boolean
  // and vectors of those); any other value is a scalar for the store.
  static bool isArrayValue(const rt::Value& v);

  static std::string typeCode(const rt::Value& v);

  // An element's text: numbers by the language's rule, Booleans "true"/"false", texts as
  // they are, null "null"; undefined, NaN and the text "undefined" give the empty text.
  static std::string elementText(const rt::Value& e);

  // List form: each element's text and a line feed. Table form: per outer element its own
  // elements each followed by a tab, then a line feed (a scalar element: its text and a line
  // feed).
  static std::string listForm(const rt::Value& list);
  static std::string tableForm(const rt::Value& list);

  // A non-null value (the flush handles null and undefined itself).
  static Encoded encode(const rt::Value& v);

  // A row back into a value. `column` is the value column as the database gave it (normally a
  // String; NULL for a row written by hand). A type code that is not one of the thirteen keeps
  // its text as a scalar, so the row is left as it is until the game writes the key again.
  static rt::Value decode(const std::string& type, const rt::Value& column);

  // Whether the flush must rewrite a key: scalars compare loosely, a scalar never equals an
  // array, arrays must match exactly (kind, element type, length, strictly equal elements).
  static bool changed(const rt::Value& value, const rt::Value& shadow);
};

}  // namespace game
