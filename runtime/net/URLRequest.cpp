/*
 * Turns a request's data into what is sent: a POST carries bodyText() as its body, while for other
 * methods effectiveUrl() appends it to the URL as a query.
 */
#include "runtime/net/URLRequest.h"

#include <algorithm>
#include <cctype>

namespace rt {

std::string URLRequest::bodyText() const {
  if (const auto* s = std::get_if<std::string>(&data)) return *s;
  if (const auto* v = std::get_if<URLVariables>(&data)) return v->toString();
  if (const auto* b = std::get_if<std::vector<std::uint8_t>>(&data))
    return std::string(b->begin(), b->end());
  return {};
}

bool URLRequest::isPost() const {
  std::string m = method;
  std::transform(m.begin(), m.end(), m.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return m == URLRequestMethod::POST;
}

std::string URLRequest::effectiveUrl() const {
  // Raw bytes are not put into a URL; they count only as a POST body.
  if (isPost() || !hasData() || std::holds_alternative<std::vector<std::uint8_t>>(data)) return url;
  const std::string query = bodyText();
  if (query.empty()) return url;
  // The query goes before any fragment.
  const std::size_t hash = url.find('#');
  std::string base = hash == std::string::npos ? url : url.substr(0, hash);
  const std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
  // "a?x=1#f" with the query "y=2" becomes "a?x=1&y=2#f", and "a#f" becomes "a?y=2#f".
  base += base.find('?') == std::string::npos ? '?' : '&';
  return base + query + fragment;
}

}  // namespace rt
