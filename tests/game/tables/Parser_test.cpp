// The data-file parser: line ends, the byte-order mark, empty cells and lines, trimming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Tables.h"
#include "runtime/app/Trace.h"

namespace game {
namespace {

using Rows = Tables::Rows;

// Rows and cells are counted from 0 here, so the expected tables can be written as they read. The
// default positions shift both by one, as PositionsOffsetRowsAndCells shows.
Rows parse(const std::string& text) { return Tables::textToArrayArray(text, "\t", 0, 0); }

// One input with the exact rows it must give. The name also becomes the test's suffix, so it has
// to be unique in the list and made of letters, digits or underscores, or GoogleTest refuses it.
struct ParseCase {
  const char* name;
  std::string text;
  Rows rows;
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParserCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParserCases, GivesTheRows) { EXPECT_EQ(parse(GetParam().text), GetParam().rows); }

// The feed's quick check must find what the parser finds, without parsing.
TEST_P(ParserCases, TheQuickCountAgrees) {
  const std::size_t n = GetParam().rows.size();
  // The count is of rows, not of rows with cells: "a\r\n\r\nb" gives three rows and so Some, while
  // "a\r\rb\r\nc" stops after its first row and is HeaderOnly.
  const auto expected = n == 0   ? Tables::RecordRows::NoLine
                        : n == 1 ? Tables::RecordRows::HeaderOnly
                                 : Tables::RecordRows::Some;
  EXPECT_EQ(Tables::recordRows(GetParam().text), expected);
}

// Each case runs through both parameterised tests, so a new entry must hold for the parser and for
// the quick count alike.
INSTANTIATE_TEST_SUITE_P(
    Format, ParserCases,
    ::testing::Values(
        ParseCase{"CrLf",
                  "id\tname\r\n1\tクッキー\r\n2\tケーキ\r\n",
                  {{"id", "name"}, {"1", "クッキー"}, {"2", "ケーキ"}}},
        ParseCase{"CrOnly",
                  "id\tname\r1\tクッキー\r2\tケーキ\r",
                  {{"id", "name"}, {"1", "クッキー"}, {"2", "ケーキ"}}},
        ParseCase{"BomStaysInTheFirstHeaderCell",
                  "\xEF\xBB\xBFid\tname\r\n1\ta",
                  {{"\xEF\xBB\xBFid", "name"}, {"1", "a"}}},
        ParseCase{"EmptyCellEndsTheRow", "a\t\tb\r\nc\td", {{"a"}, {"c", "d"}}},
        ParseCase{"TrailingTabEndsTheRow", "a\tb\t\r\nc", {{"a", "b"}, {"c"}}},
        ParseCase{"EmptyCrLfLineIsARowWithoutCells", "a\r\n\r\nb", {{"a"}, {}, {"b"}}},
        ParseCase{"TwoCrsEndTheTable", "a\r\rb\r\nc", {{"a"}}},
        ParseCase{"SpaceOnlyLineIsARowWithoutCells", "a\r\n   \r\nb", {{"a"}, {}, {"b"}}},
        ParseCase{"LeadingTabGivesARowWithoutCells", "a\r\n\tb\tc\r\nd", {{"a"}, {}, {"d"}}},
        ParseCase{"TextAndLinesAreTrimmedOfSpacesCrAndLf",
                  "\r\n  a\tb  \r\n  c \r\n\r\n  ",
                  {{"a", "b"}, {"c"}}},
        ParseCase{"SpacesBesideATabStay", "a \t b", {{"a ", " b"}}},
        ParseCase{"IdeographicSpaceStays", "\u3000a\u3000", {{"\u3000a\u3000"}}},
        ParseCase{
            "FillersAndLineBreakMarksAreText", "＋\tnone\t上@下＠", {{"＋", "none", "上@下＠"}}},
        ParseCase{"EmptyText", "", {}}, ParseCase{"BlankText", " \r\n\r\n ", {}},
        ParseCase{"LfOnlyIsOneHeaderRow", "id\tname\n1\ta\n", {{"id", "name\n1", "a"}}},
        ParseCase{"HeaderThenTwoCrs", "h\r\r\n1", {{"h"}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ParserTest, CrLfAndCrOnlyGiveTheSameRowsWithEmptyLines) {
  const std::string crlf = "h1\th2\r\n1\tx\r\n\r\n3\ty\r\n";
  std::string cr;
  for (char c : crlf) {
    // Dropping the LF turns the empty line's "\r\n\r\n" into "\r\r", which the parser takes as the
    // end of the table.
    if (c != '\n') cr += c;
  }
  // The CR-only text has two CRs in a row where the CR LF text has an empty line: it stops there.
  EXPECT_EQ(parse(crlf), (Rows{{"h1", "h2"}, {"1", "x"}, {}, {"3", "y"}}));
  // The row "3", "y" is lost here although the CR LF text keeps it.
  EXPECT_EQ(parse(cr), (Rows{{"h1", "h2"}, {"1", "x"}}));
}

TEST(ParserTest, PositionsOffsetRowsAndCells) {
  // Without positions the table starts at 1: row 0 is empty and cell 0 of each later row is an
  // empty string, so "a" is found at [1][1].
  const Rows rows = Tables::textToArrayArray("a\tb\r\nc", "\t");
  EXPECT_EQ(rows, (Rows{{}, {"", "a", "b"}, {"", "c"}}));
  EXPECT_EQ(Tables::textToArrayArray("a,b", ",", 0, 0), (Rows{{"a", "b"}}));
}

}  // namespace
}  // namespace game
