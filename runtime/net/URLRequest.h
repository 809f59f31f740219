#pragma once
// What a loader sends: URL, method, headers in order, and a body.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "runtime/net/URLVariables.h"

namespace rt {

struct URLRequestHeader {
  std::string name;
  std::string value;
  bool operator==(const URLRequestHeader&) const = default;
};

struct URLRequestMethod {
  static constexpr const char* GET = "GET";
  static constexpr const char* POST = "POST";
};

class URLRequest {
 public:
  // No body, a text, form variables, or raw bytes.
  using Data = std::variant<std::monostate, std::string, URLVariables, std::vector<std::uint8_t>>;

  URLRequest() = default;
  explicit URLRequest(std::string url) : url(std::move(url)) {}

  std::string url;
  std::string method = URLRequestMethod::GET;
  // Sent in this order, after the loader's own headers.
  std::vector<URLRequestHeader> requestHeaders;
  // With GET a text or variables body is appended to the URL as its query; with
  // POST it is the body.
  Data data;
  // The Content-Type of a POST body (a "Content-Type" request header wins).
  std::string contentType = "application/x-www-form-urlencoded";

  bool hasData() const { return !std::holds_alternative<std::monostate>(data); }
  // The body as bytes on the wire (variables form-encoded).
  std::string bodyText() const;
  // The URL as sent: for GET with text or variables data, the data joined as the query.
  std::string effectiveUrl() const;
  bool isPost() const;
};

}  // namespace rt
