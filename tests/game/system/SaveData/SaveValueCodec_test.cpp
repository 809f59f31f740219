// The save table's on-disk encoding: every type code written and read back, the reading rules
// for texts written by other versions, and the comparison that decides what the flush rewrites.
#include "game/system/SaveData/SaveValueCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

using rt::Array;
using rt::Kind;
using rt::Value;

// Takes the array by value and moves it into the vector, so a braced list in a table row is handed
// over without a second copy.
Value vec(Kind k, Array a) { return Value::vector(k, std::move(a)); }
// Each row becomes a vector of kind k, and the outer vector's element kind is Kind::Vector
// whatever k is. The kind passed in therefore shows on the inner vectors alone.
Value vv(Kind k, std::vector<Array> rows) {
  Array outer;
  for (auto& r : rows) outer.push_back(vec(k, std::move(r)));
  return Value::vector(Kind::Vector, std::move(outer));
}
Value arr(Array a) { return Value(std::move(a)); }

// The value to read back is a field of its own because decoding is not the inverse of encoding:
// the P and A codes keep no number type, so 12 returns as the text "12".
struct RoundTrip {
  const char* name;
  Value value;
  std::string type;
  std::string text;
  Value readBack;
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class CodecRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Checks both stored columns, then feeds the encoder's own output to the decoder instead of the
// row's expected text. A wrong encoding can thus show up a second time as a wrong value read back.
TEST_P(CodecRoundTrip, WritesTheRowAndReadsItBack) {
  const auto& c = GetParam();
  const auto enc = SaveValueCodec::encode(c.value);
  EXPECT_EQ(enc.type, c.type);
  EXPECT_EQ(enc.text, c.text);
  const Value back = SaveValueCodec::decode(enc.type, Value(enc.text));
  EXPECT_EQ(back, c.readBack) << rt::debugString(back);
  // Element types must match exactly (operator== treats int and Number alike).
  EXPECT_EQ(back.kind(), c.readBack.kind());
  if (back.isVector()) {
    EXPECT_EQ(back.elementKind(), c.readBack.elementKind());
  }
}

// In the array codes a line feed ends each element, and in the nested codes a tab ends each cell
// and a line feed each row: {{1, true}, {2}} becomes "1\ttrue\t\n2\t\n". An empty row is a bare
// line feed. A scalar among rows is written without a tab, so "5\n" has no finished cell and reads
// back as an empty row. Undefined is written as an empty piece and null as "null"; the A code
// returns that word as text, while VS returns a null.
const RoundTrip kRoundTrips[] = {
    {"IntScalarComesBackAsText", Value(12), "P", "12", Value("12")},
    {"RealScalarKeepsEveryDigit", Value(0.1 + 0.2), "P", "0.30000000000000004",
     Value("0.30000000000000004")},
    {"HugeCoinCount", Value(9.99999e+155), "P", "9.99999e+155", Value("9.99999e+155")},
    {"TextScalar", Value("abc"), "P", "abc", Value("abc")},
    {"BooleanScalar", Value(true), "P", "true", Value(true)},
    {"TextTrueBecomesBoolean", Value("true"), "P", "true", Value(true)},
    {"EmptyText", Value(""), "P", "", Value("")},
    {"PlainArrayOfNumbers", arr({1, 2, 3}), "A", "1\n2\n3\n", arr({"1", "2", "3"})},
    {"PlainArrayWithBooleans", arr({true, "x", false}), "A", "true\nx\nfalse\n",
     arr({true, "x", false})},
    {"PlainArrayUndefinedAndNull", arr({Value(), Value::null(), "undefined"}), "A", "\nnull\n\n",
     arr({"", "null", ""})},
    {"PlainArrayNaN", arr({std::nan("")}), "A", "\n", arr({""})},
    {"EmptyPlainArray", arr({}), "A", "", arr({})},
    {"TextWithLineFeedIsSplit", arr({"a\nb"}), "A", "a\nb\n", arr({"a", "b"})},
    {"TableOfArrays", arr({arr({1, true}), arr({2})}), "AA", "1\ttrue\t\n2\t\n",
     arr({arr({"1", true}), arr({"2"})})},
    {"TableWithEmptyRow", arr({arr({1}), arr({})}), "AA", "1\t\n\n", arr({arr({"1"}), arr({})})},
    {"ScalarInsideTableReadsBackEmpty", arr({arr({1}), 5}), "AA", "1\t\n5\n",
     arr({arr({"1"}), arr({})})},
    {"TableWithVectorRow", arr({vec(Kind::Int, {4, 5})}), "AA", "4\t5\t\n", arr({arr({"4", "5"})})},
    {"IntVector", vec(Kind::Int, {0, 5}), "VI", "0\n5\n", vec(Kind::Int, {0, 5})},
    {"EmptyIntVector", vec(Kind::Int, {}), "VI", "", vec(Kind::Int, {})},
    {"UintVector", vec(Kind::Uint, {0u, 4294967295u}), "VUI", "0\n4294967295\n",
     vec(Kind::Uint, {0u, 4294967295u})},
    {"NumberVector", vec(Kind::Number, {1.5, -2.0, 1e21}), "VN", "1.5\n-2\n1e+21\n",
     vec(Kind::Number, {1.5, -2.0, 1e21})},
    {"StringVectorWithNull", vec(Kind::String, {"a", Value::null(), ""}), "VS", "a\nnull\n\n",
     vec(Kind::String, {"a", Value::null(), ""})},
    {"BooleanVector", vec(Kind::Boolean, {true, false}), "VB", "true\nfalse\n",
     vec(Kind::Boolean, {true, false})},
    {"VectorOfIntVectors", vv(Kind::Int, {{1, 2}, {}}), "VVI", "1\t2\t\n\n",
     vv(Kind::Int, {{1, 2}, {}})},
    {"VectorOfUintVectors", vv(Kind::Uint, {{7u}}), "VVUI", "7\t\n", vv(Kind::Uint, {{7u}})},
    {"VectorOfNumberVectors", vv(Kind::Number, {{0.5}, {2.25, 3}}), "VVN", "0.5\t\n2.25\t3\t\n",
     vv(Kind::Number, {{0.5}, {2.25, 3}})},
    {"VectorOfStringVectors", vv(Kind::String, {{"x", "y"}}), "VVS", "x\ty\t\n",
     vv(Kind::String, {{"x", "y"}})},
    {"VectorOfBooleanVectors", vv(Kind::Boolean, {{true}, {false, true}}), "VVB",
     "true\t\nfalse\ttrue\t\n", vv(Kind::Boolean, {{true}, {false, true}})},
};

// The lambda's result becomes part of the test's name, so GoogleTest needs each row's name to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Codes, CodecRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts written by other versions or by hand: the reading rules of each code.
struct Reading {
  const char* name;
  std::string type;
  // A Value and not a string, because the column itself can be null: P then gives null, while VI
  // gives an empty int vector.
  Value column;
  Value expected;
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const Reading& c, std::ostream* os) { *os << c.name; }

class CodecReading : public ::testing::TestWithParam<Reading> {};

// The kind is compared apart from the value, so that a result of another kind fails even where the
// two compare as equal.
TEST_P(CodecReading, FollowsTheReadingRules) {
  const auto& c = GetParam();
  const Value got = SaveValueCodec::decode(c.type, c.column);
  EXPECT_EQ(got.kind(), c.expected.kind()) << rt::debugString(got);
  if (c.expected.isVector()) {
    EXPECT_EQ(got.elementKind(), c.expected.elementKind());
  }
  EXPECT_EQ(got, c.expected) << rt::debugString(got);
}

// A piece counts once its line feed arrives, so "a\nb" gives just "a". Folding the first CR LF
// turns "a\r\nb\r\n" into "a\nb\r\n", which leaves "b\r" as the second element. VI cuts towards
// zero (3.9 to 3, -2.5 to -2) and takes junk and empty pieces as 0; VUI wraps -1 to 4294967295,
// which is 2^32 - 1. For VB the pieces false, null, undefined and the empty one are false, while
// another word such as "yes" is true.
const Reading kReadings[] = {
    {"OnlyFirstCrLfIsFolded", "A", Value("a\r\nb\r\n"), arr({"a", "b\r"})},
    {"MissingFinalLineFeedDropsLastPiece", "A", Value("a\nb"), arr({"a"})},
    {"VectorIntTakesIntegerPart", "VI", Value("3.9\n-2.5\nabc\n\n"), vec(Kind::Int, {3, -2, 0, 0})},
    {"VectorUintWrapsNegatives", "VUI", Value("-1\n"), vec(Kind::Uint, {4294967295u})},
    {"VectorNumberEmptyIsZero", "VN", Value("\n2.5\n"), vec(Kind::Number, {0.0, 2.5})},
    {"VectorStringUndefinedIsNull", "VS", Value("undefined\n"), vec(Kind::String, {Value::null()})},
    {"VectorBooleanRules", "VB", Value("true\nfalse\nnull\nundefined\n\nyes\n"),
     vec(Kind::Boolean, {true, false, false, false, false, true})},
    {"ScalarFalse", "P", Value("false"), Value(false)},
    {"ScalarNullColumn", "P", Value::null(), Value::null()},
    {"UnknownCodeKeepsText", "Q", Value("1\n2\n"), Value("1\n2\n")},
    {"NullColumnOfVector", "VI", Value::null(), vec(Kind::Int, {})},
};

INSTANTIATE_TEST_SUITE_P(Texts, CodecReading, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// NaN does not equal itself, so this case asks isnan instead of comparing with an expected value.
// Junk differs by code: VN makes it NaN where VI makes it 0.
TEST(CodecReadingNaN, NumberVectorJunkIsNaN) {
  const Value got = SaveValueCodec::decode("VN", Value("x\n"));
  // Stops the test before got[0] is read from a vector that has no elements.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(std::isnan(got[0].asNumber()));
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whether the flush rewrites a key.
struct Change {
  const char* name;
  Value value;
  // The value that the current one is held against; it goes in as the second argument of
  // changed().
  Value shadow;
  bool changed;
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class CodecChange : public ::testing::TestWithParam<Change> {};

TEST_P(CodecChange, DecidesTheRewrite) {
  const auto& c = GetParam();
  EXPECT_EQ(SaveValueCodec::changed(c.value, c.shadow), c.changed);
}

// Scalars are compared loosely: 12 matches "12.0" and 0 matches false, though true does not match
// "true". Inside arrays the comparison is stricter, so {1, 2} against {"1", "2"} counts as
// changed. Kind, element kind and length count as well, and nested vectors are compared down to
// their elements. NaN differs even from itself, so a key holding it is reported as changed
// although nothing was assigned.
const Change kChanges[] = {
    {"NumberEqualsItsText", Value(12), Value("12"), false},
    {"NumberEqualsTextWithPoint", Value(12), Value("12.0"), false},
    {"ZeroEqualsFalse", Value(0), Value(false), false},
    {"EmptyTextEqualsZero", Value(""), Value(0), false},
    {"BooleanTrueDiffersFromTextTrue", Value(true), Value("true"), true},
    {"BooleanTrueEqualsBooleanTrue", Value(true), Value(true), false},
    {"NaNAlwaysDiffers", Value(kNaN), Value(kNaN), true},
    {"DifferentTexts", Value("a"), Value("b"), true},
    {"ScalarAgainstArray", Value("1\n"), arr({"1"}), true},
    {"ArrayAgainstScalar", vec(Kind::Int, {1}), Value(1), true},
    {"TextsDifferFromNumbers", arr({1, 2}), arr({"1", "2"}), true},
    {"SameTexts", arr({"1", true}), arr({"1", true}), false},
    {"PlainArrayDiffersFromVector", arr({1}), vec(Kind::Int, {1}), true},
    {"IntVectorDiffersFromUintVector", vec(Kind::Int, {1}), vec(Kind::Uint, {1u}), true},
    {"LongerVector", vec(Kind::Int, {1, 2}), vec(Kind::Int, {1}), true},
    {"EqualVectors", vec(Kind::Int, {1, 2}), vec(Kind::Int, {1, 2}), false},
    {"InnerElementChanged", vv(Kind::Int, {{1}, {2}}), vv(Kind::Int, {{1}, {3}}), true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CodecChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
