/*
 * Sends one HTTP request at a time, with a timeout for each attempt and optional repeats after a
 * delay. sendRequest() and the retry timer both go through send(); the loader's events and the
 * timeout end in onComplete() or onFailure(), which call the handlers and decide on a retry.
 * attempt_ changes with each send and abort, which is how a late failure or a handler's own action
 * is recognised. A URL must be set before sending, and after dispose() the calls do nothing.
 */
#include "game/system/ServerAccess/ApiHelper.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "runtime/net/NetEvents.h"
#include "runtime/net/URLLoader.h"
#include "runtime/net/URLVariables.h"
#include "runtime/stage/Random.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/stage/Timer.h"

namespace game {

// Both timers fire once per start; their 10000 ms are placeholders that setUrl() and
// setCustomURLRequest() replace.
ApiHelper::ApiHelper(std::string name, bool enableDebugLog,
                     std::shared_ptr<corvalt::IFLogger> logger)
    : SystemBaseClass(std::move(name), enableDebugLog, std::move(logger)),
      loader_(std::make_unique<rt::URLLoader>()),
      timeoutTimer_(std::make_unique<rt::Timer>(10000, 1)),
      retryTimer_(std::make_unique<rt::Timer>(10000, 1)) {
  loader_->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); });
  loader_->on<rt::SecurityErrorEvent>(
      rt::SecurityErrorEvent::SECURITY_ERROR,
      [this](rt::SecurityErrorEvent& e) { onFailure("SecurityError: " + e.text); });
  loader_->on<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR,
                                [this](rt::IOErrorEvent& e) { onFailure("IOError: " + e.text); });
  loader_->on<rt::HTTPStatusEvent>(rt::HTTPStatusEvent::HTTP_STATUS,
                                   [this](rt::HTTPStatusEvent& e) { httpStatus_ = e.status; });
  timeoutTimer_->addEventListener(rt::TimerEvent::TIMER,
                                  [this](rt::Event&) { onFailure("Timeout."); });
  retryTimer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { onRetryTimer(); });
}

ApiHelper::~ApiHelper() {
  *alive_ = false;
  dispose();
}

void ApiHelper::setUrl(const std::string& url, bool retry, std::int32_t timeoutSec,
                       double retryDelaySec, bool addRnd) {
  if (isDisposed) return;
  // url_ keeps the address as given, while request_.url is overwritten by each send() with the
  // text actually sent.
  url_ = url;
  request_.url = url;
  retry_ = retry;
  addRnd_ = addRnd;
  timeoutTimer_->delay = timeoutSec * 1000.0;
  retryTimer_->delay = retryDelaySec * 1000;
  retryCount_ = 0;
}

void ApiHelper::setMethod(const std::string& method) {
  if (!isDisposed) request_.method = method;
}

void ApiHelper::setData(rt::URLRequest::Data data) {
  if (!isDisposed) request_.data = std::move(data);
}

void ApiHelper::setCustomURLRequest(const rt::URLRequest& request, bool retry,
                                    std::int32_t timeoutSec, double retryDelaySec) {
  if (isDisposed) return;
  // Replaces the whole request, so a method or data set earlier is lost; call setMethod() and
  // setData() afterwards. addRnd_ keeps its value from the last setUrl().
  request_ = request;
  url_ = request.url;
  retry_ = retry;
  timeoutTimer_->delay = timeoutSec * 1000.0;
  retryTimer_->delay = retryDelaySec * 1000;
  retryCount_ = 0;
}

void ApiHelper::sendRequest() {
  if (isDisposed) return;
  if (!url_) {
    logError("sendRequest() @ URL が指定されていません。");
    return;
  }
  abort();
  retryCount_ = 0;
  send();
}

void ApiHelper::abortRequest() { abort(); }

// Starts the retry delay even when retry_ is false, and keeps retryCount_, unlike sendRequest(),
// which starts again from 0.
void ApiHelper::retryRequest() {
  if (isDisposed) return;
  abort();
  retryTimer_->reset();
  retryTimer_->start();
}

bool ApiHelper::isWaitingRetry() const { return retryTimer_ && retryTimer_->running(); }

// Only cuts short a wait that is already running: it sends at once what the retry timer would have
// sent later.
void ApiHelper::forceRetryRequest() {
  if (isDisposed) return;
  if (!retry_) {
    logDebug("forceRetry() @ Skip. Request is not requires a retry.");
    return;
  }
  if (inFlight_) {
    logDebug("forceRetry() @ Skip. Request already processing.");
    return;
  }
  if (!retryTimer_->running()) {
    logDebug("forceRetry() @ Skip. Retry timer not running.");
    return;
  }
  onRetryTimer();
}

void ApiHelper::send() {
  ++attempt_;
  finished_ = false;
  httpStatus_ = -1;
  timeoutTimer_->reset();
  timeoutTimer_->start();
  // Built from url_ each time, so retries do not pile up several rnd parameters. A random value of
  // 0.25 adds "?rnd=250", or "&rnd=250" when the URL already has a query.
  std::string sent = *url_;
  if (addRnd_) {
    const int rnd = static_cast<int>(std::floor(rt::random() * 1000));
    sent += (sent.find('?') != std::string::npos ? "&rnd=" : "?rnd=") + std::to_string(rnd);
  }
  request_.url = sent;
  inFlight_ = true;
  lastRequestTime_ = rt::Date::now();
  try {
    loader_->load(request_);
  } catch (const std::exception& e) {
    // A request the loader refuses to build (a bad method or header) fails like a network
    // error, reported from the run loop as every failure is, never inside sendRequest.
    rt::RunLoop::current().post(
        [this, alive = alive_, attempt = attempt_, text = std::string(e.what())] {
          // alive is tested first because the object's own fields may be read only while it
          // exists. A changed attempt_ means the request was aborted or sent again before this
          // ran, so the old failure is dropped.
          if (*alive && !isDisposed && attempt_ == attempt) onFailure("IOError: " + text);
        });
  }
}

void ApiHelper::abort() {
  if (isDisposed) return;
  // Raising attempt_ here, and not just in send(), lets onFailure() notice that its handler called
  // abortRequest().
  ++attempt_;
  finished_ = true;
  inFlight_ = false;
  lastRequestTime_.reset();
  loader_->close();
  timeoutTimer_->reset();
  retryTimer_->reset();
}

void ApiHelper::onComplete() {
  if (isDisposed) return;
  timeoutTimer_->stop();
  // The state is settled before the handler runs, so the handler can start the next request
  // straight away.
  finished_ = true;
  inFlight_ = false;
  retryCount_ = 0;
  if (!successHandler) return;
  // A copy: the handler may drop or replace the field, or destroy this object, while it runs.
  const SuccessHandler handler = successHandler;
  handler(loader_->dataText());
}

void ApiHelper::onFailure(const std::string& description) {
  if (isDisposed) return;
  logError("error() @ " + description);
  inFlight_ = false;
  loader_->close();
  timeoutTimer_->stop();
  // A failure arriving after completion or an abort is logged, but reaches neither the handler nor
  // the retry.
  if (finished_) return;

  const std::uint64_t attempt = attempt_;
  if (errorHandler) {
    const ErrorHandler handler = errorHandler;
    const auto alive = alive_;
    // retryCount_ is raised only further down, so the handler sees 0 for the first failure and 1
    // after the first retry has failed.
    handler(description, httpStatus_, retryCount_);
    if (!*alive || isDisposed) return;
  }
  if (attempt_ != attempt) {
    // The handler aborted, resent or retried the request itself: its choice stands.
    if (finished_ && !retryTimer_->running()) retryCount_ = 0;
    return;
  }
  if (!retry_) {
    // Marks the request finished and clears lastRequestTime_, so the send time can be read through
    // getLastRequestInfo() inside errorHandler but no longer after it.
    abort();
    retryCount_ = 0;
    return;
  }
  // There is no upper limit here: with retry_ set, attempts go on until one succeeds or the
  // request is aborted, replaced or disposed.
  ++retryCount_;
  retryTimer_->reset();
  retryTimer_->start();
}

void ApiHelper::onRetryTimer() {
  if (isDisposed) return;
  logInfo("retryHandler() @ Retrying... (" + std::to_string(retryCount_) + ")");
  const std::int32_t count = retryCount_;
  abort();
  retryCount_ = count;
  // Calls send() and not sendRequest(), which would set the retry count back to 0.
  send();
}

ApiRequestInfo ApiHelper::getLastRequestInfo(bool maskUrlDomain) const {
  // loader_ is gone after dispose(), so an empty result with status -1 is returned before it is
  // touched.
  if (isDisposed) return ApiRequestInfo(std::nullopt, std::nullopt, std::nullopt, -1, std::nullopt);
  // Secret query values are masked in either case; maskUrlDomain only adds the host.
  return ApiRequestInfo(lastRequestTime_, request_.method, maskUrl(request_.url, maskUrlDomain),
                        httpStatus_,
                        std::holds_alternative<std::monostate>(loader_->data())
                            ? std::nullopt
                            : std::optional<std::string>(loader_->dataText()));
}

void ApiHelper::dispose() {
  if (isDisposed) return;
  retry_ = false;
  if (loader_) {
    loader_->removeAllEventListeners();
    loader_->close();
  }
  if (timeoutTimer_) timeoutTimer_->stop();
  if (retryTimer_) retryTimer_->stop();
  successHandler = nullptr;
  errorHandler = nullptr;
  // Dropped after the handlers: a disposal from inside a loader or timer handler is safe, as
  // the runtime keeps a dispatching loader's or timer's listener alive until it returns.
  timeoutTimer_.reset();
  retryTimer_.reset();
  request_ = rt::URLRequest();
  loader_.reset();
  inFlight_ = false;
  finished_ = true;
  SystemBaseClass::dispose();
}

// --- Masking ---------------------------------------------------------------------------------

bool ApiHelper::isSecretParam(const std::string& name) {
  // Decoded before the comparison, so a name written as "%70w" is recognised as "pw".
  std::string lower = rt::urlDecode(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "rand_id" || lower == "pw") return true;
  // These match anywhere in the name, so "userPassword" is masked and so is "monkey", while the
  // two names above must match in full.
  for (const char* part : {"pass", "token", "secret", "key", "auth", "session", "sig"})
    if (lower.find(part) != std::string::npos) return true;
  return false;
}

std::string ApiHelper::maskUrl(const std::string& url, bool maskHost) {
  std::string out = url;
  if (maskHost) {
    const std::size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
      const std::size_t begin = scheme + 3;
      // The host ends at the first slash, question mark or hash; with none of them find_first_of
      // gives npos and min turns that into the end of the text.
      const std::size_t end = std::min(out.find_first_of("/?#", begin), out.size());
      out.replace(begin, end - begin, "***");
    }
  }
  const std::size_t q = out.find('?');
  if (q == std::string::npos) return out;
  const std::size_t hash = std::min(out.find('#', q), out.size());
  std::string query;
  std::size_t pos = q + 1;
  // Using <= keeps an empty last pair: in "?a=1&" the final round starts at the end of the text
  // and still writes the "&". Each round moves pos past amp, and amp never exceeds hash, so the
  // loop ends.
  while (pos <= hash) {
    const std::size_t amp = std::min(out.find('&', pos), hash);
    const std::string pair = out.substr(pos, amp - pos);
    const std::size_t eq = pair.find('=');
    // The test on pos covers an empty first pair: in "?&a=1" query is still empty at the second
    // pair, yet the separator must be kept.
    if (!query.empty() || pos > q + 1) query += '&';
    if (eq != std::string::npos && isSecretParam(pair.substr(0, eq)))
      query += pair.substr(0, eq + 1) + "***";
    else
      query += pair;
    pos = amp + 1;
  }
  // For example "?id=5&token=abc#top" becomes "?id=5&token=***#top"; the fragment is copied
  // unchanged.
  return out.substr(0, q + 1) + query + out.substr(hash);
}

}  // namespace game
