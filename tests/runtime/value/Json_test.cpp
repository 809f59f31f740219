/*
 * Pins down the JSON reader and writer through rt::Value: what parse builds, what stringify prints
 * and which texts are refused. Several tests chain the two functions, so a change in one can show
 * up as a failure in a test of the other. Refusals are checked as rt::SyntaxError, down to the
 * exact message for some inputs.
 */
#include "runtime/value/Json.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/value/Errors.h"

namespace {

using rt::Array;
using rt::Object;
using rt::Value;

TEST(Json, RoundTripKeepsKeyOrderAndNumberTexts) {
  const char* texts[] = {
      R"({"z":1,"a":2,"m":{"y":true,"b":null}})",
      R"([12,-3,0.5,1e+21,1e-7,0.30000000000000004,123456789012])",
      R"({"name":"カフェ😀","list":[],"obj":{}})",
      R"("text")",
      R"(12)",
      R"(true)",
      R"(null)",
  };
  // The comparison is on exact text, so each sample is already in the form stringify writes: no
  // spaces between tokens, and numbers in their shortest spelling.
  for (const char* text : texts) {
    EXPECT_EQ(rt::json::stringify(rt::json::parse(text)), text);
  }
}

TEST(Json, ParseBuildsValues) {
  const Value v = rt::json::parse(R"( {"n": 12, "f": 1.5, "s": "a\u00e9\n", "l": [1, "x", null],
                                       "b": false, "big": 12345678901234567890} )");
  ASSERT_TRUE(v.isObject());
  EXPECT_EQ(v.object().keys(), (std::vector<std::string>{"n", "f", "s", "l", "b", "big"}));
  EXPECT_TRUE(v.get("n").isNumber());
  EXPECT_EQ(v.get("n").asNumber(), 12);
  EXPECT_EQ(v.get("f").asNumber(), 1.5);
  EXPECT_EQ(v.get("s").asString(), "a\xC3\xA9\n");
  EXPECT_EQ(v.get("l"), Value(Array{1, "x", Value::null()}));
  EXPECT_EQ(v.get("b"), Value(false));
  // This integer is above both 2^53 and the signed 64-bit range, so it is kept as the nearest
  // double.
  EXPECT_EQ(v.get("big").asNumber(), 12345678901234567890.0);
}

TEST(Json, RepeatedKeyKeepsFirstPositionAndLastValue) {
  const Value v = rt::json::parse(R"({"a":1,"b":2,"a":3})");
  EXPECT_EQ(rt::json::stringify(v), R"({"a":3,"b":2})");
}

TEST(Json, StringifyRules) {
  Object o;
  // An undefined member is left out together with its key, while an undefined list element below
  // becomes null so that later elements keep their positions.
  o.set("gone", Value());
  o.set("i", Value(7));
  o.set("u", Value(4294967295u));
  o.set("nan", Value(std::nan("")));
  o.set("inf", Value(HUGE_VAL));
  o.set("list", Value(Array{Value(), Value::null(), 1.0}));
  o.set("vec", Value::vector(rt::Kind::Int, {1, 2}));
  o.set("esc", Value("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f"));
  o.set("bad", Value("a\xFFz"));
  EXPECT_EQ(rt::json::stringify(Value(o)),
            R"({"i":7,"u":4294967295,"nan":null,"inf":null,"list":[null,null,1],"vec":[1,2],)"
            R"("esc":"q\"b\\s/\b\f\n\r\t\u0001\u001f)"
            "\x7f"
            R"(","bad":"a)"
            "\xEF\xBF\xBD"
            R"(z"})");
  EXPECT_EQ(rt::json::stringify(Value()), "null");
  EXPECT_EQ(rt::json::stringify(Value(-0.0)), "0");
}

TEST(Json, EscapedOutputParsesBack) {
  // The length is given because a plain C string would end at the embedded NUL. The 28 bytes count
  // three for the kana and four for the emoji.
  const Value v(std::string("nul\0line\nquote\"tab\t\x02 カ😀", 28));
  EXPECT_EQ(rt::json::parse(rt::json::stringify(v)), v);
}

TEST(Json, MalformedInputThrows) {
  const char* texts[] = {"",    "{",        "[1,]",     "{\"a\":}", "{'a':1}", "[1 2]",
                         "nul", "01",       "1.",       "\"\\x\"",  "\"a",     "{} x",
                         "NaN", "Infinity", "\"\xFF\"", "[1]]",     "/* */1"};
  for (const char* text : texts) {
    EXPECT_THROW(rt::json::parse(text), rt::SyntaxError) << text;
  }
  // A NUL byte anywhere is malformed, not the end of the text.
  using namespace std::string_literals;
  // The s suffix keeps the bytes after each NUL, which a const char* would lose.
  for (const std::string& text : {"[1]\0xyz"s, "\0"s, "[1]\0"s, "{\"a\":1}\0 "s, "\"a\0b\""s}) {
    EXPECT_THROW(rt::json::parse(text), rt::SyntaxError) << text.size();
  }
  // Any rt::Error handler catches it.
  EXPECT_THROW(rt::json::parse("{"), rt::Error);
}

// A refusal reads as one line naming where the text went wrong, without the parser's own tags.
TEST(Json, MalformedInputSaysItsLineAndColumn) {
  using namespace std::string_literals;
  // Lines and columns count from 1. In the first case the second line is two spaces, '2' in column
  // 3, a comma in column 4 and the unexpected comma in column 5.
  const std::pair<std::string, std::string> cases[] = {
      {"[1,\n  2,,]",
       "JSON parse error at line 2, column 5: syntax error while parsing value - unexpected ','; "
       "expected '[', '{', or a literal"},
      {"{\"a\": 1,\n\n \"b\": }",
       "JSON parse error at line 3, column 7: syntax error while parsing value - unexpected '}'; "
       "expected '[', '{', or a literal"},
      {"[1,\n 2]\0"s, "JSON parse error at line 2, column 4: NUL byte"},
  };
  for (const auto& [text, message] : cases) {
    try {
      rt::json::parse(text);
      // Reached only when parse returns; ADD_FAILURE records it and lets the remaining cases run.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const rt::SyntaxError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(Json, DeepNestingIsRefusedNotACrash) {
  // A nesting of exactly kMaxDepth is still accepted, so the limit is inclusive.
  std::string ok(rt::json::kMaxDepth, '[');
  ok += std::string(rt::json::kMaxDepth, ']');
  EXPECT_NO_THROW(rt::json::parse(ok));
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_THROW(rt::json::parse(deep), rt::SyntaxError);
}

}  // namespace
