/*
 * Checks the serialised form of values by encoding, decoding and comparing, both for single values
 * and for several in a row in a ByteArray. everyKind() supplies one object with a member for each
 * case worth testing, and identical() compares more strictly than == does. The other half feeds
 * the decoder cut-off and hand-made bytes and expects an IOError with a particular id: END_OF_FILE
 * where the input stops too soon, MALFORMED_DATA where the bytes present break the format.
 */
#include "runtime/fs/ObjectEncoding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "runtime/fs/ByteArray.h"
#include "runtime/fs/IOError.h"

namespace {

using rt::Array;
using rt::Kind;
using rt::Object;
using rt::Value;

// Equal in every respect the format promises: kinds, number bits, key order.
bool identical(const Value& a, const Value& b) {
  // Kinds are compared first, so an Int 1 and a Number 1.0 count as different, and the accessors
  // below are called on two values of one kind.
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    // Numbers are compared by their bits because == gives the wrong answer twice: NaN differs from
    // itself, and -0.0 equals 0.0.
    case Kind::Number:
      return std::bit_cast<std::uint64_t>(a.asNumber()) ==
             std::bit_cast<std::uint64_t>(b.asNumber());
    case Kind::Array:
    case Kind::Vector: {
      // The sizes must match before the loop, which indexes both lists with a's length.
      if (a.elementKind() != b.elementKind() || a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (!identical(a.list()[i], b.list()[i])) return false;
      }
      return true;
    }
    case Kind::Object: {
      // Equal key lists also guarantee that get(key) below finds something to dereference.
      if (a.object().keys() != b.object().keys()) return false;
      for (const auto& [key, v] : a.object()) {
        if (!identical(v, *b.object().get(key))) return false;
      }
      return true;
    }
    default:
      return a == b;
  }
}

Value everyKind() {
  // The keys are deliberately out of alphabetical order, so a codec that sorted them would be
  // caught. The empty key and the undefined member must survive as well.
  Object inner{{"z", Value(1)}, {"a", Value::null()}, {"", Value()}};
  Object o;
  o.set("undefined", Value());
  o.set("null", Value::null());
  o.set("yes", true);
  o.set("no", false);
  // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit in an int
  // before the minus sign is applied.
  o.set("int", Value(std::int32_t{-2147483647 - 1}));
  o.set("uint", Value(std::uint32_t{4294967295u}));
  // The sum is 0.30000000000000004, a different double from 0.3, so any rounding on the way shows
  // up.
  o.set("real", 0.1 + 0.2);
  o.set("negzero", -0.0);
  o.set("nan", std::numeric_limits<double>::quiet_NaN());
  o.set("inf", -std::numeric_limits<double>::infinity());
  o.set("text", "日本語\ttab\nline\0nul");
  o.set("empty", "");
  o.set("array", Array{Value(1), Value("2"), Array{Value(true)}, Value::null(), Value(inner)});
  o.set("vi", Value::vector(Kind::Int, {Value(0), Value(-5)}));
  o.set("vui", Value::vector(Kind::Uint, {Value(std::uint32_t{7})}));
  o.set("vn", Value::vector(Kind::Number, {Value(1.5), Value(std::nan(""))}));
  o.set("vs", Value::vector(Kind::String, {Value("a"), Value::null()}));
  o.set("vb", Value::vector(Kind::Boolean, {Value(true), Value(false)}));
  // A vector of vectors may hold an empty one and a null next to a filled one.
  o.set("vvi", Value::vector(Kind::Vector, {Value::vector(Kind::Int, {Value(1), Value(2)}),
                                            Value::vector(Kind::Int), Value::null()}));
  o.set("emptyvec", Value::vector(Kind::String));
  o.set("bytes", Value(rt::Bytes{0, 255, 10}));
  o.set("nobytes", Value(rt::Bytes{}));
  o.set("inner", Value(inner));
  return Value(std::move(o));
}

TEST(FsObjectEncoding, EveryKindReadsBackIdentical) {
  const Value original = everyKind();
  // Each member is first tried alone, so a failure names the key at fault before the whole object
  // is compared.
  for (const auto& [key, member] : original.object()) {
    EXPECT_TRUE(identical(rt::fs::decodeValue(rt::fs::encodeValue(member)), member)) << key;
  }
  EXPECT_TRUE(identical(rt::fs::decodeValue(rt::fs::encodeValue(original)), original));
}

TEST(FsObjectEncoding, ValuesFollowEachOtherInAByteArray) {
  rt::ByteArray bytes;
  bytes.writeObject(Value("first"));
  bytes.writeObject(everyKind());
  // A plain int after the two values shows that readObject stops exactly at the end of its value;
  // one byte too many or too few would spoil the 42.
  bytes.writeInt(42);
  bytes.setPosition(0);
  EXPECT_TRUE(identical(bytes.readObject(), Value("first")));
  EXPECT_TRUE(identical(bytes.readObject(), everyKind()));
  EXPECT_EQ(bytes.readInt(), 42);
}

TEST(FsObjectEncoding, EveryTruncationIsRefusedAndLeavesThePosition) {
  const rt::Bytes full = rt::fs::encodeValue(everyKind());
  // n runs from 0 to one less than the full size, so the cuts fall inside the header, lengths,
  // keys and payloads alike. Each must be reported as an early end, and pos must stay at 0 so that
  // a caller can retry with more data.
  for (std::size_t n = 0; n < full.size(); ++n) {
    const rt::Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    std::size_t pos = 0;
    try {
      rt::fs::decodeValue(cut.data(), cut.size(), pos);
      ADD_FAILURE() << "a prefix of " << n << " bytes was accepted";
    } catch (const rt::IOError& e) {
      EXPECT_EQ(e.errorID(), rt::IOError::END_OF_FILE) << n;
    }
    EXPECT_EQ(pos, 0u);
  }
}

TEST(FsObjectEncoding, GarbageIsRefusedWithoutCrashingOrOverAllocating) {
  // Valid start of an encoded value; with() adds a body, so those cases fail in the body and not
  // in the header.
  const rt::Bytes header = {'T', 'V', 'O', 1};
  auto with = [&](std::initializer_list<std::uint8_t> body) {
    rt::Bytes b = header;
    b.insert(b.end(), body);
    return b;
  };
  struct Case {
    const char* what;
    rt::Bytes bytes;
    int errorID;
  };
  rt::Bytes deep = header;
  // 100000 levels in 200000 bytes: a decoder that recursed without a limit could run out of stack
  // here.
  for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {7, 1});  // arrays of one array…
  deep.push_back(0);
  // Lengths are stored seven bits per byte, lowest group first, with the top bit set while more
  // follow. Eight 0x80 bytes and then 0x40 give 0x40 << 56 = 2^62; five and then 0x01 give 1 <<
  // 35. Such sizes must be checked against the bytes left before memory is reserved. {0x81, 0x00}
  // means 1, which fits in the single byte 0x01, so it is refused as a second spelling of the same
  // value.
  const Case cases[] = {
      {"empty", {}, rt::IOError::END_OF_FILE},
      {"bad magic", {'X', 'V', 'O', 1, 0}, rt::IOError::MALFORMED_DATA},
      {"future version", {'T', 'V', 'O', 2, 0}, rt::IOError::MALFORMED_DATA},
      {"unknown tag", with({11}), rt::IOError::MALFORMED_DATA},
      {"Boolean byte 2", with({2, 2}), rt::IOError::MALFORMED_DATA},
      {"string of 2^62 bytes", with({6, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x40, 'a'}),
       rt::IOError::END_OF_FILE},
      {"array of 2^35 elements", with({7, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0}),
       rt::IOError::END_OF_FILE},
      {"overlong length",
       with({6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
       rt::IOError::MALFORMED_DATA},
      {"length not in its shortest form", with({6, 0x81, 0x00, 'a'}), rt::IOError::MALFORMED_DATA},
      {"vector of objects", with({8, 9, 0}), rt::IOError::MALFORMED_DATA},
      {"int vector holding a string", with({8, 3, 1, 6, 0}), rt::IOError::MALFORMED_DATA},
      {"int vector holding null", with({8, 3, 1, 1}), rt::IOError::MALFORMED_DATA},
      {"duplicate key", with({9, 2, 1, 'k', 0, 1, 'k', 0}), rt::IOError::MALFORMED_DATA},
      {"nested too deeply", deep, rt::IOError::MALFORMED_DATA},
      {"trailing bytes", with({1, 1}), rt::IOError::MALFORMED_DATA},
  };
  for (const Case& k : cases) {
    try {
      rt::fs::decodeValue(k.bytes);
      ADD_FAILURE() << k.what << " was accepted";
    } catch (const rt::IOError& e) {
      EXPECT_EQ(e.errorID(), k.errorID) << k.what;
    }
  }
  // The deepest value the format allows still reads back.
  Value nested = Value(Array{});
  // Wraps the empty array kMaxDepth times, which makes kMaxDepth + 1 arrays in all with the
  // innermost at the limit.
  for (int i = 0; i < rt::fs::kMaxDepth; ++i) nested = Value(Array{nested});
  EXPECT_TRUE(identical(rt::fs::decodeValue(rt::fs::encodeValue(nested)), nested));
}

}  // namespace
