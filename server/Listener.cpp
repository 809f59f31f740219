#include "server/Listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "runtime/value/Hex.h"
#include "server/Http.h"

namespace server {

namespace {

// A new connection finds no descriptor left: accept waits this long before trying again,
// instead of spinning on a queue it cannot take.
constexpr long long kAcceptPauseMs = 100;
// After a refusal the connection is read and dropped for up to this long before it closes, so
// the answer is not lost to a reset while the client is still sending.
constexpr long long kLingerMs = 1000;
// A chunk's size line, with any extension: the hex digits of any size and a short extension.
constexpr std::size_t kMaxChunkLine = 80;
// The listener's own refusals traced in one second; past it they are counted and the count
// goes with the next line.
constexpr int kRefusalTracesPerSecond = 10;
// Connections dropped for newcomers in one pass, each a scan of the table.
constexpr std::size_t kEvictionsPerPass = 64;
// Once this much was read, the allocator gives freed memory back to the system when the
// server is next quiet.
constexpr std::size_t kTrimAfterBytes = 16 * 1024 * 1024;
// How long nothing must come before that.
constexpr int kQuietMs = 500;

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Gives a text's memory back at once: assigning an empty text keeps the old buffer.
void freeText(std::string& text) { std::string().swap(text); }

// One connection as the library reads and writes it: the request, gathered whole before it was
// handed over, from memory (then the end of the stream), and the answer to the socket without
// blocking. What the socket does not take at once is kept, in order, for the sender: a worker
// never waits for a client to read.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(int fd, std::string request) : fd_(fd), buffer_(std::move(request)) {}

  bool is_readable() const override { return offset_ < buffer_.size(); }
  bool is_writable() const override { return !failed_; }

  ssize_t read(char* ptr, std::size_t size) override {
    const std::size_t take = std::min(size, buffer_.size() - offset_);
    std::memcpy(ptr, buffer_.data() + offset_, take);
    offset_ += take;
    if (offset_ == buffer_.size()) {
      // Read through: what the handler keeps of it is its own copy.
      freeText(buffer_);
      offset_ = 0;
    }
    return static_cast<ssize_t>(take);
  }

  ssize_t write(const char* ptr, std::size_t size) override {
    if (failed_) return -1;
    if (startMs_ < 0) startMs_ = nowMs();
    length_ += size;
    std::size_t sent = 0;
    // Once something waits, the rest goes after it.
    while (unsent_.empty() && sent < size) {
      const ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        break;
      } else if (n == 0 || errno != EINTR) {
        failed_ = true;
        return -1;
      }
    }
    unsent_.append(ptr + sent, size - sent);
    return static_cast<ssize_t>(size);
  }

  // The connection broke while the answer was written.
  bool failed() const { return failed_; }
  // What the socket did not take, the answer's whole length and when it began.
  std::string takeUnsent() { return std::move(unsent_); }
  std::size_t length() const { return length_; }
  long long startMs() const { return startMs_; }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    address(::getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    address(::getsockname, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  void address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    char text[INET_ADDRSTRLEN] = "";
    if (get(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.sin_family == AF_INET) {
      ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
      port = ntohs(a.sin_port);
    }
    ip = text;
  }

  int fd_;
  std::string buffer_;
  std::size_t offset_ = 0;
  std::string unsent_;
  long long startMs_ = -1;
  std::size_t length_ = 0;
  bool failed_ = false;
};

void closeQuietly(int fd) {
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

// Ends the connection at once with a reset, dropping what its peer never took.
void abortConnection(int fd) {
  const linger now{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
  ::close(fd);
}

// The peer ended its side or the connection broke: nobody waits for an answer.
bool peerGone(int fd) {
  char c;
  const ssize_t n = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// The method and target of what a connection sent so far, for a trace line.
std::string requestOf(std::string_view bytes) {
  constexpr std::size_t kMaxShown = 256;
  std::string_view line = bytes.substr(0, std::min(bytes.find('\n'), kMaxShown));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t space = line.find(' ');
  if (line.empty() || space == std::string_view::npos) return printable(line);
  std::string_view target = line.substr(space + 1);
  if (const std::size_t version = target.rfind(" HTTP/"); version != std::string_view::npos)
    target = target.substr(0, version);
  return traceRequest(line.substr(0, space), target);
}

// An answer of the listener's own; a peer that is gone or not reading gets none. On the REST
// API it carries the API's JSON, with the status as its code and a message the game shows, so a
// refusal reads as an error of the server and not as a broken answer; elsewhere it has no body.
void answer(int fd, int status, std::string_view request) {
  const char* reason = status == 400   ? "Bad Request"
                       : status == 408 ? "Request Timeout"
                       : status == 413 ? "Payload Too Large"
                       : status == 431 ? "Request Header Fields Too Large"
                                       : "Service Unavailable";
  const char* message =
      status == 400 ? "リクエストが正しくありません。"
      : status == 408 ? "通信がタイムアウトしました。もう一度お試しください。"
      : status == 413 ? "データが大きすぎます。"
      : status == 431
          ? "リクエストが大きすぎます。"
          : "サーバーが混み合っています。しばらく時間をおいてからもう一度お試しください。";
  const std::string_view line = request.substr(0, request.find('\n'));
  const std::size_t space = line.find(' ');
  const bool rest = space != std::string_view::npos && onRestApi(line.substr(space + 1));
  const std::string body =
      rest ? "{\"code\":" + std::to_string(status) + ",\"message\":\"" + message + "\"}" : "";
  std::string text =
      "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nConnection: close\r\n";
  if (rest) text += "Content-Type: application/json; charset=utf-8\r\n";
  text += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  if (::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
    // Nothing more to do for it.
  }
}

enum class Verdict { More, Whole, Bad, TooLarge };

bool spaceOrTab(char c) { return c == ' ' || c == '\t'; }

// A Content-Length value: decimal digits only (the library reads "2abc" as 2, "abc" and an
// empty value as none); a value past what fits is kept as the largest.
std::optional<std::size_t> lengthValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::size_t>(c - '0');
    n = n > (SIZE_MAX - digit) / 10 ? SIZE_MAX : n * 10 + digit;
  }
  return n;
}

struct Framing {
  Verdict verdict = Verdict::Whole;
  bool chunked = false;
  std::size_t length = 0;
  bool expectContinue = false;
};

// How a header block (up to and with its blank line) frames the body, its fields read as the
// library reads them (lines end at LF; those not ending in CRLF are skipped; a name is what
// comes before the first colon, its value follows spaces and tabs), so both see one framing.
// The library would guess at a bad length, a second one, a length beside chunks or a coding
// it does not know; those are refused. Fields the library would act on past the request are
// renamed in place ("X-" over their first letters): Range, for which it builds an answer of
// every range asked in memory, and Expect, answered here before the body comes.
Framing framingOf(char* head, std::size_t headSize, std::size_t maxBody) {
  Framing f;
  bool sawLength = false;
  const std::string_view all(head, headSize);
  for (std::size_t pos = all.find('\n') + 1; pos < all.size();) {
    const std::size_t eol = all.find('\n', pos);
    std::string_view line = all.substr(pos, eol - pos);
    const std::size_t lineStart = pos;
    pos = eol + 1;
    if (line.empty() || line.back() != '\r') continue;
    line.remove_suffix(1);
    while (!line.empty() && spaceOrTab(line.back())) line.remove_suffix(1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && spaceOrTab(value.front())) value.remove_prefix(1);
    if (equalsIgnoreCase(name, "Content-Length")) {
      const auto n = lengthValue(value);
      if (!n || (sawLength && *n != f.length)) return {Verdict::Bad};
      sawLength = true;
      f.length = *n;
    } else if (equalsIgnoreCase(name, "Transfer-Encoding")) {
      if (f.chunked || !equalsIgnoreCase(value, "chunked")) return {Verdict::Bad};
      f.chunked = true;
    } else if (equalsIgnoreCase(name, "Range") || equalsIgnoreCase(name, "Expect")) {
      f.expectContinue =
          f.expectContinue || (name.size() == 6 && equalsIgnoreCase(value, "100-continue"));
      head[lineStart] = 'X';
      head[lineStart + 1] = '-';
    }
  }
  if (sawLength && f.chunked) return {Verdict::Bad};
  if (f.length > maxBody) return {Verdict::TooLarge};
  return f;
}

// Reads chunks from `at` (the start of a size line) on, moving `at` past each whole chunk and
// adding its size to `data`. Each size line is hex digits, maybe an extension, then CRLF; each
// chunk's data is followed by CRLF; the last chunk (size 0) by CRLF at once (no trailers, which
// the library does not take). Whole sets `end` past the body.
Verdict readChunks(const std::string& b, std::size_t& at, std::size_t& data, std::size_t maxBody,
                   std::size_t& end) {
  for (;;) {
    const std::size_t eol = b.find('\n', at);
    if (eol == std::string::npos)
      return b.size() - at > kMaxChunkLine ? Verdict::Bad : Verdict::More;
    if (eol - at > kMaxChunkLine || eol == at || b[eol - 1] != '\r') return Verdict::Bad;
    const std::string_view line(b.data() + at, eol - 1 - at);
    std::size_t size = 0, digits = 0;
    for (; digits < line.size() && rt::hexValue(line[digits]) >= 0; ++digits) {
      const auto v = static_cast<std::size_t>(rt::hexValue(line[digits]));
      size = size > (SIZE_MAX - v) / 16 ? SIZE_MAX : size * 16 + v;
    }
    const std::string_view ext = line.substr(digits);
    if (digits == 0 || (!ext.empty() && ext[0] != ';' && !spaceOrTab(ext[0])) ||
        ext.find('\r') != std::string_view::npos)
      return Verdict::Bad;
    if (size > maxBody - data) return Verdict::TooLarge;
    const std::size_t start = eol + 1;
    if (b.size() < start + size + 2) return Verdict::More;
    if (b.compare(start + size, 2, "\r\n") != 0) return Verdict::Bad;
    if (size == 0) {
      end = start + 2;
      return Verdict::Whole;
    }
    data += size;
    at = start + size + 2;
  }
}

// Lets this process hold as many connections as its hard limit allows: the common soft limit
// of 1 024 is soon reached by idle connections.
void raiseDescriptorLimit() {
  rlimit r{};
  if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur >= r.rlim_max) return;
  r.rlim_cur = r.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &r);
}

}  // namespace

struct Listener::Gathering {
  enum class Phase { Head, Body, Linger };
  int fd = -1;
  long long deadlineMs = 0;
  long long lastMs = 0;  // when bytes last came (or it was accepted)
  std::size_t bytesRead = 0;
  unsigned long long pass = 0;  // the gatherer's pass that accepted it
  std::string bytes;
  Phase phase = Phase::Head;
  std::size_t lineStart = 0;  // the header line being read
  std::size_t fields = 0;     // header lines after the request line
  std::size_t headEnd = 0;    // past the blank line; 0 until it came
  bool chunked = false;
  std::size_t length = 0;   // the body's length; with chunks, their data so far
  std::size_t chunkAt = 0;  // with chunks, where the next size line starts
  long long bodyStartMs = 0;
  std::size_t counted = 0;  // what it holds in heldBytes_
};

struct Listener::Sending {
  int fd = -1;
  std::string bytes;  // the rest of the answer, from where the worker left off
  std::size_t sent = 0;
  long long lastMs = 0;  // when the client last took bytes (or it was handed over)
  long long endMs = 0;   // the whole answer's allowance
};

Listener::Listener(WireLimits limits) : limits_(std::move(limits)), chunk_(64 * 1024) {
  limits_.workers = std::max<std::size_t>(1, limits_.workers);
  // What the workers could hold at once, each with the largest request.
  const std::size_t request = limits_.maxBodyBytes > SIZE_MAX - limits_.maxHeaderBytes
                                  ? SIZE_MAX
                                  : limits_.maxBodyBytes + limits_.maxHeaderBytes;
  budget_ = request > SIZE_MAX / limits_.workers ? SIZE_MAX : request * limits_.workers;
  if (limits_.maxQueued == 0) limits_.maxQueued = 4 * limits_.workers;
  if (limits_.maxQueuedBytes == 0)
    limits_.maxQueuedBytes = request > SIZE_MAX / 4 ? SIZE_MAX : 4 * request;
}

Listener::~Listener() {
  stopServing();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
  if (sendWakeFd_ >= 0) ::close(sendWakeFd_);
  if (stopFd_ >= 0) ::close(stopFd_);
}

int Listener::listenLoopback(int port) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ < 0) return -1;
  const int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // The kernel's own cap (somaxconn) bounds the queue of connections not yet accepted.
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
      ::listen(listenFd_, SOMAXCONN) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    const int why = errno;  // for the caller's message, past the close
    ::close(listenFd_);
    listenFd_ = -1;
    errno = why;
    return -1;
  }
  return ntohs(a.sin_port);
}

void Listener::startServing() {
  raiseDescriptorLimit();
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  sendWakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  serving_ = true;
  for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { work(); });
  sender_ = std::thread([this] { sendRest(); });
  gatherer_ = std::thread([this] { gather(); });
}

void Listener::stopServing() {
  if (!serving_.exchange(false)) return;
  stopping_ = true;
  // Never read: it stays readable, so every wait on it ends, the sender's included.
  const std::uint64_t one = 1;
  if (::write(stopFd_, &one, sizeof one) < 0) {
    // The gatherer also looks at the flag at each deadline; nothing else to do.
  }
  gatherer_.join();
  // Closed at once, so that a client finds nobody listening rather than a queue nobody takes.
  ::close(listenFd_);
  listenFd_ = -1;
  {
    std::lock_guard lock(queueMutex_);
    for (auto& conn : queue_) {
      heldBytes_ -= conn.bytes.size();
      closeQuietly(conn.fd);
    }
    queue_.clear();
    queuedBytes_ = 0;
  }
  queued_.notify_all();
  for (auto& w : workers_) w.join();
  workers_.clear();
  sender_.join();
  // Handed over after the sender ended.
  std::lock_guard lock(handMutex_);
  for (auto& rest : handed_) abortConnection(rest.fd);
  handed_.clear();
}

bool Listener::queueFull() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size() >= limits_.maxQueued || queuedBytes_ >= limits_.maxQueuedBytes;
}

void Listener::handOver(Ready conn) {
  {
    std::lock_guard lock(queueMutex_);
    queuedBytes_ += conn.bytes.size();
    queue_.push_back(std::move(conn));
  }
  queued_.notify_one();
}

void Listener::dropGoneFromQueue() {
  std::lock_guard lock(queueMutex_);
  std::erase_if(queue_, [this](const Ready& conn) {
    if (!peerGone(conn.fd)) return false;
    queuedBytes_ -= conn.bytes.size();
    heldBytes_ -= conn.bytes.size();
    closeQuietly(conn.fd);
    return true;
  });
}

void Listener::hold(Gathering& g, std::size_t bytes) {
  heldBytes_ += bytes;
  heldBytes_ -= g.counted;
  g.counted = bytes;
}

void Listener::traceRefusal(std::string_view request, int status, long long now) {
  if (!limits_.trace) return;
  if (now / 1000 != traceSecond_) {
    traceSecond_ = now / 1000;
    tracedThisSecond_ = 0;
  }
  if (tracedThisSecond_ >= kRefusalTracesPerSecond) {
    ++untraced_;
    return;
  }
  ++tracedThisSecond_;
  std::string line = (request.empty() ? std::string("(no request line)") : requestOf(request)) +
                     " -> " + std::to_string(status) + " (refused; not run)";
  if (untraced_ > 0) line += " (" + std::to_string(untraced_) + " more refusals not traced)";
  untraced_ = 0;
  limits_.trace(line);
}

void Listener::refuse(Gathering& g, int status, long long now) {
  traceRefusal(g.bytes, status, now);
  answer(g.fd, status, g.bytes);
  ::shutdown(g.fd, SHUT_WR);
  hold(g, 0);
  freeText(g.bytes);
  g.phase = Gathering::Phase::Linger;
  g.lastMs = now;
  g.deadlineMs = now + kLingerMs;
}

void Listener::keepWithinBudget(std::vector<Gathering>& table, long long now) {
  while (heldBytes_ > budget_) {
    Gathering* most = nullptr;
    for (auto& g : table)
      if (g.fd >= 0 && g.phase != Gathering::Phase::Linger && g.counted > 0 &&
          (!most || g.counted > most->counted))
        most = &g;
    // What is left is queued or being served, and goes as the workers finish it.
    if (!most) return;
    refuse(*most, 503, now);
  }
}

bool Listener::readMore(Gathering& g, long long now) {
  using Phase = Gathering::Phase;
  std::size_t want = chunk_.size();
  if (g.phase == Phase::Head) {
    // Never more than one byte past the cap, whatever the peer sends.
    want = std::min(want, limits_.maxHeaderBytes + 1 - g.bytes.size());
  } else if (g.phase == Phase::Body) {
    // Likewise for a body: its length, or with chunks one byte past the cap on the wire.
    want = std::min(want, g.chunked ? g.headEnd + limits_.maxBodyBytes + 1 - g.bytes.size()
                                    : g.headEnd + g.length - g.bytes.size());
  }
  const ssize_t n = ::recv(g.fd, chunk_.data(), want, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
  if (n == 0 && g.phase == Phase::Body) {
    // The body was cut short: the client may still wait for an answer; nothing runs.
    refuse(g, 400, now);
    return true;
  }
  if (n <= 0) {
    hold(g, 0);
    freeText(g.bytes);
    closeQuietly(g.fd);
    return false;
  }
  g.bytesRead += static_cast<std::size_t>(n);
  readSinceTrim_ += static_cast<std::size_t>(n);
  if (g.phase == Phase::Linger) return true;
  if (g.phase == Phase::Body && !g.chunked) {
    // Room for a body of a known length grows no further than the length.
    const std::size_t need = g.bytes.size() + static_cast<std::size_t>(n);
    if (need > g.bytes.capacity())
      g.bytes.reserve(std::min(g.headEnd + g.length, std::max(need, 2 * g.bytes.capacity())));
  }
  g.bytes.append(chunk_.data(), static_cast<std::size_t>(n));
  g.lastMs = now;
  hold(g, g.bytes.size());
  return advance(g, now);
}

bool Listener::advance(Gathering& g, long long now) {
  using Phase = Gathering::Phase;
  if (g.phase == Phase::Head) {
    for (std::size_t eol;
         !g.headEnd && (eol = g.bytes.find('\n', g.lineStart)) != std::string::npos;) {
      const bool requestLine = g.lineStart == 0;
      const bool blank = !requestLine && eol == g.lineStart + 1 && g.bytes[g.lineStart] == '\r';
      g.lineStart = eol + 1;
      if (blank)
        g.headEnd = g.lineStart;
      else if (!requestLine)
        ++g.fields;
    }
    const std::size_t headBytes = g.headEnd ? g.headEnd : g.bytes.size();
    if (headBytes > limits_.maxHeaderBytes || g.fields > limits_.maxHeaderFields) {
      refuse(g, 431, now);
      return true;
    }
    if (!g.headEnd) return true;
    const Framing f = framingOf(g.bytes.data(), g.headEnd, limits_.maxBodyBytes);
    if (f.verdict != Verdict::Whole) {
      refuse(g, f.verdict == Verdict::TooLarge ? 413 : 400, now);
      return true;
    }
    g.phase = Phase::Body;
    g.chunked = f.chunked;
    g.length = f.chunked ? 0 : f.length;
    g.chunkAt = g.headEnd;
    g.bodyStartMs = now;
    if (f.expectContinue && g.bytes.size() == g.headEnd && (f.chunked || f.length > 0)) {
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      if (::send(g.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
        // A client that cannot take it will not send its body either: its deadline ends it.
      }
    }
  }
  std::size_t end = g.headEnd + g.length;
  Verdict v = g.chunked ? readChunks(g.bytes, g.chunkAt, g.length, limits_.maxBodyBytes, end)
              : g.bytes.size() >= end ? Verdict::Whole
                                      : Verdict::More;
  // With chunks the cap counts every byte on the wire, sizes and extensions too.
  if (g.chunked && v != Verdict::Bad &&
      (v == Verdict::Whole ? end : g.bytes.size()) - g.headEnd > limits_.maxBodyBytes)
    v = Verdict::TooLarge;
  if (v == Verdict::Bad || v == Verdict::TooLarge) {
    refuse(g, v == Verdict::TooLarge ? 413 : 400, now);
    return true;
  }
  if (v == Verdict::Whole) {
    if (peerGone(g.fd)) {
      // Sent whole and left at once: nobody would read the answer.
      hold(g, 0);
      freeText(g.bytes);
      closeQuietly(g.fd);
      return false;
    }
    g.bytes.resize(end);
    hold(g, g.bytes.size());
    // Held on, now counted as the queue's and then the worker's.
    g.counted = 0;
    handOver({g.fd, std::move(g.bytes)});
    return false;
  }
  // The whole body within a few seconds plus what its length needs at a slow but honest rate
  // (with chunks: their data so far, not their wire bytes), and each part within the wait for
  // the next bytes.
  const std::size_t expected = g.length;
  const std::size_t rate = std::max<std::size_t>(1, limits_.minBytesPerSec);
  const auto allowance =
      static_cast<long long>(expected / rate * 1000 + expected % rate * 1000 / rate);
  g.deadlineMs =
      std::min(g.bodyStartMs + limits_.bodyTimeoutMs + allowance, now + limits_.readTimeoutMs);
  return true;
}

void Listener::acceptSome(std::vector<Gathering>& table, long long now) {
  using Phase = Gathering::Phase;
  // The connection quiet the longest, one already answered first, never one accepted in this
  // pass (which nothing has read yet); among as quiet ones, the one that sent the least.
  const auto quietest = [this, &table]() -> Gathering* {
    Gathering* best = nullptr;
    for (auto& g : table) {
      if (g.fd < 0 || g.pass == pass_) continue;
      if (!best) {
        best = &g;
        continue;
      }
      const bool lingerG = g.phase == Phase::Linger, lingerB = best->phase == Phase::Linger;
      if (lingerG != lingerB         ? lingerG
          : g.lastMs != best->lastMs ? g.lastMs < best->lastMs
                                     : g.bytesRead < best->bytesRead)
        best = &g;
    }
    return best;
  };
  std::size_t live = 0;
  for (const auto& g : table) live += g.fd >= 0 ? 1 : 0;
  const auto drop = [this, &live, now](Gathering& g) {
    if (g.phase != Phase::Linger) {
      traceRefusal(g.bytes, 503, now);
      answer(g.fd, 503, g.bytes);
    }
    hold(g, 0);
    freeText(g.bytes);
    closeQuietly(g.fd);
    g.fd = -1;
    --live;
  };
  const std::size_t slots = std::max<std::size_t>(1, limits_.maxGathering);
  for (std::size_t evicted = 0;;) {
    Gathering* victim = nullptr;
    if (live >= slots) {
      // Full: a newcomer takes the place of the connection quiet the longest, so a flood of
      // idle connections cannot shut out every other client; at most a few a pass, none of
      // this pass's newcomers.
      if (evicted >= kEvictionsPerPass || !(victim = quietest())) return;
    }
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      const bool noDescriptor = errno == EMFILE || errno == ENFILE;
      // An answered connection being drained gives its descriptor to the newcomer.
      if (noDescriptor) {
        Gathering* spare = quietest();
        if (spare && spare->phase == Phase::Linger) {
          drop(*spare);
          continue;
        }
      }
      if (noDescriptor || errno == ENOBUFS || errno == ENOMEM)
        acceptPausedUntilMs_ = now + kAcceptPauseMs;
      return;
    }
    if (victim) {
      drop(*victim);
      ++evicted;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (limits_.sendBufferBytes > 0)
      ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &limits_.sendBufferBytes,
                   sizeof limits_.sendBufferBytes);
    Gathering& g = table.emplace_back();
    g.fd = fd;
    g.deadlineMs = now + limits_.headerTimeoutMs;
    g.lastMs = now;
    g.pass = pass_;
    ++live;
  }
}

void Listener::gather() {
  using Phase = Gathering::Phase;
  std::vector<Gathering> table;
  std::vector<pollfd> polls;
  while (!stopping_) {
    ++pass_;
    long long now = nowMs();
    // Past its deadline a connection is answered (408 for its headers, 400 for its body:
    // nothing ran) and then closed; nobody waited on it.
    std::erase_if(table, [&](Gathering& g) {
      if (g.deadlineMs > now) return false;
      if (g.phase != Phase::Linger) {
        refuse(g, g.phase == Phase::Head ? 408 : 400, now);
        return false;
      }
      closeQuietly(g.fd);
      return true;
    });
    // While the queue is full nothing more is read or accepted; the connections wait in
    // their sockets and the kernel's queue, the answered ones still drained.
    // Requests whose clients have left make room first.
    const bool full = queueFull() && (dropGoneFromQueue(), queueFull());
    const bool acceptPaused = acceptPausedUntilMs_ > now;
    long long next = acceptPaused ? acceptPausedUntilMs_ : -1;
    for (const auto& g : table) next = next < 0 ? g.deadlineMs : std::min(next, g.deadlineMs);
    polls.assign({{stopFd_, POLLIN, 0},
                  {wakeFd_, POLLIN, 0},
                  {acceptPaused || full ? -1 : listenFd_, POLLIN, 0}});
    for (const auto& g : table)
      polls.push_back({full && g.phase != Phase::Linger ? -1 : g.fd, POLLIN, 0});
    int timeout = next < 0 ? -1 : static_cast<int>(std::max(0LL, next - now));
    if (readSinceTrim_ > kTrimAfterBytes && (timeout < 0 || timeout > kQuietMs)) timeout = kQuietMs;
    const int ready = ::poll(polls.data(), polls.size(), timeout);
    if (ready < 0 && errno != EINTR) break;
    if (stopping_) break;
    if (ready == 0) trimWhenQuiet();
    if (polls[1].revents & POLLIN) {
      std::uint64_t wakes;
      if (::read(wakeFd_, &wakes, sizeof wakes) < 0) {
        // Already drained by an earlier pass.
      }
    }
    now = nowMs();

    // Read first, so the new connections' slots are not in the poll results yet; each pass
    // starts one further round the table, so no connection is always read last.
    const std::size_t count = table.size();
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t i = (readFrom_ + k) % count;
      Gathering& g = table[i];
      if (g.fd < 0 || !(polls[i + 3].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      if (g.phase != Phase::Linger && queueFull()) continue;
      if (!readMore(g, now)) g.fd = -1;
      keepWithinBudget(table, now);
    }
    readFrom_ = count ? (readFrom_ + 1) % count : 0;
    if (polls[2].revents & POLLIN) acceptSome(table, now);
    std::erase_if(table, [](const Gathering& g) { return g.fd < 0; });
  }
  for (auto& g : table) {
    hold(g, 0);
    closeQuietly(g.fd);
  }
}

void Listener::trimWhenQuiet() {
  // After a flood the heaps of many threads hold what its requests freed; once nothing came
  // for a while and little is held, it goes back to the system.
  constexpr std::size_t kLittle = 1024 * 1024;
  if (readSinceTrim_ > kTrimAfterBytes && heldBytes_ < kLittle) {
    readSinceTrim_ = 0;
    malloc_trim(0);
  }
}

void Listener::work() {
  for (;;) {
    Ready conn;
    bool wasFull;
    {
      std::unique_lock lock(queueMutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      wasFull = queue_.size() >= limits_.maxQueued || queuedBytes_ >= limits_.maxQueuedBytes;
      conn = std::move(queue_.front());
      queue_.pop_front();
      queuedBytes_ -= conn.bytes.size();
    }
    if (wasFull) {
      const std::uint64_t one = 1;
      if (::write(wakeFd_, &one, sizeof one) < 0) {
        // The gatherer wakes at its next deadline instead.
      }
    }
    if (peerGone(conn.fd)) {
      // Its client left while it waited: nobody would read the answer.
      heldBytes_ -= conn.bytes.size();
      closeQuietly(conn.fd);
    } else {
      serveOne(std::move(conn));
    }
  }
}

void Listener::serveOne(Ready conn) {
  const int fd = conn.fd;
  const std::size_t held = conn.bytes.size();
  bool failed;
  Sending rest;
  {
    ConnectionStream stream(fd, std::move(conn.bytes));
    bool closed = false;
    // One request per connection: a stop never waits on an idle keep-alive connection.
    process_request(stream, true, closed, nullptr);
    failed = stream.failed();
    rest.bytes = stream.takeUnsent();
    // The whole answer within the time-out plus its length at a slow but honest rate.
    const std::size_t length = stream.length();
    const std::size_t rate = std::max<std::size_t>(1, limits_.minBytesPerSec);
    rest.endMs = stream.startMs() + limits_.writeTimeoutMs +
                 static_cast<long long>(length / rate * 1000 + length % rate * 1000 / rate);
  }
  heldBytes_ -= held;
  if (failed) {
    abortConnection(fd);
    return;
  }
  if (rest.bytes.empty()) {
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
    return;
  }
  rest.fd = fd;
  rest.lastMs = nowMs();
  {
    std::lock_guard lock(handMutex_);
    handed_.push_back(std::move(rest));
  }
  const std::uint64_t one = 1;
  if (::write(sendWakeFd_, &one, sizeof one) < 0) {
    // The counter is far from full; the sender also wakes at its next deadline.
  }
}

bool Listener::sendSome(Sending& s, long long now) {
  for (;;) {
    const ssize_t n = ::send(s.fd, s.bytes.data() + s.sent, s.bytes.size() - s.sent,
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      s.sent += static_cast<std::size_t>(n);
      s.lastMs = now;
      if (s.sent < s.bytes.size()) continue;
      ::shutdown(s.fd, SHUT_WR);
      ::close(s.fd);
      return false;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    abortConnection(s.fd);
    return false;
  }
}

void Listener::sendRest() {
  std::vector<Sending> table;
  std::vector<pollfd> polls;
  std::size_t held = 0;  // the table's bytes, all told
  const auto drop = [&held](Sending& s) {
    abortConnection(s.fd);
    held -= s.bytes.size();
    s.fd = -1;
  };
  while (!stopping_) {
    {
      std::lock_guard lock(handMutex_);
      for (auto& rest : handed_) {
        held += rest.bytes.size();
        table.push_back(std::move(rest));
      }
      handed_.clear();
    }
    // Past the budget the connection that took nothing the longest is reset (among as quiet
    // ones, the one holding the most); an answer alone past it still goes.
    while (held > limits_.maxSendingBytes && table.size() > 1) {
      const auto quietest = std::min_element(
          table.begin(), table.end(), [](const Sending& a, const Sending& b) {
            return a.lastMs != b.lastMs ? a.lastMs < b.lastMs : a.bytes.size() > b.bytes.size();
          });
      drop(*quietest);
      table.erase(quietest);
    }
    long long now = nowMs();
    // A connection that took nothing for the time-out, or is past its answer's allowance
    // however steadily it takes a trickle, is reset.
    const auto deadline = [this](const Sending& s) {
      return std::min(s.lastMs + limits_.writeTimeoutMs, s.endMs);
    };
    long long next = -1;
    for (auto& s : table) {
      if (deadline(s) <= now)
        drop(s);
      else
        next = next < 0 ? deadline(s) : std::min(next, deadline(s));
    }
    std::erase_if(table, [](const Sending& s) { return s.fd < 0; });
    polls.assign({{stopFd_, POLLIN, 0}, {sendWakeFd_, POLLIN, 0}});
    for (const auto& s : table) polls.push_back({s.fd, POLLOUT, 0});
    const int timeout = next < 0 ? -1 : static_cast<int>(next - now);
    if (::poll(polls.data(), polls.size(), timeout) < 0 && errno != EINTR) break;
    if (stopping_) break;
    if (polls[1].revents & POLLIN) {
      std::uint64_t wakes;
      if (::read(sendWakeFd_, &wakes, sizeof wakes) < 0) {
        // Already drained by an earlier pass.
      }
    }
    now = nowMs();
    for (std::size_t i = 0; i < table.size(); ++i) {
      Sending& s = table[i];
      if (!(polls[i + 2].revents & (POLLOUT | POLLHUP | POLLERR))) continue;
      const std::size_t size = s.bytes.size();
      if (!sendSome(s, now)) {
        held -= size;
        s.fd = -1;
      }
    }
    std::erase_if(table, [](const Sending& s) { return s.fd < 0; });
  }
  for (auto& s : table) abortConnection(s.fd);
}

}  // namespace server
