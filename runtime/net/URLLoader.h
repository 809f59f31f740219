#pragma once
// Loads one URL at a time and reports as the game expects:
//   HTTP_STATUS first (when a reply arrived), then exactly one of
//   COMPLETE (status below 400), IO_ERROR (network failure or status 400 and up;
//   the reply body stays readable in data()), SECURITY_ERROR (refused URL, TLS failure).
// Events arrive as run-loop completions, never inside load(). The loader is
// reusable: load() again cancels the running request, and close() cancels it and
// suppresses every event still due from it.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/events/Event.h"
#include "runtime/net/NetEvents.h"
#include "runtime/net/URLRequest.h"
#include "runtime/net/URLVariables.h"

namespace rt {

namespace net {
struct HttpResult;
}

struct URLLoaderDataFormat {
  static constexpr const char* TEXT = "text";
  static constexpr const char* BINARY = "binary";
  static constexpr const char* VARIABLES = "variables";
};

class URLLoader : public EventDispatcher {
 public:
  // Nothing yet, the reply as text, as bytes, or as decoded variables.
  using Data = std::variant<std::monostate, std::string, std::vector<std::uint8_t>, URLVariables>;

  URLLoader();
  // Starts loading at once.
  explicit URLLoader(const URLRequest& request);
  ~URLLoader() override;

  // How the reply is kept: URLLoaderDataFormat::TEXT (the default), BINARY or VARIABLES.
  std::string dataFormat = URLLoaderDataFormat::TEXT;

  // Starts the request; a running one is cancelled first. Throws rt::ArgumentError
  // for a method other than GET and POST, or a header name or value that would
  // break the header block (CR, LF or NUL; a name with ':' or blanks).
  void load(const URLRequest& request);
  // Cancels the running request; none of its events is sent.
  void close();
  bool loading() const;

  // The last reply's body in dataFormat, also after IO_ERROR with an error status;
  // empty (monostate) while loading and after a failure without a reply.
  const Data& data() const { return data_; }
  // The body as text whatever the format (variables re-encoded); "" when none.
  std::string dataText() const;
  const std::vector<std::uint8_t>* dataBytes() const;
  const URLVariables* dataVariables() const;

  double bytesLoaded() const { return bytesLoaded_; }
  double bytesTotal() const { return bytesTotal_; }

 private:
  struct State;
  static void deliver(const std::shared_ptr<State>& state, std::uint64_t generation,
                      net::HttpResult result);
  static void fail(const std::shared_ptr<State>& state, std::uint64_t generation, bool security,
                   std::string text, int errorID);

  std::shared_ptr<State> state_;
  Data data_;
  double bytesLoaded_ = 0;
  double bytesTotal_ = 0;
};

}  // namespace rt
