/*
 * Compares header names without case, tells REST API paths by their prefix, and builds trace lines
 * in which the query is masked first and only then escaped.
 */
#include "server/Http.h"

#include "runtime/value/Hex.h"
#include "server/Secrets.h"

namespace server {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool onRestApi(std::string_view path) { return path.starts_with("/api/v1/"); }

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Tested unsigned, so bytes from 0x80 up, as in UTF-8 text, pass unchanged; a backslash is
    // escaped so that a client's literal \x0a cannot pass for an escaped newline.
    if (u >= 0x20 && u != 0x7f && c != '\\') {
      out.push_back(c);
      continue;
    }
    out += "\\x";
    rt::appendHexByte(out, u);
  }
  return out;
}

std::string traceRequest(std::string_view method, std::string_view target) {
  const std::size_t q = target.find('?');
  std::string line = printable(method);
  line += ' ';
  line += printable(target.substr(0, q));
  // A "?" with nothing after it is dropped: "/a?" is traced as "/a".
  if (q != std::string_view::npos && q + 1 < target.size()) {
    line += '?';
    line += printable(maskQuery(target.substr(q + 1)));
  }
  return line;
}

const std::string* HttpRequest::header(std::string_view name) const {
  // The result points into headers, so it is good only while they stay unchanged.
  for (const auto& h : headers)
    if (equalsIgnoreCase(h.name, name)) return &h.value;
  return nullptr;
}

}  // namespace server
