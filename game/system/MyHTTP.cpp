/*
 * Carries one form POST from _request() to finish(). The listeners of the loader and the timer are
 * attached once, in the constructor, and serve every request; whatever they report ends in
 * finish(), which stops both sources and hands over the result. inFlight_ settles the race between
 * reply, error and time-out: the first one clears it and the others return early.
 */
#include "game/system/MyHTTP.h"

#include "game/corvalt/utility/Random.h"
#include "game/corvalt/utility/Str.h"
#include "runtime/app/Date.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/net/NetEvents.h"
#include "runtime/net/URLLoader.h"
#include "runtime/stage/Timer.h"
#include "runtime/value/Errors.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

rt::Object statusResult(int asStat, const char* httpStat) {
  rt::Object result;
  result.set("as_stat", asStat);
  result.set("http_stat", httpStat);
  return result;
}

// The host of a setting without scheme: "127.0.0.1:8123" gives "127.0.0.1", "[::1]:80" "::1".
std::string hostPart(const std::string& domain) {
  // The path goes first: "localhost:80/app" is cut to "localhost:80", and the port is removed
  // below. Without a "/" the whole text is kept.
  const std::string authority = domain.substr(0, domain.find('/'));
  // An IPv6 address has colons of its own, so the search for a port colon would cut it short; the
  // brackets mark its end instead.
  if (!authority.empty() && authority[0] == '[')
    return authority.substr(1, authority.find(']') - 1);
  return authority.substr(0, authority.find(':'));
}

}  // namespace

std::string MyHTTP::baseUrlOf(const std::string& domain) {
  // Both branches append the "/", so a setting that ends in one, or a path that starts with one,
  // gives a double slash.
  if (domain.find("://") != std::string::npos) return domain + "/";
  const char* scheme = rt::net::isLoopbackHost(hostPart(domain)) ? "http://" : "https://";
  return scheme + domain + "/";
}

MyHTTP::MyHTTP(const std::string& domain)
    : baseUrl_(baseUrlOf(domain)),
      loader_(std::make_unique<rt::URLLoader>()),
      timer_(std::make_unique<rt::Timer>(TIMEOUT_MS, 1)) {
  loader_->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); });
  loader_->addEventListener(rt::IOErrorEvent::IO_ERROR,
                            [this](rt::Event&) { finish(statusResult(9, "error")); });
  loader_->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR,
                            [this](rt::Event&) { finish(statusResult(9, "error")); });
  timer_->addEventListener(rt::TimerEvent::TIMER,
                           [this](rt::Event&) { finish(statusResult(8, "timeout")); });
}

MyHTTP::~MyHTTP() {
  timer_->stop();
  loader_->close();
}

bool MyHTTP::_request(const std::string& path, const rt::URLVariables& fields, Callback callback) {
  if (inFlight_ == 1) return false;
  inFlight_ = 1;
  callback_ = std::move(callback);
  url = baseUrl_ + path + "?xram=" + std::to_string(corvalt::Random::range(1, 10000)) +
        "&xtime=" + rt::numberToString(rt::Date::now().getTime());
  rt::URLRequest request(url);
  request.method = rt::URLRequestMethod::POST;
  request.data = fields;
  loader_->load(request);
  // Each request gets its own full time-out.
  timer_->reset();
  timer_->start();
  return true;
}

void MyHTTP::onComplete() {
  if (inFlight_ == 0) return;
  const std::string text = corvalt::Str::trim(loader_->dataText());
  rt::Object result = statusResult(1, "complete");
  // An empty reply skips the parsing and still counts as complete, with no variables of its own.
  if (!text.empty()) {
    try {
      const rt::URLVariables variables(text);
      for (const auto& [name, value] : variables.pairs()) result.set(name, value);
    } catch (const rt::ArgumentError&) {
      // Not name=value pairs: reported like a failed request, so every caller hears an end.
      result = statusResult(9, "error");
    }
  }
  finish(std::move(result));
}

void MyHTTP::finish(rt::Object result) {
  if (inFlight_ == 0) return;
  inFlight_ = 0;
  timer_->stop();
  loader_->close();
  // Taken out first: the callback may start the next request or destroy this client.
  Callback callback = std::move(callback_);
  // A moved-from std::function has an unspecified content, so it is emptied explicitly.
  callback_ = nullptr;
  // This has to stay the last use of the object, since no member may be touched once the callback
  // has run.
  if (callback) callback(result);
}

}  // namespace game
