#include "server/Decode.h"

#include <charconv>
#include <limits>

#include <exception>

#include "runtime/value/Json.h"

namespace server {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "+" is a blank and %XX a byte; a "%" without two hexadecimal digits stays as it is.
std::string decodeComponent(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

Pairs decodeForm(std::string_view text) {
  Pairs pairs;
  std::size_t start = 0;
  while (start <= text.size() && pairs.size() < kMaxPairs) {
    std::size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view segment = text.substr(start, end - start);
    if (!segment.empty()) {
      const std::size_t eq = segment.find('=');
      if (eq == std::string_view::npos)
        pairs.emplace_back(decodeComponent(segment), std::string());
      else
        pairs.emplace_back(decodeComponent(segment.substr(0, eq)),
                           decodeComponent(segment.substr(eq + 1)));
    }
    start = end + 1;
  }
  return pairs;
}

std::string encodeValue(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::string encodeForm(const Pairs& pairs) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out.push_back('&');
    out += encodeValue(name);
    out.push_back('=');
    out += encodeValue(value);
  }
  return out;
}

const std::string* Params::get(std::string_view name) const {
  for (const auto& p : pairs_)
    if (p.first == name) return &p.second;
  return nullptr;
}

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
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::string_view digits = text;
  if (digits.front() == '+') digits.remove_prefix(1);
  long long v = 0;
  const auto* first = digits.data();
  const auto* last = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last || digits.empty()) return std::nullopt;
  return v;
}

std::optional<std::string> bearerToken(std::string_view value) {
  constexpr std::string_view prefix = "Bearer ";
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
