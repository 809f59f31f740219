// The text fields read UTF-8 through the runtime's one decoder: a malformed byte is one U+FFFD
// wherever it is read (decoded, counted, sanitized, typed), and positions next to a surrogate
// pair round to its ends.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/display/TextField.h"
#include "runtime/text/Utf.h"
#include "runtime/value/Language.h"
#include "tests/support/PrintText.h"

namespace {

struct Malformed {
  const char* what;
  std::string bytes;
  std::vector<std::uint32_t> decoded;  // nextCodePoint, byte by byte
  std::string sanitized;               // a malformed sequence is one U+FFFD
};

void PrintTo(const Malformed& c, std::ostream* os) { *os << c.what; }

class MalformedUtf8 : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedUtf8, IsReadAsReplacementCharactersEverywhere) {
  const Malformed& c = GetParam();
  std::vector<std::uint32_t> decoded;
  for (std::size_t i = 0; i < c.bytes.size();)
    decoded.push_back(rt::text::nextCodePoint(c.bytes, i));
  EXPECT_EQ(decoded, c.decoded);
  // Every malformed byte is one code unit, as the language counts it.
  EXPECT_EQ(rt::u16len(c.bytes), c.decoded.size());
  EXPECT_EQ(rt::text::sanitizeUtf8(c.bytes), c.sanitized);

  auto tf = rt::make<rt::TextField>();
  tf->setText(c.bytes);
  EXPECT_EQ(tf->text(), c.sanitized);
  EXPECT_EQ(tf->length(), int(rt::u16len(c.sanitized)));
  tf->setType(rt::TextFieldType::INPUT);
  tf->setText("");
  tf->textInput(c.bytes);
  EXPECT_EQ(tf->text(), c.sanitized) << testsupport::printable(tf->text());
  EXPECT_EQ(tf->caretIndex(), tf->length());
}

constexpr std::uint32_t R = 0xFFFD;
const std::string kR = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedUtf8,
    ::testing::Values(
        Malformed{"a stray continuation byte", "a\x80z", {'a', R, 'z'}, "a" + kR + "z"},
        Malformed{"a sequence cut short at the end", "a\xE3\x81", {'a', R, R}, "a" + kR},
        Malformed{"a lead byte before a new character", "\xE3z", {R, 'z'}, kR + "z"},
        Malformed{"an overlong slash", "\xC0\xAF", {R, R}, kR},
        Malformed{"an encoded surrogate", "\xED\xA0\x80z", {R, R, R, 'z'}, kR + "z"},
        Malformed{"a code point above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, kR},
        Malformed{"a byte UTF-8 never uses", "\xFFz", {R, 'z'}, kR + "z"}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch)))
          name += ch;
        else if (ch == ' ')
          name += '_';
      return name;
    });

TEST(Utf, PositionsInsideASurrogatePairRoundToItsEnd) {
  const std::string s = "😀あ😀";  // units 0-1, 2, 3-4; bytes 0-3, 4-6, 7-10
  const std::vector<std::size_t> byteOfUnit{0, 4, 4, 7, 11, 11, 11};
  for (std::size_t unit = 0; unit < byteOfUnit.size(); ++unit)
    EXPECT_EQ(rt::text::byteOffsetOfUtf16(s, unit), byteOfUnit[unit]) << "unit " << unit;
  for (const auto& [byte, unit] :
       std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {4, 2}, {7, 3}, {11, 5}, {99, 5}})
    EXPECT_EQ(rt::text::utf16OffsetOfByte(s, byte), unit) << "byte " << byte;

  auto tf = rt::make<rt::TextField>();
  tf->setType(rt::TextFieldType::INPUT);
  tf->setText(s);
  EXPECT_EQ(tf->length(), 5);
  tf->setSelection(1, 4);  // both ends inside a pair: each moves to its pair's end
  EXPECT_EQ(tf->selectionBeginIndex(), 2);
  EXPECT_EQ(tf->selectionEndIndex(), 5);
}

}  // namespace
