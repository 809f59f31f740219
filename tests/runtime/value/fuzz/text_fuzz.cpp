// Properties of the number and text rules over arbitrary bytes: number texts read back as
// the same double, UTF-16 cuts never produce malformed UTF-8 and lose only a cut pair, and
// Base64 round-trips.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "runtime/value/Base64.h"
#include "runtime/value/Errors.h"
#include "runtime/value/Language.h"
#include "runtime/value/Utf8.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}

bool validUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    const auto d = rt::utf8::decode(s, pos);
    if (!d.valid) return false;
    pos += d.size;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (size >= 8) {
    double d;
    std::memcpy(&d, data, sizeof d);
    const std::string s = rt::numberToString(d);
    if (std::isnan(d)) {
      check(s == "NaN");
    } else {
      check(rt::toNumber(s) == d);
    }
    const double i = std::trunc(d);
    if (std::isfinite(d) && std::fabs(i) < 2147483648.0) {
      check(rt::toInt32(d) == static_cast<std::int32_t>(i));
    }
  }
  (void)rt::toNumber(text);

  const std::size_t len = rt::u16len(text);
  const std::string whole = rt::u16substr(text, 0);
  check(validUtf8(whole));
  check(rt::u16len(whole) == len);
  check(rt::fromUtf16(rt::toUtf16(text)) == whole);
  const std::size_t cut = size > 0 ? data[0] % (len + 1) : 0;
  const std::string head = rt::u16substr(text, 0, cut);
  const std::string tail = rt::u16substr(text, cut);
  check(validUtf8(head) && validUtf8(tail));
  const std::size_t kept = rt::u16len(head) + rt::u16len(tail);
  check(kept == len || kept + 2 == len);  // only a pair cut in two goes

  const rt::Bytes bytes(data, data + size);
  check(rt::base64Decode(rt::base64Encode(bytes)) == bytes);
  try {
    (void)rt::base64Decode(text);
  } catch (const rt::ArgumentError&) {
  }
  return 0;
}
