/*
 * Runs short texts through the separated-value parser and compares whole row lists, covering
 * quotes, line ends, blank lines, header skipping and other separators.
 */
#include "game/corvalt/utility/CSVUtil.h"

#include <gtest/gtest.h>

namespace {

using corvalt::CSVUtil;
using Rows = CSVUtil::Rows;

TEST(CSVUtil, FieldsRowsAndQuotes) {
  struct Case {
    const char* in;
    Rows out;
  };
  // One blank after a separator is dropped and a second kept. A leading separator makes an empty
  // field, a trailing one does not. Text straight after a closing quote starts a new field.
  const Case cases[] = {
      {"a, b", {{"a", "b"}}},
      {"a,  b", {{"a", " b"}}},
      {"a ,b", {{"a ", "b"}}},
      {"\"x,\"\"y\"\"\nz\"", {{"x,\"y\"\nz"}}},
      {"a,b,", {{"a", "b"}}},
      {",a", {{"", "a"}}},
      {"a\"b,c\"\"d", {{"a\"b", "c\"d"}}},
      {"\"a\"b,c", {{"a", "b", "c"}}},
      {"\"a\" ,b", {{"a", "b"}}},
      {"\"open, never closed\nx", {{"open, never closed\nx"}}},
      {"a\r\nb\rc", {{"a"}, {"b"}, {"c"}}},
      {"a\n", {{"a"}}},
      {"a\n\n", {{"a"}, {}}},
      {"a\n\nb", {{"a"}, {}, {"b"}}},
      {"", {}},
      {"日本,語", {{"日本", "語"}}},
  };
  for (const auto& k : cases) EXPECT_EQ(CSVUtil::csvToArray(k.in), k.out) << k.in;
}

TEST(CSVUtil, TabsHeadersAndOtherSeparators) {
  EXPECT_EQ(CSVUtil::tsvToArray("\"q\"\tb"), (Rows{{"q", "b"}}));
  EXPECT_EQ(CSVUtil::tsvToArray("a,b\tc"), (Rows{{"a,b", "c"}}));
  EXPECT_EQ(CSVUtil::csvToArray("h1,h2\n1,2\n3,4", 1), (Rows{{"1", "2"}, {"3", "4"}}));
  EXPECT_EQ(CSVUtil::csvToArray("\nh\n1", 2), (Rows{{"1"}}));  // an empty line counts as a header
  // This separator takes three bytes in UTF-8, so it has to be matched as a string, not as one
  // char.
  EXPECT_EQ(CSVUtil::separatedValToArray("a、b", "、"), (Rows{{"a", "b"}}));
}

}  // namespace
