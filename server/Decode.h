#pragma once
// Decoding of what clients send: query strings and form bodies, the bearer token, JSON bodies.
// Nothing here throws on outside input; what cannot be read comes back empty.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/net/FormEncoding.h"
#include "runtime/value/Value.h"
#include "server/Catalog.h"

namespace server {

using Pairs = rt::FormPairs;

// A query or form body in the runtime's form encoding (runtime/net/FormEncoding.h), read as a
// server must: a segment without "=" is a name with an empty value, and at most kMaxPairs pairs
// are kept. Form replies are written with rt::encodeForm.
inline constexpr std::size_t kMaxPairs = 256;
Pairs decodeForm(std::string_view text);

// The decoded pairs of a query or a form body, looked up by name (the first pair wins).
class Params {
 public:
  Params() = default;
  explicit Params(Pairs pairs) : pairs_(std::move(pairs)) {}
  static Params fromText(std::string_view text) { return Params(decodeForm(text)); }

  const std::string* get(std::string_view name) const;
  std::string value(std::string_view name, std::string fallback = {}) const;
  bool has(std::string_view name) const { return get(name) != nullptr; }
  // A whole decimal number in the range of 64 bits, with an optional sign; nullopt otherwise.
  std::optional<long long> integer(std::string_view name) const;
  const Pairs& pairs() const { return pairs_; }

 private:
  Pairs pairs_;
};

// A decimal integer ("-12", "7"), nothing else; nullopt for any other text or an overflow.
std::optional<long long> parseInteger(std::string_view text);

// The token of an "Authorization: Bearer TOKEN" header value; nullopt for any other form.
std::optional<std::string> bearerToken(std::string_view headerValue);

// A JSON body, or nullopt when it is not JSON (or nests too deep).
std::optional<rt::Value> parseJson(std::string_view text);

// A capsule draw's prize list: eleven slots, slot 0 null, then one object {"id", "category",
// "rank"} per drawn item and null for the slots not drawn. nullopt for any other shape; the
// items' ranks are checked against the catalogue by the caller.
struct DrawnPrize {
  PrizeKey key;
  int rank = 0;
};
inline constexpr std::size_t kPrizeSlots = 11;
std::optional<std::vector<std::optional<DrawnPrize>>> decodePrizeList(std::string_view body);

}  // namespace server
