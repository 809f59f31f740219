/*
 * Names and values are percent-encoded one by one and then joined with "=" and "&"; decoding
 * splits on those signs first and unescapes afterwards, so an escaped "%26" or "%3D" stays part of
 * its text.
 */
#include "runtime/net/FormEncoding.h"

#include "runtime/value/Hex.h"

namespace rt {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string urlEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Bytes from 0x80 up would be negative in a signed char; each byte of a UTF-8 character gets
    // its own escape.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      appendHexByte(out, c, true);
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
      // "%41" gives 4 * 16 + 1 = 65, "A". An incomplete or non-hex escape is kept as it stands, so
      // "100%" is unchanged.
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

std::optional<FormPairs> decodeForm(std::string_view text, BareNames bareNames,
                                    std::size_t maxPairs) {
  FormPairs pairs;
  std::size_t start = 0;
  // Once maxPairs is reached the rest of the text is ignored without an error.
  while (start <= text.size() && pairs.size() < maxPairs) {
    std::size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view segment = text.substr(start, end - start);
    if (!segment.empty()) {
      const std::size_t eq = segment.find('=');
      if (eq == std::string_view::npos) {
        if (bareNames == BareNames::Refuse) return std::nullopt;
        pairs.emplace_back(urlDecode(segment), std::string());
      } else {
        // Only the first "=" separates: "a=b=c" gives the name "a" and the value "b=c".
        pairs.emplace_back(urlDecode(segment.substr(0, eq)), urlDecode(segment.substr(eq + 1)));
      }
    }
    start = end + 1;
  }
  return pairs;
}

std::string encodeForm(const FormPairs& pairs) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    // Works even for an empty name and value, because each pair adds at least its "=".
    if (!out.empty()) out.push_back('&');
    out += urlEncode(name);
    out.push_back('=');
    out += urlEncode(value);
  }
  return out;
}

}  // namespace rt
