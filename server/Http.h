#pragma once
// The server's own view of one HTTP exchange, apart from the socket library, so that routing,
// decoding and the endpoints can be driven (and fuzzed) without a network.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct Header {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method;    // "GET", "POST", ...
  std::string path;      // without the query, as sent
  std::string rawQuery;  // the text after "?", still percent-encoded
  std::vector<Header> headers;
  std::string body;

  // The first header of that name, compared without case; nullptr when absent.
  const std::string* header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  // The connection ends after the status line and headers, before the body arrives.
  bool disconnect = false;
};

bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Whether a path (or a request target, its query still on) is on the game's JSON REST API,
// whose answers, the server's own errors included, are its JSON.
bool onRestApi(std::string_view path);

// The text with control bytes and backslashes written as \xNN, so a trace line cannot be
// broken or overwritten by what a client sent.
std::string printable(std::string_view text);
// "METHOD target" for a trace line: the query's secrets masked, control bytes escaped.
std::string traceRequest(std::string_view method, std::string_view target);

}  // namespace server
