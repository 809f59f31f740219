/*
 * Pins the text form of URLVariables in both directions, then how URLRequest carries it. Encoded
 * values are read back, malformed text is decoded or refused, and the pair list is checked for
 * order and duplicates. The request test hangs the same variables on a URL as query or as body,
 * depending on the method.
 */
#include "runtime/net/URLVariables.h"

#include <gtest/gtest.h>

#include "runtime/net/URLRequest.h"
#include "runtime/value/Errors.h"

namespace {

using rt::URLVariables;

TEST(URLVariables, EncodesEveryByteOutsideTheUnreservedSet) {
  struct Case {
    std::string value;
    std::string encoded;
  };
  const Case cases[] = {
      {"abcXYZ019-_.~", "abcXYZ019-_.~"},
      {"a b", "a%20b"},
      {"a+b", "a%2Bb"},  // a raw "+" would read back as a blank
      {"a&b=c", "a%26b%3Dc"},
      {"100%", "100%25"},
      {"/?#@:", "%2F%3F%23%40%3A"},
      {"あ", "%E3%81%82"},
      {"line\nbreak", "line%0Abreak"},
      {"", ""},
  };
  for (const auto& c : cases) {
    URLVariables v;
    v.set("k", c.value);
    EXPECT_EQ(v.toString(), "k=" + c.encoded) << c.value;
    EXPECT_EQ(rt::urlEncode(c.value), c.encoded);
    // And back.
    EXPECT_EQ(*URLVariables(v.toString()).get("k"), c.value) << c.value;
  }
}

TEST(URLVariables, DecodesFormEncoding) {
  struct Case {
    std::string text;
    std::string value;
  };
  // A percent sign without two hex digits after it stays as written, and only the first equals
  // sign splits a pair, so k=a=b gives a=b.
  const Case cases[] = {
      {"k=a+b", "a b"},   {"k=a%20b", "a b"}, {"k=%e3%81%82", "あ"},
      {"k=100%", "100%"}, {"k=%zz", "%zz"},   {"k=%4", "%4"},
      {"k=", ""},         {"k=a=b", "a=b"},   {"k=%2B", "+"},
  };
  for (const auto& c : cases) {
    const URLVariables v(c.text);
    ASSERT_TRUE(v.has("k")) << c.text;
    EXPECT_EQ(*v.get("k"), c.value) << c.text;
  }
}

TEST(URLVariables, KeepsOrderAndDuplicates) {
  URLVariables v("res_stat=OK&b=2&a=1&&b=3&");
  // The empty pieces between the two ampersands and after the last one are skipped, which leaves
  // four pairs.
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v.pairs()[0].first, "res_stat");
  EXPECT_EQ(v.pairs()[1].first, "b");
  EXPECT_EQ(v.pairs()[2].first, "a");
  EXPECT_EQ(*v.get("b"), "2");  // the first of a repeated name
  v.set("b", "x");              // replaces in place
  v.set("z", "last");
  EXPECT_EQ(v.toString(), "res_stat=OK&b=x&a=1&b=3&z=last");
  // Erasing takes out both b=x and b=3, where set changed only the first.
  EXPECT_TRUE(v.erase("b"));
  EXPECT_EQ(v.toString(), "res_stat=OK&a=1&z=last");
}

TEST(URLVariables, RefusesTextThatIsNotPairsAndKeepsWhatItHad) {
  URLVariables v("a=1");
  for (const char* bad : {"plain text", "a=1&oops", "<html>"}) {
    EXPECT_THROW(v.decode(bad), rt::ArgumentError) << bad;
    EXPECT_EQ(v.toString(), "a=1");
  }
  // Empty text counts as no pairs, not as an error, and does not clear a=1.
  EXPECT_NO_THROW(v.decode(""));
  EXPECT_EQ(v.size(), 1u);
}

TEST(URLRequest, GetCarriesItsDataAsTheQuery) {
  rt::URLRequest r("http://127.0.0.1/x.php");
  EXPECT_EQ(r.effectiveUrl(), "http://127.0.0.1/x.php");
  URLVariables v;
  v.set("id", "a b");
  r.data = v;
  EXPECT_EQ(r.effectiveUrl(), "http://127.0.0.1/x.php?id=a%20b");
  r.url = "http://127.0.0.1/x.php?rnd=5#top";
  // The query already there is continued with an ampersand, and the fragment stays last.
  EXPECT_EQ(r.effectiveUrl(), "http://127.0.0.1/x.php?rnd=5&id=a%20b#top");
  r.method = rt::URLRequestMethod::POST;
  EXPECT_EQ(r.effectiveUrl(), "http://127.0.0.1/x.php?rnd=5#top");
  EXPECT_EQ(r.bodyText(), "id=a%20b");
}

}  // namespace
