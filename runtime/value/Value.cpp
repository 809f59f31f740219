/*
 * Implements the dynamic value over a std::variant whose alternative index is the kind, so a
 * switch on kind() can be followed by std::get on the matching alternative. Object keeps its
 * entries in a vector for their order and adds a hash index of positions once it is large enough.
 * The to... conversions accept every kind, while the as..., list, object and bytes accessors throw
 * TypeError through wrongKind. Typed vectors pass elements through coerceTo when built and when
 * pushed to, but references handed out by list() or operator[] bypass that conversion.
 */
#include "runtime/value/Value.h"

#include <cmath>
#include <ostream>

#include "runtime/value/Errors.h"
#include "runtime/value/Json.h"
#include "runtime/value/Language.h"

namespace rt {

// The names end up in error text and in the "Vector.<...>" prefix of debugString, so changing one
// changes both.
const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Undefined:
      return "undefined";
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return "Boolean";
    case Kind::Int:
      return "int";
    case Kind::Uint:
      return "uint";
    case Kind::Number:
      return "Number";
    case Kind::String:
      return "String";
    case Kind::Array:
      return "Array";
    case Kind::Vector:
      return "Vector";
    case Kind::Object:
      return "Object";
    case Kind::Bytes:
      return "ByteArray";
  }
  // Reached only by a number cast to Kind that matches no enumerator.
  return "?";
}

// ---------------------------------------------------------------------------------------------
// Object

namespace {
// Below this size a linear search beats hashing and keeps copies cheap.
constexpr std::size_t kIndexFrom = 16;
}  // namespace

// The special members are defined here because Value is still incomplete where the header declares
// Object, and the entry vector needs the complete type.
Object::Object() = default;
// Goes through set, so a repeated key keeps its first position and takes its last value: {a:1,
// b:2, a:3} becomes a=3, b=2.
Object::Object(std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) set(e.first, e.second);
}
// The unique_ptr cannot be copied by default. A plain copy of the index is valid for the new
// object because it holds positions, not pointers into the other entry vector.
Object::Object(const Object& other) : entries_(other.entries_) {
  if (other.index_) index_ = std::make_unique<Index>(*other.index_);
}
Object::Object(Object&& other) noexcept = default;
Object& Object::operator=(const Object& other) {
  if (this != &other) {
    // The full copy is made before anything here is released. A copy that throws leaves this
    // object unchanged, and the source may even be a child nested inside this object.
    Object copy(other);
    *this = std::move(copy);
  }
  return *this;
}
Object& Object::operator=(Object&& other) noexcept = default;
Object::~Object() = default;

// Returns the position in entries_, or -1 when absent. When the index exists it is trusted alone,
// so every change to entries_ must keep it in step. The transparent hash lets a string_view be
// looked up without building a std::string.
std::ptrdiff_t Object::find(std::string_view key) const {
  if (index_) {
    auto it = index_->find(key);
    return it == index_->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// Brings the index in line with entries_ after positions have shifted or the threshold is crossed.
// Erasing one of 16 entries leaves 15, which drops the index and returns find to the linear
// search.
void Object::rebuildIndex() {
  if (entries_.size() < kIndexFrom) {
    index_.reset();
    return;
  }
  if (!index_) index_ = std::make_unique<Index>();
  index_->clear();
  index_->reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
}

// The value is taken by value, so it is already a separate copy if operator[] reallocates the
// entries. That makes it fine to pass a member of this same object.
void Object::set(const std::string& key, Value value) { (*this)[key] = std::move(value); }

// The pointer leads into the entry vector: inserting a new key or erasing one can invalidate it.
const Value* Object::get(std::string_view key) const {
  const auto i = find(key);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}
Value* Object::get(std::string_view key) {
  const auto i = find(key);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}
bool Object::has(std::string_view key) const { return find(key) >= 0; }

bool Object::erase(std::string_view key) {
  const auto i = find(key);
  if (i < 0) return false;
  entries_.erase(entries_.begin() + i);
  // Each entry behind the erased one moved down by one, so the stored positions must be rebuilt.
  // This makes an erase linear in the object's size.
  rebuildIndex();
  return true;
}

std::size_t Object::size() const { return entries_.size(); }
bool Object::empty() const { return entries_.empty(); }
void Object::clear() {
  entries_.clear();
  // A leftover index would make find report positions in a vector that is now empty.
  index_.reset();
}

std::vector<std::string> Object::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.first);
  return out;
}

// The reference stays good only until the next new key, since growing the vector may move the
// entries.
Value& Object::operator[](const std::string& key) {
  const auto i = find(key);
  if (i >= 0) return entries_[static_cast<std::size_t>(i)].second;
  entries_.emplace_back(key, Value());
  if (index_) {
    // The new entry is last, so a single insertion keeps the index complete.
    index_->emplace(key, entries_.size() - 1);
  } else if (entries_.size() >= kIndexFrom) {
    // The 16th key lands here, and the rebuild covers all 16 entries including the one just added.
    rebuildIndex();
  }
  return entries_.back().second;
}

Object::iterator Object::begin() { return entries_.begin(); }
Object::iterator Object::end() { return entries_.end(); }
Object::const_iterator Object::begin() const { return entries_.begin(); }
Object::const_iterator Object::end() const { return entries_.end(); }

// Keys are unique, so with equal sizes it is enough to look up this side's keys: if each is found,
// the other side has no extra ones. Because values are compared with Value's ==, an object holding
// NaN is not equal to itself.
bool Object::operator==(const Object& other) const {
  if (size() != other.size()) return false;
  for (const Entry& e : entries_) {
    const Value* o = other.get(e.first);
    if (!o || !(e.second == *o)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Value: construction

Value::Value() = default;
Value Value::null() { return Value(nullptr); }
Value Value::undefined() { return Value(); }
// Null is a tag type of its own, separate from the monostate of undefined, so that the two have
// different variant indexes.
Value::Value(std::nullptr_t) : data_(Null{}) {}
Value::Value(bool b) : data_(b) {}
Value::Value(std::int32_t i) : data_(i) {}
Value::Value(std::uint32_t u) : data_(u) {}
Value::Value(double d) : data_(d) {}
// These four always give a Number, even for small values: 3L is Number 3, not int 3. Beyond 2^53
// the conversion rounds, so 9007199254740993 becomes 9007199254740992.
Value::Value(long n) : data_(static_cast<double>(n)) {}
Value::Value(long long n) : data_(static_cast<double>(n)) {}
Value::Value(unsigned long n) : data_(static_cast<double>(n)) {}
Value::Value(unsigned long long n) : data_(static_cast<double>(n)) {}
// A null pointer gives an empty String, not the null value; building a std::string straight from a
// null pointer would be undefined behaviour.
Value::Value(const char* s) : data_(std::string(s ? s : "")) {}
Value::Value(char* s) : data_(std::string(s ? s : "")) {}
Value::Value(std::string s) : data_(std::move(s)) {}
Value::Value(std::string_view s) : data_(std::string(s)) {}
Value::Value(Array a) : data_(std::move(a)) {}
Value::Value(Object o) : data_(std::move(o)) {}
Value::Value(Bytes b) : data_(std::move(b)) {}

namespace {
// The language's coercion of a value stored into a typed vector.
Value coerceTo(Kind elementKind, Value v) {
  // A value already of the element kind passes through unchanged, the rest take the matching
  // conversion. An int -1 stored in a Vector of uint becomes 4294967295, and null stored in a
  // Vector of int becomes 0.
  switch (elementKind) {
    case Kind::Int:
      return v.isInt() ? v : Value(v.toInt32());
    case Kind::Uint:
      return v.isUint() ? v : Value(v.toUint32());
    case Kind::Number:
      return v.isNumber() ? v : Value(v.toNumber());
    case Kind::Boolean:
      return v.isBool() ? v : Value(v.toBoolean());
    case Kind::String:
      if (v.isString()) return v;
      // Undefined also turns into null here; without this test the vector would hold the texts
      // "null" and "undefined".
      return v.isNullish() ? Value::null() : Value(v.toString());
    case Kind::Vector:
      // Any Vector is accepted, whatever its own element kind.
      if (v.isVector()) return v;
      if (v.isNullish()) return Value::null();
      throw TypeError("cannot store " + std::string(kindName(v.kind())) +
                      " in a Vector of Vectors");
    default:
      return v;
  }
}
}  // namespace

Value Value::vector(Kind elementKind, Array elements) {
  // The kind is checked first because coerceTo lets elements through unconverted for kinds it does
  // not list.
  switch (elementKind) {
    case Kind::Int:
    case Kind::Uint:
    case Kind::Number:
    case Kind::Boolean:
    case Kind::String:
    case Kind::Vector:
      break;
    default:
      throw ArgumentError(std::string("no Vector of ") + kindName(elementKind));
  }
  // The array was taken by value, so a conversion that throws midway leaves the caller's copy as
  // it was.
  for (Value& e : elements) e = coerceTo(elementKind, std::move(e));
  Value v;
  v.data_ = VectorData{elementKind, std::move(elements)};
  return v;
}

Kind Value::elementKind() const {
  // Undefined is never a valid element kind, so it clearly marks a value that is not a Vector.
  if (const auto* vec = std::get_if<VectorData>(&data_)) return vec->elementKind;
  return Kind::Undefined;
}

// ---------------------------------------------------------------------------------------------
// Value: conversions

bool Value::toBoolean() const {
  switch (kind()) {
    case Kind::Undefined:
    case Kind::Null:
      return false;
    case Kind::Boolean:
      return std::get<bool>(data_);
    case Kind::Int:
      return std::get<std::int32_t>(data_) != 0;
    case Kind::Uint:
      return std::get<std::uint32_t>(data_) != 0;
    case Kind::Number: {
      const double d = std::get<double>(data_);
      // NaN differs from 0 and would count as true without its own test. Negative zero equals 0
      // and is false.
      return d != 0 && !std::isnan(d);
    }
    case Kind::String:
      // Only emptiness counts, so "0" and "false" are both true.
      return !std::get<std::string>(data_).empty();
    default:
      // Arrays, Vectors, Objects and bytes are true even when empty.
      return true;
  }
}

double Value::toNumber() const {
  switch (kind()) {
    case Kind::Undefined:
      return std::nan("");
    case Kind::Null:
      return 0;
    case Kind::Boolean:
      return std::get<bool>(data_) ? 1 : 0;
    case Kind::Int:
      return std::get<std::int32_t>(data_);
    case Kind::Uint:
      return std::get<std::uint32_t>(data_);
    case Kind::Number:
      return std::get<double>(data_);
    case Kind::String:
      return rt::toNumber(std::get<std::string>(data_));
    case Kind::Object:
      return std::nan("");
    default:
      // An Array holding only 7 is parsed as the text "7", one holding 1 and 2 as "1,2".
      return rt::toNumber(toString());  // lists and bytes go through their text
  }
}

std::int32_t Value::toInt32() const {
  if (isInt()) return std::get<std::int32_t>(data_);
  // The 32 bits are kept as they are, without a detour through double: 4294967295 becomes -1, and
  // toUint32 turns it back.
  if (isUint()) return static_cast<std::int32_t>(std::get<std::uint32_t>(data_));
  return rt::toInt32(toNumber());
}

std::uint32_t Value::toUint32() const {
  if (isUint()) return std::get<std::uint32_t>(data_);
  if (isInt()) return static_cast<std::uint32_t>(std::get<std::int32_t>(data_));
  return rt::toUint32(toNumber());
}

namespace {
// Null and undefined leave an empty place between the commas, so [1, null, 2] gives "1,,2". Nested
// lists recurse through toString and lose their borders: [1, [2, 3]] gives "1,2,3". Values are
// copied in, so a list cannot contain itself and the recursion ends.
void joinList(const Array& elements, std::string& out) {
  bool first = true;
  for (const Value& e : elements) {
    if (!first) out += ',';
    first = false;
    if (!e.isNullish()) out += e.toString();
  }
}
}  // namespace

std::string Value::toString() const {
  switch (kind()) {
    case Kind::Undefined:
      return "undefined";
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return std::get<bool>(data_) ? "true" : "false";
    case Kind::Int:
      return std::to_string(std::get<std::int32_t>(data_));
    case Kind::Uint:
      return std::to_string(std::get<std::uint32_t>(data_));
    case Kind::Number:
      return numberToString(std::get<double>(data_));
    case Kind::String:
      return std::get<std::string>(data_);
    case Kind::Array:
    case Kind::Vector: {
      std::string out;
      joinList(list(), out);
      return out;
    }
    case Kind::Object:
      return "[object Object]";
    case Kind::Bytes: {
      // A byte array reads as the text its bytes hold.
      const Bytes& b = std::get<Bytes>(data_);
      // The bytes are copied one for one, zero bytes included, with no check of their encoding.
      return std::string(b.begin(), b.end());
    }
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Value: access

void Value::wrongKind(const char* wanted) const {
  // Never returns, which is why the accessors below can end in a call to it without a return
  // statement.
  throw TypeError(std::string("expected ") + wanted + ", got " + kindName(kind()));
}

bool Value::asBool() const {
  if (!isBool()) wrongKind("Boolean");
  return std::get<bool>(data_);
}

// Unlike toNumber, this converts nothing from other kinds: a Boolean or the String "5" throws.
// Both 32-bit integer kinds fit a double exactly.
double Value::asNumber() const {
  switch (kind()) {
    case Kind::Int:
      return std::get<std::int32_t>(data_);
    case Kind::Uint:
      return std::get<std::uint32_t>(data_);
    case Kind::Number:
      return std::get<double>(data_);
    default:
      wrongKind("a number");
  }
}

const std::string& Value::asString() const {
  if (!isString()) wrongKind("String");
  return std::get<std::string>(data_);
}

// For a Vector this is the raw element array, so a caller writing through it must store values of
// the element kind itself; push does the conversion.
Array& Value::list() {
  if (auto* a = std::get_if<Array>(&data_)) return *a;
  if (auto* v = std::get_if<VectorData>(&data_)) return v->elements;
  wrongKind("a list");
}
// Casting const away is allowed here because the other overload only looks at data_ and hands out
// a reference, which becomes const again on return.
const Array& Value::list() const { return const_cast<Value*>(this)->list(); }

Object& Value::object() {
  if (auto* o = std::get_if<Object>(&data_)) return *o;
  wrongKind("Object");
}
const Object& Value::object() const { return const_cast<Value*>(this)->object(); }

Bytes& Value::bytes() {
  if (auto* b = std::get_if<Bytes>(&data_)) return *b;
  wrongKind("ByteArray");
}
const Bytes& Value::bytes() const { return const_cast<Value*>(this)->bytes(); }

Value& Value::operator[](const std::string& key) {
  // Only undefined is turned into an Object; null and the other kinds throw in object(). As new
  // members start undefined, v["a"]["b"] = 1 on an undefined v builds both levels.
  if (isUndefined()) data_ = Object();
  return object()[key];
}

// Returns a deep copy, so find is cheaper for large members. It also tells an absent member from
// one that holds undefined, which look alike here.
Value Value::get(const std::string& key) const {
  const Value* v = find(key);
  return v ? *v : Value();
}

const Value* Value::find(std::string_view key) const {
  const auto* o = std::get_if<Object>(&data_);
  return o ? o->get(key) : nullptr;
}

Value& Value::operator[](std::size_t i) {
  Array& l = list();
  // An index equal to the length throws as well, so this never appends. A negative number
  // converted to size_t becomes huge and fails the same test.
  if (i >= l.size()) {
    throw RangeError("index " + std::to_string(i) + " out of range (length " +
                     std::to_string(l.size()) + ")");
  }
  return l[i];
}
const Value& Value::operator[](std::size_t i) const { return (*const_cast<Value*>(this))[i]; }

std::size_t Value::size() const {
  switch (kind()) {
    case Kind::Array:
      return std::get<Array>(data_).size();
    case Kind::Vector:
      return std::get<VectorData>(data_).elements.size();
    case Kind::Object:
      return std::get<Object>(data_).size();
    case Kind::Bytes:
      return std::get<Bytes>(data_).size();
    default:
      // A String lands here too: its size is 0, not its length.
      return 0;
  }
}

void Value::push(Value v) {
  if (auto* a = std::get_if<Array>(&data_)) {
    a->push_back(std::move(v));
  } else if (auto* vec = std::get_if<VectorData>(&data_)) {
    // The conversion runs before the append, so when it throws the vector is unchanged.
    vec->elements.push_back(coerceTo(vec->elementKind, std::move(v)));
  } else {
    wrongKind("a list");
  }
}

bool Value::operator==(const Value& other) const {
  // Must come before the kind test, or int 3 and Number 3 would be unequal. Comparing as doubles
  // also makes NaN unequal to itself.
  if (isNumeric() && other.isNumeric()) return asNumber() == other.asNumber();
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Undefined:
    case Kind::Null:
      return true;
    case Kind::Boolean:
      return std::get<bool>(data_) == std::get<bool>(other.data_);
    case Kind::String:
      return std::get<std::string>(data_) == std::get<std::string>(other.data_);
    case Kind::Array:
      return std::get<Array>(data_) == std::get<Array>(other.data_);
    case Kind::Vector: {
      const auto& a = std::get<VectorData>(data_);
      const auto& b = std::get<VectorData>(other.data_);
      // Two empty Vectors with different element kinds are therefore not equal.
      return a.elementKind == b.elementKind && a.elements == b.elements;
    }
    case Kind::Object:
      return std::get<Object>(data_) == std::get<Object>(other.data_);
    case Kind::Bytes:
      return std::get<Bytes>(data_) == std::get<Bytes>(other.data_);
    default:
      return false;  // numeric kinds are handled above
  }
}

// ---------------------------------------------------------------------------------------------
// Debug text

namespace {
// Appends to one shared string while recursing into lists and objects. A Vector of int holding 1
// and 2 comes out as Vector.<int>[1i,2i].
void debugInto(const Value& v, std::string& out) {
  switch (v.kind()) {
    case Kind::Undefined:
      out += "undefined";
      return;
    case Kind::Int:
      out += v.toString() + "i";
      return;
    case Kind::Uint:
      out += v.toString() + "u";
      return;
    case Kind::Number:
      out += numberToString(v.asNumber());
      return;
    case Kind::Bytes:
      out += "<bytes " + std::to_string(v.size()) + ">";
      return;
    case Kind::Array:
    case Kind::Vector: {
      if (v.isVector()) out += std::string("Vector.<") + kindName(v.elementKind()) + ">";
      out += '[';
      bool first = true;
      for (const Value& e : v.list()) {
        if (!first) out += ',';
        first = false;
        debugInto(e, out);
      }
      out += ']';
      return;
    }
    case Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [k, e] : v.object()) {
        if (!first) out += ',';
        first = false;
        // Keys are written in the same form as String values, which the default case also passes
        // to json::stringify.
        out += json::stringify(Value(k));
        out += ':';
        debugInto(e, out);
      }
      out += '}';
      return;
    }
    default:
      // Null, Boolean and String are the kinds left for this case.
      out += json::stringify(v);
      return;
  }
}
}  // namespace

std::string debugString(const Value& v) {
  std::string out;
  debugInto(v, out);
  return out;
}

std::ostream& operator<<(std::ostream& os, const Value& v) { return os << debugString(v); }

}  // namespace rt
