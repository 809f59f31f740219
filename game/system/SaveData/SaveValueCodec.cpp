#include "game/system/SaveData/SaveValueCodec.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "runtime/value/Language.h"

namespace game {
namespace {

using rt::Kind;
using rt::Value;

bool isScalarElementKind(Kind k) {
  return k == Kind::Int || k == Kind::Uint || k == Kind::Number || k == Kind::String ||
         k == Kind::Boolean;
}

const char* kindSuffix(Kind k) {
  switch (k) {
    case Kind::Int:
      return "I";
    case Kind::Uint:
      return "UI";
    case Kind::Number:
      return "N";
    case Kind::String:
      return "S";
    case Kind::Boolean:
      return "B";
    default:
      return nullptr;
  }
}

// The element kind of the inner vectors of a vector of vectors. An empty outer vector carries
// no inner kind in rt::Value; such a vector is written as a vector of int vectors.
Kind innerKind(const Value& v) {
  const auto& outer = v.list();
  if (outer.empty()) return Kind::Int;
  const Kind k = outer.front().isVector() ? outer.front().elementKind() : Kind::Undefined;
  for (const auto& inner : outer)
    if (!inner.isVector() || inner.elementKind() != k) return Kind::Undefined;
  return k;
}

// Rows of a list or table text: the first CR LF folded to a line feed, split at line feeds, and
// the piece after the last line feed dropped.
std::vector<std::string> splitRows(std::string text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  if (const auto p = text.find("\r\n"); p != std::string::npos) text.erase(p, 1);
  std::size_t start = 0;
  for (;;) {
    const auto p = text.find('\n', start);
    if (p == std::string::npos) break;
    out.push_back(text.substr(start, p - start));
    start = p + 1;
  }
  // The last piece (normally the empty text after the final line feed) is dropped.
  return out;
}

// Cells of one table row: split at tabs, the piece after the last tab dropped.
std::vector<std::string> splitCells(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto p = line.find('\t', start);
    if (p == std::string::npos) break;
    out.push_back(line.substr(start, p - start));
    start = p + 1;
  }
  return out;
}

Value plainCell(const std::string& t) {
  if (t == "true") return Value(true);
  if (t == "false") return Value(false);
  return Value(t);
}

Value typedCell(Kind k, const std::string& t) {
  switch (k) {
    case Kind::Int:
      return Value(rt::toInt32(rt::toNumber(t)));
    case Kind::Uint:
      return Value(rt::toUint32(rt::toNumber(t)));
    case Kind::Number:
      return Value(rt::toNumber(t));
    case Kind::String:
      if (t == "null" || t == "undefined") return Value::null();
      return Value(t);
    case Kind::Boolean:
      return Value(!(t == "false" || t == "null" || t == "undefined" || t.empty()));
    default:
      return Value(t);
  }
}

Value typedVector(Kind k, const std::vector<std::string>& cells) {
  rt::Array elements;
  elements.reserve(cells.size());
  for (const auto& c : cells) elements.push_back(typedCell(k, c));
  return Value::vector(k, std::move(elements));
}

Kind kindOfSuffix(std::string_view s) {
  if (s == "I") return Kind::Int;
  if (s == "UI") return Kind::Uint;
  if (s == "N") return Kind::Number;
  if (s == "S") return Kind::String;
  if (s == "B") return Kind::Boolean;
  return Kind::Undefined;
}

std::string columnText(const Value& column) {
  if (column.isString()) return column.asString();
  if (column.isNullish()) return std::string();
  if (column.isNumeric()) return rt::numberToString(column.asNumber());
  return column.toString();
}

}  // namespace

bool SaveValueCodec::isArrayValue(const Value& v) {
  if (v.isArray()) return true;
  if (!v.isVector()) return false;
  const Kind k = v.elementKind();
  if (isScalarElementKind(k)) return true;
  return k == Kind::Vector && isScalarElementKind(innerKind(v));
}

std::string SaveValueCodec::typeCode(const Value& v) {
  if (v.isArray()) {
    for (const auto& e : v.list())
      if (isArrayValue(e)) return "AA";
    return "A";
  }
  if (isArrayValue(v)) {
    const Kind k = v.elementKind();
    if (k == Kind::Vector) return std::string("VV") + kindSuffix(innerKind(v));
    return std::string("V") + kindSuffix(k);
  }
  return "P";
}

std::string SaveValueCodec::elementText(const Value& e) {
  switch (e.kind()) {
    case Kind::Undefined:
      return std::string();
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return e.asBool() ? "true" : "false";
    case Kind::Int:
    case Kind::Uint:
    case Kind::Number: {
      const double d = e.asNumber();
      if (std::isnan(d)) return std::string();
      return rt::numberToString(d);
    }
    case Kind::String:
      if (e.asString() == "undefined") return std::string();
      return e.asString();
    default:
      // Deeper lists join their elements with commas, objects give their generic text.
      return e.toString();
  }
}

std::string SaveValueCodec::listForm(const Value& list) {
  std::string out;
  for (const auto& e : list.list()) {
    out += elementText(e);
    out += '\n';
  }
  return out;
}

std::string SaveValueCodec::tableForm(const Value& list) {
  std::string out;
  for (const auto& row : list.list()) {
    if (isArrayValue(row)) {
      for (const auto& cell : row.list()) {
        out += elementText(cell);
        out += '\t';
      }
    } else {
      out += elementText(row);
    }
    out += '\n';
  }
  return out;
}

SaveValueCodec::Encoded SaveValueCodec::encode(const Value& v) {
  Encoded out;
  out.type = typeCode(v);
  if (out.type == "P") {
    // Numbers go in as their shortest round-trip text. The column is TEXT, so SQLite would
    // turn a bound real into text itself, but with only 15 significant digits; this text is
    // what SQLite writes for whole numbers and reads back as exactly the same double.
    if (v.isBool())
      out.text = v.asBool() ? "true" : "false";
    else if (v.isNumeric())
      out.text = rt::numberToString(v.asNumber());
    else if (v.isString())
      out.text = v.asString();
    else
      out.text = v.toString();
  } else if (out.type == "AA" || out.type.rfind("VV", 0) == 0) {
    out.text = tableForm(v);
  } else {
    out.text = listForm(v);
  }
  return out;
}

Value SaveValueCodec::decode(const std::string& type, const Value& column) {
  if (type == "A" || type == "AA") {
    const auto rows = splitRows(columnText(column));
    rt::Array out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
      if (type == "A") {
        out.push_back(plainCell(row));
      } else {
        rt::Array cells;
        for (const auto& c : splitCells(row)) cells.push_back(plainCell(c));
        out.push_back(Value(std::move(cells)));
      }
    }
    return Value(std::move(out));
  }
  if (type.size() >= 2 && type[0] == 'V') {
    const bool nested = type.size() >= 3 && type[1] == 'V';
    const Kind k = kindOfSuffix(std::string_view(type).substr(nested ? 2 : 1));
    if (k != Kind::Undefined) {
      const auto rows = splitRows(columnText(column));
      if (!nested) return typedVector(k, rows);
      rt::Array outer;
      outer.reserve(rows.size());
      for (const auto& row : rows) outer.push_back(typedVector(k, splitCells(row)));
      return Value::vector(Kind::Vector, std::move(outer));
    }
  }
  // "P", and any code the store does not know: the scalar text, "true"/"false" as Booleans.
  if (column.isNull()) return Value::null();
  const std::string text = columnText(column);
  if (text == "true") return Value(true);
  if (text == "false") return Value(false);
  return Value(text);
}

bool SaveValueCodec::changed(const Value& value, const Value& shadow) {
  const bool a = isArrayValue(value);
  const bool b = isArrayValue(shadow);
  if (a != b) return true;
  if (!a) return !rt::looseEquals(value, shadow);
  // Strict structural equality: the same kind of list with the same element type, the same
  // length and strictly equal elements (the texts 1 and 2 differ from the numbers 1 and 2).
  return !(value == shadow);
}

}  // namespace game
