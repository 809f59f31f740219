/*
 * Checks the Base64 codec, the version 4 ids and the secure random source. Base64 is held to exact
 * texts and to the set of inputs it must refuse, while the random parts are checked by form,
 * distinctness and spread, with bounds loose enough that chance failures are negligible.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "runtime/value/Base64.h"
#include "runtime/value/Crypto.h"
#include "runtime/value/Errors.h"

namespace {

TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(rt::base64Encode(std::string_view(plain)), encoded);
    const rt::Bytes decoded = rt::base64Decode(encoded);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  rt::Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  const std::string text = rt::base64Encode(all);
  // 256 bytes are 85 groups of three plus one byte. These last 12 characters encode 0xF9 to 0xFF,
  // which use both '+' and '/' and the two-character padding.
  EXPECT_EQ(text.substr(text.size() - 12), "+fr7/P3+/w==");
  EXPECT_EQ(rt::base64Decode(text), all);
}

TEST(Base64, DecodeIsLenientOnlyAboutWhiteSpaceAndPadding) {
  const auto text = [](const rt::Bytes& b) { return std::string(b.begin(), b.end()); };
  EXPECT_EQ(text(rt::base64Decode("Zm9v\r\nYmE=\n")), "fooba");
  EXPECT_EQ(text(rt::base64Decode("Zm9vYmE")), "fooba");
  EXPECT_EQ(text(rt::base64Decode("Zg")), "f");
  // "Z" and "Zm9vY" leave a single character over, six bits and too few for a byte. "Zm-_" uses
  // the URL-safe alphabet, which is refused.
  const char* bad[] = {"Zm9v!", "Z", "Zm9vY", "Zg=x", "=Zg", "Zg===", "Zm9v=", "Zm-_"};
  for (const char* b : bad) EXPECT_THROW(rt::base64Decode(b), rt::ArgumentError) << b;
}

TEST(Uuid, Version4InLowerCase) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    const std::string id = rt::uuid4();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(SecureRandom, FillsLargeBuffersAndStaysInBounds) {
  std::vector<unsigned char> buf(1 << 16, 0);
  rt::secureRandom(buf.data(), buf.size());
  // A zero-filled 64 KiB buffer left untouched would show as almost all zeros.
  std::size_t zeros = 0;
  for (unsigned char c : buf) zeros += c == 0;
  // Random data would hold about 65536 / 256 = 256 zeros; the limit is 1024.
  EXPECT_LT(zeros, buf.size() / 64);

  std::set<std::uint32_t> values;
  for (int i = 0; i < 2000; ++i) {
    const std::uint32_t v = rt::secureRandomBelow(10);
    ASSERT_LT(v, 10u);
    values.insert(v);
  }
  EXPECT_EQ(values.size(), 10u);
  EXPECT_EQ(rt::secureRandomBelow(0), 0u);
  EXPECT_EQ(rt::secureRandomBelow(1), 0u);
}

}  // namespace
