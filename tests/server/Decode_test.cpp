// Decoding what clients send, and reading the series' terms from the data files.
#include <gtest/gtest.h>

#include "server/Catalog.h"
#include "server/Decode.h"
#include "server/Secrets.h"

namespace {

using server::Pairs;

TEST(Decode, FormsArePercentDecodedAndNeverRefused) {
  const struct {
    const char* text;
    Pairs pairs;
  } cases[] = {
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"name=%E3%81%82+b&x=%2B%26", {{"name", "あ b"}, {"x", "+&"}}},
      {"flag&&=v&k=", {{"flag", ""}, {"", "v"}, {"k", ""}}},
      {"bad=%zz%4", {{"bad", "%zz%4"}}},
      {"225-banner", {{"225-banner", ""}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(server::decodeForm(c.text), c.pairs) << c.text;
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "k=v&";
  EXPECT_EQ(server::decodeForm(many).size(), server::kMaxPairs);
}

TEST(Decode, IntegersBearerTokensAndMasking) {
  EXPECT_EQ(server::parseInteger("-12"), -12);
  EXPECT_EQ(server::parseInteger("+7"), 7);
  for (const char* bad : {"", "1.5", "12a", "0x10", " 1", "99999999999999999999", "+", "-"})
    EXPECT_FALSE(server::parseInteger(bad)) << bad;
  EXPECT_EQ(server::bearerToken("Bearer abc"), "abc");
  EXPECT_EQ(server::bearerToken("Bearer null"), "null");
  for (const char* bad : {"Bearer ", "bearer abc", "Basic abc", "abc"})
    EXPECT_FALSE(server::bearerToken(bad)) << bad;
  EXPECT_EQ(server::maskQuery("a=1&password=x%20y&backup_id=Z&p%61ssword=q&token"),
            "a=1&password=***&backup_id=***&p%61ssword=***&token");
}

TEST(Catalog, TermsAreReadInTheServersTimeAndBoundTheOffer) {
  const std::int64_t jst = 9 * 3600;
  EXPECT_EQ(server::parseServerTime("1970-01-01 09:00:00", jst), 0);
  EXPECT_EQ(server::parseServerTime("2026-12-26 12:00:00", jst), 1798254000);
  for (const char* bad : {"2026-12-26", "2026-13-01 00:00:00", "2026/12/26 00:00:00", ""})
    EXPECT_FALSE(server::parseServerTime(bad, jst)) << bad;

  const auto c = server::Catalog::fromTexts(
      "\xEF\xBB\xBFid\tname\ttype\tstart\tend\tpriority\r\n"
      "7\tA\t2\t2026-01-01 00:00:00\t2026-01-31 23:59:59\t1\r\n"
      "8\tB\t1\tsoon\t2099-12-31 23:59:59\t2\r\n",
      "id\tname\tcat\trank\tseries\n1005\th\thead\t3\t7\n2003\tb\tbody\t1\t7\n3001\tf\thead\t3\t7"
      "\n",
      "id\tname\tcat\tlabel\trank\tseries\ttalk\n9\tc\t1\tx\t2\t7\t101\n1\ts\t1\tx\t1\t0\t0\n",
      jst);
  ASSERT_EQ(c.series().size(), 1u) << "a term that cannot be read is not offered";
  const std::int64_t start = *server::parseServerTime("2026-01-01 00:00:00", jst);
  const std::int64_t end = *server::parseServerTime("2026-01-31 23:59:59", jst);
  EXPECT_TRUE(c.offered(start - 1).empty());
  EXPECT_EQ(c.offered(start).size(), 1u);
  EXPECT_EQ(c.offered(end).size(), 1u);
  EXPECT_TRUE(c.offered(end + 1).empty());
  ASSERT_TRUE(c.findPrize({"head", 5}));
  EXPECT_EQ(c.findPrize({"head", 5})->rank, 3);
  EXPECT_EQ(c.findPrize({"body", 3})->series, 7);
  EXPECT_EQ(c.findPrize({"cafe", 9})->rank, 2);
  EXPECT_FALSE(c.findPrize({"cafe", 1})) << "a starter piece is no prize";
  EXPECT_FALSE(c.findPrize({"head", 2001})) << "a friend's skin is no prize";
}

}  // namespace
