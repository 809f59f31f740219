/*
 * Reads client text into pairs, numbers, tokens and JSON values. Params looks names up in the
 * decoded pairs and passes numbers to parseInteger(), while decodePrizeList() builds on
 * parseJson() and accepts a list only as a whole.
 */
#include "server/Decode.h"

#include <charconv>
#include <limits>

#include <exception>

#include "runtime/value/Json.h"

namespace server {

Pairs decodeForm(std::string_view text) {
  return *rt::decodeForm(text, rt::BareNames::Empty, kMaxPairs);
}

const std::string* Params::get(std::string_view name) const {
  for (const auto& p : pairs_)
    if (p.first == name) return &p.second;
  return nullptr;
}

// The fallback serves an absent name only; a name present with an empty value gives the empty
// string.
std::string Params::value(std::string_view name, std::string fallback) const {
  const std::string* v = get(name);
  return v ? *v : std::move(fallback);
}

std::optional<long long> Params::integer(std::string_view name) const {
  const std::string* v = get(name);
  if (!v) return std::nullopt;
  return parseInteger(*v);
}

std::optional<long long> parseInteger(std::string_view text) {
  // Twenty characters hold a sign and the 19 digits of the largest 64-bit value.
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::string_view digits = text;
  // from_chars() takes a minus sign but no plus sign.
  if (digits.front() == '+') digits.remove_prefix(1);
  long long v = 0;
  const auto* first = digits.data();
  const auto* last = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // Requiring ptr to reach the end refuses trailing text such as "12a".
  if (ec != std::errc() || ptr != last || digits.empty()) return std::nullopt;
  return v;
}

std::optional<std::string> bearerToken(std::string_view value) {
  constexpr std::string_view prefix = "Bearer ";
  // With <= a header that has the prefix but no token is refused too.
  if (value.size() <= prefix.size() || value.substr(0, prefix.size()) != prefix)
    return std::nullopt;
  return std::string(value.substr(prefix.size()));
}

std::optional<rt::Value> parseJson(std::string_view text) {
  try {
    return rt::json::parse(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

namespace {

// A JSON number that is a whole int (the client writes ids and ranks so).
std::optional<int> wholeInt(const rt::Value* v) {
  if (!v || !v->isNumeric()) return std::nullopt;
  const double d = v->asNumber();
  // The range is tested before the cast, which is undefined for values outside int. The negated
  // form also refuses NaN; 2.5 fails because it casts to 2.
  if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != static_cast<double>(static_cast<int>(d)))
    return std::nullopt;
  return static_cast<int>(d);
}

}  // namespace

std::optional<std::vector<std::optional<DrawnPrize>>> decodePrizeList(std::string_view body) {
  const auto json = parseJson(body);
  if (!json || !json->isArray() || json->size() != kPrizeSlots) return std::nullopt;
  std::vector<std::optional<DrawnPrize>> slots;
  for (std::size_t i = 0; i < kPrizeSlots; ++i) {
    const rt::Value& v = (*json)[i];
    if (v.isNull()) {
      slots.emplace_back();
      continue;
    }
    // Slot 0 may only be null, and one malformed slot rejects the whole list.
    if (i == 0 || !v.isObject()) return std::nullopt;
    const auto id = wholeInt(v.find("id"));
    const auto rank = wholeInt(v.find("rank"));
    const rt::Value* category = v.find("category");
    if (!id || !rank || !category || !category->isString()) return std::nullopt;
    slots.push_back(DrawnPrize{PrizeKey{category->asString(), *id}, *rank});
  }
  return slots;
}

}  // namespace server
