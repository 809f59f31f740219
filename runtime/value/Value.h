#pragma once
// rt::Value: the language's dynamic value with value semantics (a copy is a deep copy).
// Kinds: undefined, null, Boolean, int, uint, Number, String, Array, typed Vector, Object
// (insertion-ordered keys) and bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

enum class Kind {
  Undefined,
  Null,
  Boolean,
  Int,
  Uint,
  Number,
  String,
  Array,
  Vector,
  Object,
  Bytes
};

// The kind's name for messages ("undefined", "int", "Vector", ...).
const char* kindName(Kind kind);

class Value;
using Array = std::vector<Value>;
using Bytes = std::vector<std::uint8_t>;

// String → Value map that keeps keys in insertion order. Iteration yields
// std::pair<std::string, Value> entries (first = key, second = value); change values
// freely but never rename a key through an iterator.
class Object {
 public:
  using Entry = std::pair<std::string, Value>;
  using iterator = std::vector<Entry>::iterator;
  using const_iterator = std::vector<Entry>::const_iterator;

  Object();
  Object(std::initializer_list<Entry> entries);
  Object(const Object& other);
  Object(Object&& other) noexcept;
  Object& operator=(const Object& other);
  Object& operator=(Object&& other) noexcept;
  ~Object();

  // Sets a member; an existing key keeps its position.
  void set(const std::string& key, Value value);
  const Value* get(std::string_view key) const;  // null when absent
  Value* get(std::string_view key);
  bool has(std::string_view key) const;
  bool erase(std::string_view key);  // false when absent
  std::size_t size() const;
  bool empty() const;
  void clear();
  std::vector<std::string> keys() const;
  Value& operator[](const std::string& key);  // created (undefined) when absent

  iterator begin();
  iterator end();
  const_iterator begin() const;
  const_iterator end() const;

  // Same keys with equal values, in any order.
  bool operator==(const Object& other) const;

 private:
  std::ptrdiff_t find(std::string_view key) const;
  void rebuildIndex();

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

  std::vector<Entry> entries_;
  // Key → position, kept only for larger objects (small ones are searched in order).
  std::unique_ptr<Index> index_;
};

class Value {
 public:
  Value();  // undefined
  static Value null();
  static Value undefined();
  Value(std::nullptr_t);  // null
  Value(bool b);
  Value(std::int32_t i);
  Value(std::uint32_t u);
  Value(double d);
  // Wider integers become Numbers (the language has no 64-bit integer).
  Value(long n);
  Value(long long n);
  Value(unsigned long n);
  Value(unsigned long long n);
  Value(const char* s);
  Value(char* s);
  Value(std::string s);
  Value(std::string_view s);
  Value(Array a);
  Value(Object o);
  Value(Bytes b);
  // Any other pointer would silently become a Boolean.
  template <typename T>
  Value(T*) = delete;

  // A typed vector; elements are converted to the element kind as the language does
  // (Int, Uint, Number, Boolean, String — where null stays null — or Vector).
  static Value vector(Kind elementKind, Array elements = {});

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  Kind elementKind() const;  // for a Vector; Undefined otherwise

  bool isUndefined() const { return kind() == Kind::Undefined; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isNullish() const { return isUndefined() || isNull(); }
  bool isBool() const { return kind() == Kind::Boolean; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isUint() const { return kind() == Kind::Uint; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isNumeric() const { return isInt() || isUint() || isNumber(); }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isVector() const { return kind() == Kind::Vector; }
  bool isList() const { return isArray() || isVector(); }
  bool isObject() const { return kind() == Kind::Object; }
  bool isBytes() const { return kind() == Kind::Bytes; }

  // Language conversions.
  bool toBoolean() const;
  double toNumber() const;
  std::int32_t toInt32() const;
  std::uint32_t toUint32() const;
  std::string toString() const;

  // Direct access; rt::TypeError when the kind is wrong.
  bool asBool() const;
  double asNumber() const;  // any numeric kind
  const std::string& asString() const;
  Array& list();  // elements of an Array or a Vector
  const Array& list() const;
  Object& object();
  const Object& object() const;
  Bytes& bytes();
  const Bytes& bytes() const;

  // Object member, created when absent; an undefined value first becomes an empty Object.
  Value& operator[](const std::string& key);
  Value get(const std::string& key) const;        // undefined when absent or not an object
  const Value* find(std::string_view key) const;  // null when absent or not an object
  // List element; rt::RangeError when out of range.
  Value& operator[](std::size_t i);
  const Value& operator[](std::size_t i) const;
  std::size_t size() const;  // list length, object size, byte count; 0 otherwise
  void push(Value v);        // append to a list (converted for a Vector)

  // Strict structural equality: same kinds (int, uint and Number compare as numbers) and
  // equal contents; NaN equals nothing; objects compare as maps (key order ignored).
  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  struct Null {};
  struct VectorData {
    Kind elementKind;
    Array elements;
  };
  // Alternatives in Kind order, so index() is the kind.
  using Data = std::variant<std::monostate, Null, bool, std::int32_t, std::uint32_t, double,
                            std::string, Array, VectorData, Object, Bytes>;
  Data data_;

  [[noreturn]] void wrongKind(const char* wanted) const;
};

// A readable form for logs and test failures: JSON-like, with undefined shown as such and
// kinds other than Number marked (int 3 → "3i", uint 3 → "3u", bytes → "<bytes n>").
std::string debugString(const Value& v);
std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace rt
