/*
 * Exercises the dynamic value type and its ordered object: which kind each constructor picks, how
 * values convert and compare, and which accesses throw. The as... accessors demand the right kind,
 * while the to... methods convert, and the tests hold that line between them. Containers are
 * tested for value semantics, so changing a copy must leave its source alone. Object is also
 * tested by itself, both small and large enough to use its lookup index.
 */
#include "runtime/value/Value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/value/Errors.h"

namespace {

using rt::Array;
using rt::Kind;
using rt::Object;
using rt::Value;

TEST(Value, ConstructorsPickTheKind) {
  EXPECT_EQ(Value().kind(), Kind::Undefined);
  EXPECT_EQ(Value::null().kind(), Kind::Null);
  EXPECT_EQ(Value(nullptr).kind(), Kind::Null);
  EXPECT_EQ(Value(true).kind(), Kind::Boolean);
  EXPECT_EQ(Value(3).kind(), Kind::Int);
  EXPECT_EQ(Value(3u).kind(), Kind::Uint);
  EXPECT_EQ(Value(3.0).kind(), Kind::Number);
  // The C++ type decides, not the size of the value: a 64-bit integer becomes a Number even when
  // it is 3.
  EXPECT_EQ(Value(std::int64_t{1} << 40).kind(), Kind::Number);
  EXPECT_EQ(Value(3LL).kind(), Kind::Number);
  EXPECT_EQ(Value(std::size_t{3}).kind(), Kind::Number);
  EXPECT_EQ(Value("s").kind(), Kind::String);
  EXPECT_EQ(Value(std::string_view("s")).kind(), Kind::String);
  EXPECT_EQ(Value(Array{}).kind(), Kind::Array);
  EXPECT_EQ(Value::vector(Kind::String).kind(), Kind::Vector);
  EXPECT_EQ(Value(Object{}).kind(), Kind::Object);
  EXPECT_EQ(Value(rt::Bytes{1, 2}).kind(), Kind::Bytes);
}

TEST(Value, CopiesAreDeep) {
  Value a;
  // Writing a member of an undefined value turns it into an object, also one level down as on the
  // next line. Null does not do this and throws TypeError instead.
  a["list"] = Value(Array{1, 2});
  a["obj"]["x"] = Value("one");
  Value b = a;
  b["list"].push(3);
  b["obj"]["x"] = Value("two");
  EXPECT_EQ(a.get("list").size(), 2u);
  EXPECT_EQ(a.get("obj").get("x").asString(), "one");
  EXPECT_EQ(b.get("obj").get("x").asString(), "two");
}

TEST(Value, Truthiness) {
  // Text is false only when empty, so "0" and "false" are true. Containers are true even when
  // empty.
  const std::pair<Value, bool> cases[] = {
      {Value(), false},
      {Value::null(), false},
      {Value(false), false},
      {Value(0), false},
      {Value(0u), false},
      {Value(-0.0), false},
      {Value(std::nan("")), false},
      {Value(""), false},
      {Value(true), true},
      {Value(-1), true},
      {Value(0.5), true},
      {Value("0"), true},
      {Value("false"), true},
      {Value(Array{}), true},
      {Value(Object{}), true},
      {Value(rt::Bytes{}), true},
  };
  for (const auto& [v, truthy] : cases) EXPECT_EQ(v.toBoolean(), truthy) << v;
}

TEST(Value, ToNumberAndToString) {
  EXPECT_TRUE(std::isnan(Value().toNumber()));
  EXPECT_EQ(Value::null().toNumber(), 0);
  EXPECT_EQ(Value(true).toNumber(), 1);
  EXPECT_EQ(Value(" 0x10 ").toNumber(), 16);
  // Arrays convert by way of their text: none gives "" and so 0, a single 7 gives "7", and two
  // elements give "1,2", which is not a number.
  EXPECT_EQ(Value(Array{}).toNumber(), 0);
  EXPECT_EQ(Value(Array{7}).toNumber(), 7);
  EXPECT_TRUE(std::isnan(Value(Array{1, 2}).toNumber()));
  EXPECT_TRUE(std::isnan(Value(Object{}).toNumber()));

  EXPECT_EQ(Value().toString(), "undefined");
  EXPECT_EQ(Value::null().toString(), "null");
  EXPECT_EQ(Value(false).toString(), "false");
  EXPECT_EQ(Value(-5).toString(), "-5");
  EXPECT_EQ(Value(4294967295u).toString(), "4294967295");
  EXPECT_EQ(Value(12.0).toString(), "12");
  // Null and undefined elements leave an empty place between commas, and a nested array is joined
  // the same way, so its brackets vanish.
  EXPECT_EQ(Value(Array{1, Value::null(), "a", Value(), Array{2, 3}}).toString(), "1,,a,,2,3");
  EXPECT_EQ(Value(Object{{"a", 1}}).toString(), "[object Object]");

  EXPECT_EQ(Value(4294967295u).toInt32(), -1);
  EXPECT_EQ(Value(-1).toUint32(), 4294967295u);
  EXPECT_EQ(Value("3.9").toInt32(), 3);
  // Unreadable text is NaN, which converts to 0.
  EXPECT_EQ(Value("x").toInt32(), 0);
}

TEST(Value, WrongKindAccessThrowsTypeError) {
  const Value s("text");
  EXPECT_THROW(s.asBool(), rt::TypeError);
  EXPECT_THROW(s.asNumber(), rt::TypeError);
  EXPECT_THROW(s.list(), rt::TypeError);
  EXPECT_THROW(s.object(), rt::TypeError);
  EXPECT_THROW(s.bytes(), rt::TypeError);
  EXPECT_THROW(Value(1).asString(), rt::TypeError);
  EXPECT_THROW(Value::null()["k"], rt::TypeError);
  Value n(1);
  EXPECT_THROW(n.push(2), rt::TypeError);
  // asNumber accepts the Int and Uint kinds as well as Number.
  EXPECT_EQ(Value(3u).asNumber(), 3);
  EXPECT_EQ(s.get("k"), Value());  // reading a member of a non-object is undefined
}

TEST(Value, ListIndexOutOfRangeThrowsRangeError) {
  Value l(Array{1});
  EXPECT_EQ(l[0], Value(1));
  // Index 1 equals the size. Indexing never grows a list; push does.
  EXPECT_THROW(l[1], rt::RangeError);
  EXPECT_THROW(Value(Array{})[0], rt::RangeError);
}

TEST(Value, VectorsConvertTheirElements) {
  // Elements are converted as they enter, both here and in push. 1.9 is cut to 1, undefined goes
  // through NaN to 0, and 4294967295 wraps to -1.
  Value ints = Value::vector(Kind::Int, {1.9, "7", -1.5, Value()});
  ints.push(4294967295.0);
  EXPECT_EQ(ints.elementKind(), Kind::Int);
  for (const Value& e : ints.list()) EXPECT_TRUE(e.isInt()) << e;
  EXPECT_EQ(ints.list(), (Array{1, 7, -1, 0, -1}));

  Value uints = Value::vector(Kind::Uint, {-1});
  EXPECT_EQ(uints[0].kind(), Kind::Uint);
  EXPECT_EQ(uints[0].asNumber(), 4294967295.0);

  // Null stays null in a vector of texts and does not become "null".
  Value texts = Value::vector(Kind::String, {1, Value::null(), true});
  EXPECT_EQ(texts.list(), (Array{"1", Value::null(), "true"}));

  Value nested = Value::vector(Kind::Vector, {Value::vector(Kind::Number, {0.5})});
  // There is no conversion from a number to a vector, so push refuses it. An element kind that
  // vectors don't support is refused when the vector is made.
  EXPECT_THROW(nested.push(3), rt::TypeError);
  EXPECT_THROW(Value::vector(Kind::Object), rt::ArgumentError);
}

TEST(Value, StrictEquality) {
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_EQ(Value(1u), Value(1));
  EXPECT_NE(Value(std::nan("")), Value(std::nan("")));
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_NE(Value(), Value::null());
  EXPECT_EQ(Value(), Value());
  // An array never equals a vector here, and vectors of different element kinds differ even with
  // equal elements. The 1.0 two lines down matches because the Int vector has already converted
  // it.
  EXPECT_NE(Value(Array{1}), Value::vector(Kind::Int, {1}));
  EXPECT_NE(Value::vector(Kind::Int, {1}), Value::vector(Kind::Number, {1}));
  EXPECT_EQ(Value::vector(Kind::Int, {1}), Value::vector(Kind::Int, {1.0}));
  // Key order plays no part in equality, although objects keep it.
  EXPECT_EQ(Value(Object{{"a", 1}, {"b", 2}}), Value(Object{{"b", 2}, {"a", 1}}));
  EXPECT_NE(Value(Object{{"a", 1}}), Value(Object{{"a", 1}, {"b", 2}}));
  // A key holding undefined still counts as present.
  EXPECT_NE(Value(Object{{"a", Value()}}), Value(Object{}));
  EXPECT_EQ(Value(rt::Bytes{1, 2}), Value(rt::Bytes{1, 2}));
}

TEST(Object, KeepsInsertionOrder) {
  Object o;
  o.set("b", 1);
  o.set("a", 2);
  o["c"] = 3;
  o.set("b", 4);  // an existing key keeps its place
  EXPECT_EQ(o.keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(*o.get("b"), Value(4));
  EXPECT_TRUE(o.erase("a"));
  EXPECT_FALSE(o.erase("a"));
  // get returns a pointer, null for a missing key, so callers must test it before use.
  EXPECT_EQ(o.get("a"), nullptr);
  // An erased key that is set again goes to the end and does not regain its old place.
  o.set("a", 5);
  EXPECT_EQ(o.keys(), (std::vector<std::string>{"b", "c", "a"}));
  std::string seen;
  for (const auto& [key, value] : o) seen += key + value.toString();
  EXPECT_EQ(seen, "b4c3a5");
}

TEST(Object, LargeObjectsStayConsistentThroughEditsAndCopies) {
  // Past a few dozen keys lookups go through an index; it must follow erase and copy.
  Object o;
  for (int i = 0; i < 100; ++i) o.set('k' + std::to_string(i), i);
  // Removes k0, k3 and so on up to k99, 34 keys in all. The 66 left shift position, which the
  // index has to reflect.
  for (int i = 0; i < 100; i += 3) ASSERT_TRUE(o.erase('k' + std::to_string(i)));
  // Copied after the erasures but before k1 changes, so the copy must lack the erased keys and
  // still hold 1 for k1.
  Object copy = o;
  o.set("k1", "changed");
  for (int i = 0; i < 100; ++i) {
    const std::string key = 'k' + std::to_string(i);
    if (i % 3 == 0) {
      EXPECT_FALSE(copy.has(key)) << key;
    } else {
      ASSERT_NE(copy.get(key), nullptr) << key;
      EXPECT_EQ(*copy.get(key), Value(i)) << key;
    }
  }
  EXPECT_EQ(copy.keys().front(), "k1");
  EXPECT_EQ(*copy.get("k1"), Value(1));
  EXPECT_EQ(*o.get("k1"), Value("changed"));
  while (!copy.empty()) copy.erase(copy.keys().back());
  // Setting a key after erasing the last one shows that no stale index entry survives the
  // emptying.
  copy["x"] = 1;
  EXPECT_EQ(copy.size(), 1u);
  EXPECT_TRUE(copy.has("x"));
}

}  // namespace
