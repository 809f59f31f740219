#include "runtime/net/URLVariables.h"

#include "runtime/value/Errors.h"

namespace rt {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string urlEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::string urlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

URLVariables::URLVariables(std::string_view source) {
  if (!source.empty()) decode(source);
}

void URLVariables::decode(std::string_view source) {
  std::vector<std::pair<std::string, std::string>> added;
  std::size_t start = 0;
  while (start <= source.size()) {
    std::size_t end = source.find('&', start);
    if (end == std::string_view::npos) end = source.size();
    const std::string_view segment = source.substr(start, end - start);
    if (!segment.empty()) {
      const std::size_t eq = segment.find('=');
      if (eq == std::string_view::npos)
        throw ArgumentError(
            "Error #2101: The String passed to URLVariables.decode() must be a URL-encoded query "
            "string containing name/value pairs.");
      added.emplace_back(urlDecode(segment.substr(0, eq)), urlDecode(segment.substr(eq + 1)));
    }
    start = end + 1;
  }
  for (auto& p : added) pairs_.push_back(std::move(p));
}

std::string URLVariables::toString() const {
  std::string out;
  for (const auto& [name, value] : pairs_) {
    if (!out.empty()) out.push_back('&');
    out += urlEncode(name);
    out.push_back('=');
    out += urlEncode(value);
  }
  return out;
}

void URLVariables::set(const std::string& name, std::string value) {
  for (auto& p : pairs_) {
    if (p.first == name) {
      p.second = std::move(value);
      return;
    }
  }
  pairs_.emplace_back(name, std::move(value));
}

const std::string* URLVariables::get(const std::string& name) const {
  for (const auto& p : pairs_)
    if (p.first == name) return &p.second;
  return nullptr;
}

std::string URLVariables::getOr(const std::string& name, const std::string& fallback) const {
  const std::string* v = get(name);
  return v ? *v : fallback;
}

bool URLVariables::erase(const std::string& name) {
  return std::erase_if(pairs_, [&](const auto& p) { return p.first == name; }) > 0;
}

}  // namespace rt
