/*
 * Fixes the conversion rules that the runtime's values rest on: numbers to text and back, doubles
 * to 32-bit integers, loose equality, and string positions counted in UTF-16 units over UTF-8
 * text. Most tests are tables whose rows are edge cases, so a rule is changed by changing its
 * rows. The conversions build on each other: loose equality, for example, gives the results that
 * follow from reading text as a number.
 */
#include "runtime/value/Language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/value/Value.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// Used in both directions: as number to expected text, and as text to expected number.
struct NumberText {
  double number;
  const char* text;
};

TEST(NumberToString, EdgeTexts) {
  // Plain digits are used from 1e-6 up to just below 1e21 and an exponent outside that range,
  // hence the neighbouring rows on each side of both limits. 9007199254740993 is 2^53 + 1, which a
  // double can't hold, so the literal is already ...992 before it is converted.
  const NumberText cases[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {0.1, "0.1"},
      {12, "12"},
      {-12, "-12"},
      {1.5, "1.5"},
      {-0.0, "0"},
      {0, "0"},
      {123456789012, "123456789012"},
      {1e20, "100000000000000000000"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {123456789012345680000.0, "123456789012345680000"},
      {1e-6, "0.000001"},
      {1.5e-6, "0.0000015"},
      {1e-7, "1e-7"},
      {-1.25e-7, "-1.25e-7"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {9007199254740993.0, "9007199254740992"},
      {4294967295.0, "4294967295"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {kNaN, "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::numberToString(c.number), c.text) << c.text;
  }
}

TEST(NumberToString, ReadsBackAsTheSameNumber) {
  // Includes the smallest subnormal, the smallest normal and the largest finite double, where a
  // text with too few digits would read back as a neighbour. The comparison is exact.
  const double samples[] = {0.1 + 0.2,
                            1.0 / 3,
                            2.0 / 3 * 1e-10,
                            6.02214076e23,
                            5e-324,
                            1.7976931348623157e308,
                            2.2250738585072014e-308,
                            123.456,
                            -7e-7};
  for (double d : samples) {
    EXPECT_EQ(rt::toNumber(rt::numberToString(d)), d) << rt::numberToString(d);
  }
}

TEST(ToNumber, TextForms) {
  // Empty or blank text reads as 0, not NaN. Values too large become infinity and values too small
  // become 0.
  const NumberText cases[] = {
      {0, ""},
      {0, "   "},
      {12, "12"},
      {12, "  12\t\n"},
      {12,
       "\xC2\xA0"
       "12\xE3\x80\x80"},  // no-break space and ideographic space
      {-12.5, "-12.5"},
      {12, "+12"},
      {0.5, ".5"},
      {5, "5."},
      {1500, "1.5e3"},
      {1500, "1.5E+3"},
      {0.015, "1.5e-2"},
      {26, "0x1A"},
      {26, "0X1a"},
      {255, " 0xff "},
      {kInf, "Infinity"},
      {kInf, "+Infinity"},
      {-kInf, "-Infinity"},
      {kInf, "1e999"},
      {-kInf, "-1e999"},
      {0, "1e-999"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {123456789012, "123456789012"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::toNumber(c.text), c.number) << '"' << c.text << '"';
  }
  // Zero and negative zero compare equal, so the table could not tell them apart; the sign bit
  // can.
  EXPECT_TRUE(std::signbit(rt::toNumber("-0")));
}

TEST(ToNumber, UnreadableTextIsNaN) {
  // The whole text must be readable, so "12abc" does not give 12. A sign before hex digits, other
  // spellings of Infinity, binary and octal prefixes and non-ASCII digits are refused too.
  const char* cases[] = {"abc",  "12abc", "1 2",  "0x",    "0xg", "-0x10", "infinity",
                         "Inf",  "NaN",   "1e",   "1e+",   ".",   "+",     "--1",
                         "1..2", "0b101", "0o17", "1,000", "١٢"};
  for (const char* text : cases) {
    // NaN is unequal to itself, so an EXPECT_EQ against kNaN would fail even for the right result.
    EXPECT_TRUE(std::isnan(rt::toNumber(text))) << '"' << text << '"';
  }
}

TEST(IntConversions, CutTowardZeroAndWrap) {
  struct Case {
    double in;
    std::int32_t i;
    std::uint32_t u;
  };
  // The fraction is dropped first, then the value is taken modulo 2^32. So -1.9 becomes -1, which
  // is 4294967295 unsigned, and -2147483649 + 4294967296 gives 2147483647. NaN and the infinities
  // become 0.
  const Case cases[] = {
      {0, 0, 0},
      {1.9, 1, 1},
      {-1.9, -1, 4294967295u},
      {-1, -1, 4294967295u},
      {2147483647, 2147483647, 2147483647u},
      {2147483648.0, -2147483647 - 1, 2147483648u},  // 2^31
      {-2147483649.0, 2147483647, 2147483647u},      // -2^31 - 1
      {4294967295.0, -1, 4294967295u},
      {4294967296.0, 0, 0},
      {4294967296.5, 0, 0},
      {4294967297.0, 1, 1},
      {-4294967297.0, -1, 4294967295u},
      {1e20, 1661992960, 1661992960u},
      {-0.0, 0, 0},
      {kNaN, 0, 0},
      {kInf, 0, 0},
      {-kInf, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::toInt32(c.in), c.i) << rt::numberToString(c.in);
    EXPECT_EQ(rt::toUint32(c.in), c.u) << rt::numberToString(c.in);
  }
}

TEST(LooseEquals, Pairs) {
  using rt::Value;
  struct Case {
    Value a, b;
    bool equal;
  };
  // A boolean counts as 0 or 1, so true equals "1" but not "true", which reads as NaN. Null and
  // undefined equal each other but not 0, "" or false. Two arrays or two objects compare by
  // content; against a text or number an array acts as its joined text, so an empty array becomes
  // "", then 0, and equals false.
  const Case cases[] = {
      {Value("a"), Value("a"), true},
      {Value("1"), Value("1.0"), false},  // texts compare as texts
      {Value(1), Value(1.0), true},
      {Value(1u), Value(1), true},
      {Value(kNaN), Value(kNaN), false},
      {Value(kNaN), Value("NaN"), false},
      {Value(1), Value("1"), true},
      {Value(1.5), Value(" 1.5 "), true},
      {Value(0), Value(""), true},
      {Value(255), Value("0xff"), true},
      {Value(1), Value("x"), false},
      {Value(true), Value(1), true},
      {Value(false), Value(0), true},
      {Value(true), Value(2), false},
      {Value(true), Value("1"), true},
      {Value(false), Value(""), true},
      {Value(true), Value("true"), false},
      {Value(true), Value(true), true},
      {Value::null(), Value(), true},
      {Value::null(), Value::null(), true},
      {Value(), Value(), true},
      {Value::null(), Value(0), false},
      {Value(), Value(""), false},
      {Value::null(), Value(false), false},
      {Value(rt::Array{1, 2}), Value(rt::Array{1, 2}), true},
      {Value(rt::Array{1, 2}), Value(rt::Array{1, 3}), false},
      {Value(rt::Array{1, 2}), Value("1,2"), true},
      {Value(rt::Array{}), Value(false), true},
      {Value(rt::Array{5}), Value(5), true},
      {Value(rt::Object{{"a", 1}}), Value(rt::Object{{"a", 1}}), true},
      {Value(rt::Object{{"a", 1}}), Value("[object Object]"), true},
      {Value(rt::Object{}), Value::null(), false},
  };
  for (const auto& c : cases) {
    // Both orders are tried, since a rule that looks only at the left operand's kind would pass
    // one of them.
    EXPECT_EQ(rt::looseEquals(c.a, c.b), c.equal) << c.a << " == " << c.b;
    EXPECT_EQ(rt::looseEquals(c.b, c.a), c.equal) << c.b << " == " << c.a;
  }
}

TEST(Utf16, LengthCountsCodeUnits) {
  EXPECT_EQ(rt::u16len(""), 0u);
  EXPECT_EQ(rt::u16len("abc"), 3u);
  EXPECT_EQ(rt::u16len("カフェ"), 3u);
  EXPECT_EQ(rt::u16len("お店123"), 5u);
  EXPECT_EQ(rt::u16len("😀"), 2u);
  EXPECT_EQ(rt::u16len("a😀b"), 4u);
  // The literal is split because a hex escape takes as many hex digits as follow, and 'a' is one.
  EXPECT_EQ(rt::u16len("\xFF"
                       "a"),
            2u);  // a malformed byte counts as one unit
}

TEST(Utf16, SubstrByCodeUnits) {
  EXPECT_EQ(rt::u16substr("カフェ店", 1, 2), "フェ");
  EXPECT_EQ(rt::u16substr("カフェ店", 2), "ェ店");
  EXPECT_EQ(rt::u16substr("カフェ店", 4), "");
  EXPECT_EQ(rt::u16substr("カフェ店", 9, 3), "");
  EXPECT_EQ(rt::u16substr("abc", 0, 0), "");
  // npos means the rest of the text; adding it to the start would overflow.
  EXPECT_EQ(rt::u16substr("abc", 1, rt::npos), "bc");
  // The units are 'a' at 0, the emoji's halves at 1 and 2, and 'b' at 3.
  EXPECT_EQ(rt::u16substr("a😀b", 1, 2), "😀");
  EXPECT_EQ(rt::u16substr("a😀b", 0, 3), "a😀");
  // Half a surrogate pair at either end is dropped rather than cut into bad UTF-8.
  EXPECT_EQ(rt::u16substr("a😀b", 0, 2), "a");
  EXPECT_EQ(rt::u16substr("a😀b", 2), "b");
  EXPECT_EQ(rt::u16substr("😀", 1, 1), "");
  EXPECT_EQ(rt::u16substr("a\xFF"
                          "b",
                          1, 1),
            "\xEF\xBF\xBD");
}

TEST(Utf16, ConvertsBothWays) {
  const std::string text = "aカ😀";
  const std::u16string u16 = rt::toUtf16(text);
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
  // 0x200, give 0xDE00.
  EXPECT_EQ(u16, (std::u16string{u'a', u'カ', 0xD83D, 0xDE00}));
  EXPECT_EQ(rt::fromUtf16(u16), text);
  // A high surrogate with no low one after it becomes U+FFFD, and the unit that follows is kept.
  EXPECT_EQ(rt::fromUtf16(std::u16string{0xD83D, u'x'}), "\xEF\xBF\xBDx");
}

}  // namespace
