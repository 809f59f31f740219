#pragma once
// The client of the maker's older form scripts: one POST of form fields at a time, answered
// with form-encoded variables. Every outcome reaches the one callback of the request as a result
// object: "as_stat" 1 and "http_stat" "complete" with the reply's variables; 8 and "timeout"
// after 5 s; 9 and "error" on a network failure, a refusal, an error status, or a reply that is
// not name=value pairs. The scripts' own verdict travels in the variables ("res_stat").
//
// The host is reached over HTTPS; a host setting with its own scheme is used as it stands, and
// a bare loopback host (the local stand-in) keeps plain http. Nothing is logged: the fields carry
// transfer keys, codes and whole saves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/net/URLVariables.h"
#include "runtime/value/Value.h"

namespace rt {
class URLLoader;
class Timer;
}  // namespace rt

namespace game {

class MyHTTP {
 public:
  static constexpr double TIMEOUT_MS = 5000;
  using Callback = std::function<void(const rt::Object& result)>;

  explicit MyHTTP(const std::string& domain);
  ~MyHTTP();
  MyHTTP(const MyHTTP&) = delete;
  MyHTTP& operator=(const MyHTTP&) = delete;

  // POSTs the fields to the script at path (relative to the host, without a query of its own).
  // False, sending nothing and never calling this callback, while another request is in flight.
  // The callback may start the next request, or destroy the client.
  bool _request(const std::string& path, const rt::URLVariables& fields, Callback callback);

  bool isInFlight() const { return inFlight_ != 0; }
  // The base of every request: scheme, host and "/".
  static std::string baseUrlOf(const std::string& domain);

  // The URL of the last request built (its anti-cache query included).
  std::string url;

 private:
  void onComplete();
  void finish(rt::Object result);

  std::string baseUrl_;
  std::int32_t inFlight_ = 0;
  Callback callback_;
  std::unique_ptr<rt::URLLoader> loader_;
  std::unique_ptr<rt::Timer> timer_;
};

}  // namespace game
