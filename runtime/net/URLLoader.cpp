/*
 * Checks and starts one request at a time and turns its outcome into events. load() validates the
 * request, ends the previous one through close(), then either starts a transfer or has fail() post
 * a refusal; a finished transfer comes back through deliver(). Both completions carry the shared
 * State and the generation they began with, and do nothing once the loader is gone or has moved
 * on. The reply's data and byte counts are stored before the first event, so handlers can read
 * them.
 */
#include "runtime/net/URLLoader.h"

#include <cctype>

#include "runtime/net/HttpTransfers.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Errors.h"

namespace rt {

// Shared with the completions in flight, so a loader that is gone, closed or
// reloaded is never called back: each load() starts a new generation.
struct URLLoader::State {
  // Null once the loader is destroyed; completions may keep the State alive longer than that.
  URLLoader* self = nullptr;
  std::uint64_t generation = 0;
  // 0 when no transfer is running.
  net::TransferId transfer = 0;
  bool loading = false;
};

namespace {

// CR or LF would end the header line and start another, and a NUL would cut the text where it is
// passed on as a C string.
bool headerTextOk(const std::string& s) {
  for (char c : s)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

bool headerNameOk(const std::string& s) {
  if (s.empty() || !headerTextOk(s)) return false;
  for (char c : s)
    if (c == ':' || c == ' ' || c == '\t') return false;
  return true;
}

}  // namespace

URLLoader::URLLoader() : state_(std::make_shared<State>()) { state_->self = this; }

// Listeners added right after construction still get every event, because events are only posted
// from load().
URLLoader::URLLoader(const URLRequest& request) : URLLoader() { load(request); }

// close() needs the State as it is, to cancel the transfer; clearing self then stops any
// completion still queued.
URLLoader::~URLLoader() {
  close();
  state_->self = nullptr;
}

bool URLLoader::loading() const { return state_->loading; }

// Cancelling stops a transfer on the network; raising the generation also silences an outcome
// already posted to the run loop. With nothing running it does no harm.
void URLLoader::close() {
  if (state_->transfer) net::cancelTransfer(state_->transfer);
  state_->transfer = 0;
  state_->loading = false;
  ++state_->generation;
}

// All checks that throw come before close(), so a rejected request leaves a running one and the
// last reply untouched.
void URLLoader::load(const URLRequest& request) {
  std::string method = request.method;
  // The method is compared in upper case, as isPost() does, so "post" is accepted.
  for (char& c : method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (method != URLRequestMethod::GET && method != URLRequestMethod::POST)
    throw ArgumentError("Error #2008: Parameter method must be one of the accepted values.", 2008);
  for (const auto& h : request.requestHeaders)
    if (!headerNameOk(h.name) || !headerTextOk(h.value))
      throw ArgumentError("Error #2096: The HTTP request header " + h.name + " cannot be set.",
                          2096);
  if (!headerTextOk(request.contentType))
    throw ArgumentError("Error #2096: The HTTP request header Content-Type cannot be set.", 2096);

  close();
  // Read after close() has raised it: if that went from 4 to 5, this request's completions carry 5
  // and those of the old one, with 4, are ignored.
  const std::uint64_t gen = state_->generation;
  data_ = std::monostate{};
  bytesLoaded_ = bytesTotal_ = 0;
  // Stays true for a refused URL too, until the posted failure runs.
  state_->loading = true;

  const std::string shown = net::urlForMessages(request.url);
  // The URL checked is the one that will be sent, query included, while messages use the shortened
  // one.
  switch (net::checkUrl(request.effectiveUrl())) {
    case net::UrlVerdict::Allowed:
      break;
    case net::UrlVerdict::Malformed:
      fail(state_, gen, false, "Error #2032: Stream Error. URL: " + shown + " (malformed URL)",
           2032);
      return;
    case net::UrlVerdict::NotWeb:
      fail(state_, gen, true,
           "Error #2048: Security sandbox violation: only http and https may be loaded. URL: " +
               shown,
           2048);
      return;
    case net::UrlVerdict::PlainHttpOffLoopback:
      fail(state_, gen, true,
           "Error #2048: Security sandbox violation: plain http is allowed only to loopback "
           "hosts. URL: " +
               shown,
           2048);
      return;
  }
  // The callback holds the State and not the loader, which may be destroyed before the reply
  // arrives.
  auto state = state_;
  state_->transfer = net::startTransfer(
      request, [state, gen](net::HttpResult r) { deliver(state, gen, std::move(r)); });
}

void URLLoader::fail(const std::shared_ptr<State>& state, std::uint64_t gen, bool security,
                     std::string text, int errorID) {
  RunLoop::current().post([state, gen, security, text = std::move(text), errorID] {
    if (!state->self || state->generation != gen) return;
    // Cleared before the event goes out, so a handler may call load() again; nothing is touched
    // after the dispatch, since the handler may also destroy the loader.
    state->loading = false;
    URLLoader* self = state->self;
    if (security)
      self->dispatchEvent(std::make_shared<SecurityErrorEvent>(text, errorID));
    else
      self->dispatchEvent(std::make_shared<IOErrorEvent>(text, errorID));
  });
}

void URLLoader::deliver(const std::shared_ptr<State>& state, std::uint64_t gen, net::HttpResult r) {
  if (!state->self || state->generation != gen) return;
  URLLoader* self = state->self;
  // The transfer is over, so a later close() has nothing to cancel.
  state->transfer = 0;
  state->loading = false;
  const bool replied = r.status > 0;
  const std::string shown = net::urlForMessages(r.responseUrl);

  bool undecodable = false;
  if (replied) {
    // A reply cut off after 400 of 1000 announced bytes shows 400 loaded and 1000 in total.
    self->bytesLoaded_ = static_cast<double>(r.body.size());
    // A whole reply is as long as what arrived (a compressed reply's Content-Length
    // counts the compressed bytes); a cut one says what was announced.
    self->bytesTotal_ = r.outcome == net::HttpResult::Outcome::Completed || r.contentLength < 0
                            ? self->bytesLoaded_
                            : r.contentLength;
    // Variables are decoded only from a whole reply with a status below 400; an error page or a
    // cut reply is kept as text.
    if (self->dataFormat == URLLoaderDataFormat::BINARY) {
      self->data_ = std::vector<std::uint8_t>(r.body.begin(), r.body.end());
    } else if (self->dataFormat == URLLoaderDataFormat::VARIABLES &&
               r.outcome == net::HttpResult::Outcome::Completed && r.status < 400) {
      try {
        self->data_ = URLVariables(r.body);
      } catch (const ArgumentError&) {
        // Not form encoding: the text stays readable and the load fails.
        self->data_ = r.body;
        undecodable = true;
      }
    } else {
      self->data_ = r.body;
    }
    // Headers and URL are copied, not moved, because r is still needed for the final event.
    self->dispatchEvent(std::make_shared<HTTPStatusEvent>(HTTPStatusEvent::HTTP_STATUS, r.status,
                                                          r.headers, r.responseUrl));
    // The status handler may have closed, reloaded or destroyed the loader.
    if (!state->self || state->generation != gen) return;
    self = state->self;
  }

  switch (r.outcome) {
    case net::HttpResult::Outcome::Completed:
      // Curl counts a 404 as a completed transfer, so error statuses are sorted out here.
      if (r.status >= 400) {
        self->dispatchEvent(std::make_shared<IOErrorEvent>(
            "Error #2032: Stream Error. URL: " + shown + " (HTTP " + std::to_string(r.status) + ")",
            2032));
      } else if (undecodable) {
        self->dispatchEvent(std::make_shared<IOErrorEvent>(
            "Error #2101: The String passed to URLVariables.decode() must be a URL-encoded "
            "query string containing name/value pairs. URL: " +
                shown,
            2101));
      } else {
        self->dispatchEvent(std::make_shared<Event>(Event::COMPLETE));
      }
      break;
    // Also reached after a status event, when a reply began but did not arrive whole.
    case net::HttpResult::Outcome::NetworkError:
      self->dispatchEvent(std::make_shared<IOErrorEvent>(
          "Error #2032: Stream Error. URL: " + shown + " (" + r.error + ")", 2032));
      break;
    case net::HttpResult::Outcome::SecurityError:
      self->dispatchEvent(std::make_shared<SecurityErrorEvent>(
          "Error #2048: Security sandbox violation: " + r.error + ". URL: " + shown, 2048));
      break;
  }
}

std::string URLLoader::dataText() const {
  if (const auto* s = std::get_if<std::string>(&data_)) return *s;
  if (const auto* b = std::get_if<std::vector<std::uint8_t>>(&data_))
    return std::string(b->begin(), b->end());
  if (const auto* v = std::get_if<URLVariables>(&data_)) return v->toString();
  return {};
}

// Null unless the reply is held as bytes. The pointer leads into data_, so the next load() makes
// it invalid.
const std::vector<std::uint8_t>* URLLoader::dataBytes() const {
  return std::get_if<std::vector<std::uint8_t>>(&data_);
}

const URLVariables* URLLoader::dataVariables() const { return std::get_if<URLVariables>(&data_); }

}  // namespace rt
