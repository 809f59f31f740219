/*
 * Runs HTTP requests on one libcurl multi handle owned by a single Transfers object, to which the
 * free functions at the end forward. start() builds a Job around an easy handle and files it under
 * an id; drive() moves the sockets on, and curl calls back into onBody, onHeader and onOpenSocket,
 * which fill the Job or mark why it failed. Once curl reports a transfer done, finish() turns its
 * code and the Job's flags into an HttpResult, which is posted to the current run loop. No lock
 * guards the shared state, so all of this belongs on one thread.
 */
#include "runtime/net/HttpTransfers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>

#include "runtime/net/Curl.h"
#include "runtime/stage/CurrentLoopPoller.h"
#include "runtime/stage/RunLoop.h"

#ifndef TOFFIL_VERSION
// Must be a string literal, because the user agent is joined from adjacent literals.
#define TOFFIL_VERSION "0"
#endif

namespace rt::net {
namespace {

// 1 MiB, summed over every reply of a transfer: onHeader drops the headers of an earlier reply but
// not their count.
constexpr std::size_t kMaxHeaderBytes = 1u << 20;

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Also takes off the CR LF that ends a header line: " text/html\r\n" becomes "text/html".
std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// Only s is lowered, so the prefix has to be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && lower(s.substr(0, prefix.size())) == prefix;
}

bool isLoopbackSockaddr(const sockaddr* sa) {
  if (sa->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
    return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
  }
  if (sa->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
    return std::memcmp(&in6->sin6_addr, &in6addr_loopback, sizeof(in6_addr)) == 0;
  }
  return false;
}

// Codes that finish() reports as a SecurityError; any other failure code becomes a NetworkError.
bool isTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

// Read when a transfer starts, so a change leaves the running ones as they are.
TransferLimits g_limits;

// Everything curl needs while one transfer runs. Curl holds raw pointers to the Job, its errbuf
// and its body, so a Job must not move: it lives on the heap and only its unique_ptr is passed
// around.
struct Job {
  TransferId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // curl reads the POST body from here while the transfer runs
  std::function<void(HttpResult)> onDone;
  HttpResult result;
  std::size_t headerBytes = 0;
  std::size_t maxBody = 0;
  // Curl reports a refusal by a callback only as a general error; these flags keep the real reason
  // for finish().
  bool tooLarge = false;
  bool headersTooLarge = false;
  bool offLoopback = false;  // a plain-http socket to a non-loopback address was refused
  char errbuf[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list. It must already be out
  // of the multi handle.
  ~Job() {
    if (easy) curl::api().easy_cleanup(easy);
    if (headers) curl::api().slist_free_all(headers);
  }
};

size_t onBody(char* data, size_t size, size_t n, void* user) {
  auto* job = static_cast<Job*>(user);
  const size_t len = size * n;
  // A chunk that would pass the cap is dropped whole: with a cap of 10 and 8 bytes held, 2 more
  // fit, but 3 more fail the transfer.
  if (job->result.body.size() + len > job->maxBody) {
    job->tooLarge = true;
    return 0;  // curl fails the transfer with a write error
  }
  job->result.body.append(data, len);
  return len;
}

// Curl hands over one complete header line per call, the status line and the closing blank line
// included; the blank one has no colon and is skipped.
size_t onHeader(char* data, size_t size, size_t n, void* user) {
  auto* job = static_cast<Job*>(user);
  const size_t len = size * n;
  job->headerBytes += len;
  if (job->headerBytes > kMaxHeaderBytes) {
    job->headersTooLarge = true;
    return 0;
  }
  const std::string_view line(data, len);
  if (startsWithNoCase(line, "http/")) {
    // A new status line: an interim (100) or redirected reply's headers are dropped.
    job->result.headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    // Split at the first colon only, so "X: a:b" gives the name "X" and the value "a:b".
    job->result.headers.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
  }
  return len;
}

// Every socket curl opens passes here, redirects included: a plain-http
// connection may only go to a loopback address.
curl_socket_t onOpenSocket(void* user, curlsocktype purpose, curl_sockaddr* addr) {
  auto* job = static_cast<Job*>(user);
  if (purpose == CURLSOCKTYPE_IPCXN) {
    char* current = nullptr;
    // The effective URL is that of the current hop, and the address is the resolved one, so a
    // local name that resolves to another machine is refused as well.
    curl::api().easy_getinfo(job->easy, CURLINFO_EFFECTIVE_URL, &current);
    if (current && startsWithNoCase(current, "http://") && !isLoopbackSockaddr(&addr->addr)) {
      job->offLoopback = true;
      return CURL_SOCKET_BAD;
    }
  }
  return socket(addr->family, addr->socktype, addr->protocol);
}

class Transfers {
 public:
  static Transfers& instance() {
    static Transfers t;
    return t;
  }

  TransferId start(const URLRequest& request, std::function<void(HttpResult)> onDone) {
    auto job = std::make_unique<Job>();
    // Ids start at 1, which leaves 0 free for callers to mean "no transfer".
    job->id = nextId_++;
    job->onDone = std::move(onDone);
    job->maxBody = g_limits.maxBodyBytes;
    CURL* e = curl::api().easy_init();
    job->easy = e;
    const std::string url = request.effectiveUrl();
    // Curl copies string options such as this one, so the local url may go when start() returns.
    curl::api().easy_setopt(e, CURLOPT_URL, url.c_str());
    curl::api().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl::api().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl::api().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl::api().easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl::api().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl::api().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Loopback hosts are reached directly even where the environment names a proxy.
    curl::api().easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    curl::api().easy_setopt(e, CURLOPT_TIMEOUT_MS, g_limits.timeoutMs);
    curl::api().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, g_limits.connectTimeoutMs);
    // Keeps curl from using signals for its time-outs, which would disturb a program with several
    // threads.
    curl::api().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl::api().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl::api().easy_setopt(e, CURLOPT_USERAGENT, "toffil/" TOFFIL_VERSION);
    curl::api().easy_setopt(e, CURLOPT_ERRORBUFFER, job->errbuf);
    curl::api().easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl::api().easy_setopt(e, CURLOPT_WRITEDATA, job.get());
    curl::api().easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl::api().easy_setopt(e, CURLOPT_HEADERDATA, job.get());
    curl::api().easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
    curl::api().easy_setopt(e, CURLOPT_OPENSOCKETDATA, job.get());
    curl::api().easy_setopt(e, CURLOPT_PRIVATE, job.get());

    bool userContentType = false;
    for (const auto& h : request.requestHeaders) {
      // A content type among the caller's own headers wins; the request's contentType is then not
      // added, so the header is not sent twice.
      if (lower(h.name) == "content-type") userContentType = true;
      // "Name;" is curl's way to send a header with an empty value.
      const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
      job->headers = curl::api().slist_append(job->headers, line.c_str());
    }
    if (request.isPost()) {
      // CURLOPT_POSTFIELDS keeps the pointer without copying, so the text must sit in the Job
      // before the option is set. The explicit size lets a body contain NUL bytes.
      job->body = request.bodyText();
      curl::api().easy_setopt(e, CURLOPT_POST, 1L);
      curl::api().easy_setopt(e, CURLOPT_POSTFIELDS, job->body.data());
      curl::api().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(job->body.size()));
      if (!userContentType && !request.contentType.empty())
        job->headers = curl::api().slist_append(job->headers,
                                                ("Content-Type: " + request.contentType).c_str());
      // No "Expect: 100-continue" round trip before larger bodies.
      job->headers = curl::api().slist_append(job->headers, "Expect:");
    } else {
      curl::api().easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // Set after the last append, because appending to an empty list changes its head.
    curl::api().easy_setopt(e, CURLOPT_HTTPHEADER, job->headers);

    curl::api().multi_add_handle(multi_, e);
    // Read before the move below, which leaves job null.
    const TransferId id = job->id;
    jobs_.emplace(id, std::move(job));
    poller_.ensure();
    return id;
  }

  // Stops only a transfer still in the map. One that drive() has finished is no longer there, and
  // its posted callback still runs; URLLoader ignores it by its generation. The handle leaves the
  // multi before erase() destroys the Job and the handle with it.
  void cancel(TransferId id) {
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return;
    curl::api().multi_remove_handle(multi_, it->second->easy);
    jobs_.erase(it);
  }

  // Outcomes posted but not yet run by the loop are not counted.
  std::size_t pending() const { return jobs_.size(); }

  // Moves every transfer on without blocking and posts the outcomes of the finished ones.
  void drive() {
    if (jobs_.empty()) return;
    int running = 0;
    curl::api().multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl::api().multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* raw = nullptr;
      curl::api().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      // Copied now, because msg is no longer valid once the handle is removed from the multi.
      const CURLcode code = msg->data.result;
      auto it = raw ? jobs_.find(raw->id) : jobs_.end();
      if (it == jobs_.end()) continue;
      // The map gives up the Job first, so pending() no longer counts it; the handle is freed at
      // the end of this round, after finish() has read from it.
      std::unique_ptr<Job> job = std::move(it->second);
      jobs_.erase(it);
      curl::api().multi_remove_handle(multi_, job->easy);
      finish(*job, code);
      // Posted instead of called here, so a callback that starts or cancels transfers cannot
      // change the map during this loop.
      RunLoop::current().post([fn = std::move(job->onDone), r = std::move(job->result)]() mutable {
        fn(std::move(r));
      });
    }
  }

  // Sleeps until a socket is ready or ms have passed; the work itself is left to drive().
  void wait(int ms) {
    int fds = 0;
    curl::api().multi_poll(multi_, nullptr, 0, ms, &fds);
  }

 private:
  Transfers() { multi_ = curl::api().multi_init(); }
  // Curl wants the easy handles removed and cleaned up before their multi handle.
  ~Transfers() {
    for (auto& [id, job] : jobs_) curl::api().multi_remove_handle(multi_, job->easy);
    jobs_.clear();
    curl::api().multi_cleanup(multi_);
  }

  // The status is kept when a reply was cut short: a 200 whose body passes the cap ends as a
  // NetworkError with status 200, and the loader still shows what arrived.
  void finish(Job& job, CURLcode code) {
    HttpResult& r = job.result;
    long status = 0;
    curl::api().easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    char* effective = nullptr;
    curl::api().easy_getinfo(job.easy, CURLINFO_EFFECTIVE_URL, &effective);
    if (effective) r.responseUrl = effective;
    curl_off_t length = -1;
    curl::api().easy_getinfo(job.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    r.contentLength = static_cast<double>(length);
    // The buffer holds the more exact text when curl wrote one; otherwise the general text for the
    // code serves.
    const std::string reason = job.errbuf[0] ? job.errbuf : curl::api().easy_strerror(code);
    // Tested first, because curl itself sees only a failed connection. Status 0 makes the loader
    // treat it as no reply, even if a redirect had answered before.
    if (job.offLoopback) {
      r.outcome = HttpResult::Outcome::SecurityError;
      r.status = 0;
      r.error = "plain http is allowed only to loopback hosts";
    } else if (code == CURLE_OK) {
      r.outcome = HttpResult::Outcome::Completed;
    } else if (isTlsFailure(code)) {
      r.outcome = HttpResult::Outcome::SecurityError;
      r.error = reason;
    } else {
      r.outcome = HttpResult::Outcome::NetworkError;
      if (job.tooLarge)
        r.error = "reply longer than " + std::to_string(job.maxBody) + " bytes";
      else if (job.headersTooLarge)
        r.error = "reply headers too long";
      else
        r.error = reason;
    }
  }

  CURLM* multi_ = nullptr;
  TransferId nextId_ = 1;
  std::map<TransferId, std::unique_ptr<Job>> jobs_;
  CurrentLoopPoller poller_{[] { Transfers::instance().drive(); }};
};

}  // namespace

// Judges the text alone, without a name lookup. "[::1]" loses its brackets before parsing, and a
// longer spelling of ::1 parses to the same bytes; a short form such as "127.1" is not accepted by
// inet_pton and gives false.
bool isLoopbackHost(std::string_view hostIn) {
  std::string host = lower(hostIn);
  if (host == "localhost") return true;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1)
    return std::memcmp(&v6, &in6addr_loopback, sizeof(in6_addr)) == 0;
  return false;
}

UrlVerdict checkUrl(const std::string& url) {
  CURLU* u = curl::api().url();
  if (!u) return UrlVerdict::Malformed;
  UrlVerdict verdict = UrlVerdict::Malformed;
  // The flag lets curl parse schemes it does not support, so that they end as NotWeb and not as
  // Malformed.
  if (curl::api().url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    curl::api().url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl::api().url_get(u, CURLUPART_HOST, &host, 0);
    const std::string s = scheme ? lower(scheme) : "";
    // curl reads "https:///name/path" as the host "name"; a web address without a host is
    // malformed, it must not send the request to whatever its path starts with.
    const auto sep = url.find("://");
    const bool noAuthority =
        sep != std::string::npos && (sep + 3 >= url.size() || url[sep + 3] == '/');
    if ((s == "https" || s == "http") && noAuthority)
      verdict = UrlVerdict::Malformed;
    else if (s == "https")
      verdict = host && *host ? UrlVerdict::Allowed : UrlVerdict::Malformed;
    else if (s == "http")
      verdict = !host || !*host        ? UrlVerdict::Malformed
                : isLoopbackHost(host) ? UrlVerdict::Allowed
                                       : UrlVerdict::PlainHttpOffLoopback;
    else
      verdict = UrlVerdict::NotWeb;
    // Both strings were allocated by curl and must go back through its own free.
    curl::api().free(scheme);
    curl::api().free(host);
  }
  curl::api().url_cleanup(u);
  return verdict;
}

std::string urlForMessages(const std::string& url) {
  const auto cut = url.find_first_of("?#");
  return cut == std::string::npos ? url : url.substr(0, cut);
}

TransferId startTransfer(const URLRequest& request, std::function<void(HttpResult)> onDone) {
  return Transfers::instance().start(request, std::move(onDone));
}

void cancelTransfer(TransferId id) { Transfers::instance().cancel(id); }

std::size_t pendingTransfers() { return Transfers::instance().pending(); }

// Drives before it looks at the clock, so even maxMs 0 does one round of work. It only posts
// outcomes; the run loop has to run them.
bool pumpUntilIdle(double maxMs) {
  using clock = std::chrono::steady_clock;
  auto& t = Transfers::instance();
  const auto deadline = clock::now() + std::chrono::duration<double, std::milli>(maxMs);
  for (;;) {
    t.drive();
    if (t.pending() == 0) return true;
    const double left = std::chrono::duration<double, std::milli>(deadline - clock::now()).count();
    if (left <= 0) return false;
    // At least 1 ms, since 0.4 would be cut to 0 and the loop would spin; at most 50 ms per wait.
    t.wait(static_cast<int>(std::clamp(left, 1.0, 50.0)));
  }
}

void preloadTransfers() { curl::preload(); }
void awaitPreloadedTransfers() { curl::awaitPreload(); }

void setTransferLimits(const TransferLimits& limits) { g_limits = limits; }
TransferLimits transferLimits() { return g_limits; }

}  // namespace rt::net
