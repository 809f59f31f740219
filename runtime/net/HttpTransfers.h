#pragma once
// The HTTP engine under URLLoader: libcurl's multi interface, driven without
// blocking by a run-loop poller each tick. A finished transfer's outcome is posted
// to the run loop as a completion, so loaders report in step 3 of a tick.
//
// Rules every transfer keeps:
//   - TLS peer and host verification are always on;
//   - plain http:// only to loopback hosts (127.0.0.0/8, ::1, "localhost"), checked
//     before curl sees the URL and again on every socket curl opens, so a redirect
//     cannot lead a plain request off the machine;
//   - a safety cap on each transfer (time and body size); the game's own time-outs
//     are its timers.
//
// Real time and the virtual clock: a loopback peer answers in real time while a
// headless run's virtual clock stands still between ticks. A driver that wants
// repeatable runs calls pumpUntilIdle() before each tick: every transfer started
// in one tick is then finished on the network before the next, and its events
// arrive in that next tick whatever the machine's speed. A peer that does not
// answer within the wait stays pending, virtual time moves on, and the game's own
// time-out timer decides, as it would on a phone.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/net/URLRequest.h"

namespace rt::net {

// What one finished transfer produced.
struct HttpResult {
  enum class Outcome {
    Completed,      // a whole reply arrived (any status)
    NetworkError,   // no reply, or the reply was cut short
    SecurityError,  // refused by the URL rules or TLS verification failed
  };
  Outcome outcome = Outcome::NetworkError;
  int status = 0;  // 0 when no status line arrived
  std::vector<URLRequestHeader> headers;
  std::string body;
  std::string responseUrl;
  double contentLength = -1;  // from the reply's headers, -1 when unknown
  std::string error;          // why it failed (never holds the URL's query)
};

enum class UrlVerdict { Allowed, Malformed, NotWeb, PlainHttpOffLoopback };
// Whether a URL may be fetched: https anywhere, http only to loopback.
UrlVerdict checkUrl(const std::string& url);
// "localhost", an IPv4 address in 127.0.0.0/8 or ::1 (brackets allowed).
bool isLoopbackHost(std::string_view host);
// The URL without query and fragment, for error texts (queries may carry secrets).
std::string urlForMessages(const std::string& url);

using TransferId = std::uint64_t;
// Starts a transfer of a checked URL (checkUrl gave Allowed); onDone runs once, as
// a run-loop completion, unless the transfer is cancelled first.
TransferId startTransfer(const URLRequest& request, std::function<void(HttpResult)> onDone);
// Stops a transfer; its onDone never runs. Unknown ids are ignored.
void cancelTransfer(TransferId id);

// Transfers started and not yet finished on the network.
std::size_t pendingTransfers();
// Drives the transfers in real time, blocking, until none is pending or maxMs have
// passed; true when none is pending. The outcomes reach their loaders in the next tick.
bool pumpUntilIdle(double maxMs);

// Starts opening libcurl on a thread of its own (net/Curl.h), so that a program's first request
// finds it loaded; later calls do nothing.
void preloadTransfers();
// Waits for that thread to end. A program that ends soon after it started calls this first, so
// that libcurl's set-up is not cut off halfway while the process takes its libraries down.
void awaitPreloadedTransfers();

struct TransferLimits {
  long timeoutMs = 120000;  // whole transfer, connect included
  long connectTimeoutMs = 30000;
  std::size_t maxBodyBytes = 64u << 20;  // a longer reply fails as a network error
};
void setTransferLimits(const TransferLimits& limits);
TransferLimits transferLimits();

}  // namespace rt::net
