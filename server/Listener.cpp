#include "server/Listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "server/Http.h"

namespace server {

namespace {

// A new connection finds no descriptor left: accept waits this long before trying again,
// instead of spinning on a queue it cannot take.
constexpr long long kAcceptPauseMs = 100;
// After a refusal the connection is read and dropped for up to this long before it closes, so
// the answer is not lost to a reset while the client is still sending.
constexpr long long kLingerMs = 1000;
// A chunk's size line, with any extension.
constexpr std::size_t kMaxChunkLine = 1024;

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool waitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

// One connection as the library reads and writes it: the request, gathered whole before it was
// handed over, from memory (then the end of the stream), and the answer to the socket, each
// wait bounded.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(int fd, std::string request, const WireLimits& limits)
      : fd_(fd), buffer_(std::move(request)), limits_(limits) {}

  bool is_readable() const override { return offset_ < buffer_.size(); }
  bool is_writable() const override { return waitFor(fd_, POLLOUT, limits_.writeTimeoutMs); }

  ssize_t read(char* ptr, std::size_t size) override {
    const std::size_t take = std::min(size, buffer_.size() - offset_);
    std::memcpy(ptr, buffer_.data() + offset_, take);
    offset_ += take;
    return static_cast<ssize_t>(take);
  }

  ssize_t write(const char* ptr, std::size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n;
    do n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
  }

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
  const WireLimits& limits_;
};

void closeQuietly(int fd) {
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

// An answer of the listener's own, with no body; a peer that is gone or not reading gets none.
void answer(int fd, int status) {
  const char* reason = status == 400   ? "Bad Request"
                       : status == 408 ? "Request Timeout"
                       : status == 413 ? "Payload Too Large"
                       : status == 431 ? "Request Header Fields Too Large"
                                       : "Service Unavailable";
  const std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                           "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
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
};

// How a header block (up to and with its blank line) frames the body, its fields read as the
// library reads them (lines end at LF; those not ending in CRLF are skipped; a name is what
// comes before the first colon, its value follows spaces and tabs), so both see one framing.
// The library would guess at a bad length, a second one, a length beside chunks or a coding
// it does not know; those are refused.
Framing framingOf(std::string_view head, std::size_t maxBody) {
  Framing f;
  bool sawLength = false;
  for (std::size_t pos = head.find('\n') + 1; pos < head.size();) {
    const std::size_t eol = head.find('\n', pos);
    std::string_view line = head.substr(pos, eol - pos);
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
    for (; digits < line.size() && std::isxdigit(static_cast<unsigned char>(line[digits]));
         ++digits) {
      const char c = line[digits];
      const auto v = static_cast<std::size_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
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
  long long lastMs = 0;  // when bytes last came
  std::string bytes;
  Phase phase = Phase::Head;
  std::size_t lineStart = 0;  // the header line being read
  std::size_t fields = 0;     // header lines after the request line
  std::size_t headEnd = 0;    // past the blank line; 0 until it came
  bool chunked = false;
  std::size_t length = 0;   // the body's length; with chunks, their data so far
  std::size_t chunkAt = 0;  // with chunks, where the next size line starts
  long long bodyStartMs = 0;
  std::size_t counted = 0;  // this body's bytes in bodyBytes_
};

Listener::Listener(WireLimits limits) : limits_(limits), chunk_(64 * 1024) {}

Listener::~Listener() {
  stopServing();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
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
  serving_ = true;
  for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { work(); });
  gatherer_ = std::thread([this] { gather(); });
}

void Listener::stopServing() {
  if (!serving_.exchange(false)) return;
  stopping_ = true;
  const std::uint64_t one = 1;
  if (::write(wakeFd_, &one, sizeof one) < 0) {
    // The gatherer also looks at the flag at each deadline; nothing else to do.
  }
  gatherer_.join();
  // Closed at once, so that a client finds nobody listening rather than a queue nobody takes.
  ::close(listenFd_);
  listenFd_ = -1;
  {
    std::lock_guard lock(queueMutex_);
    for (auto& conn : queue_) closeQuietly(conn.fd);
    queue_.clear();
  }
  queued_.notify_all();
  for (auto& w : workers_) w.join();
  workers_.clear();
}

void Listener::handOver(Ready conn) {
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(conn));
  }
  queued_.notify_one();
}

void Listener::release(Gathering& g) {
  bodyBytes_ -= g.counted;
  g.counted = 0;
}

void Listener::refuse(Gathering& g, int status, long long now) {
  answer(g.fd, status);
  ::shutdown(g.fd, SHUT_WR);
  release(g);
  g.bytes = std::string();
  g.phase = Gathering::Phase::Linger;
  g.lastMs = now;
  g.deadlineMs = now + kLingerMs;
}

bool Listener::readMore(Gathering& g, long long now) {
  using Phase = Gathering::Phase;
  std::size_t want = chunk_.size();
  if (g.phase == Phase::Head) {
    // Never more than one byte past the cap, whatever the peer sends.
    want = std::min(want, limits_.maxHeaderBytes + 1 - g.bytes.size());
  } else if (g.phase == Phase::Body) {
    const std::size_t budget = limits_.maxBodyBytes > SIZE_MAX / limits_.workers
                                   ? SIZE_MAX
                                   : limits_.maxBodyBytes * limits_.workers;
    if (bodyBytes_ >= budget) {
      refuse(g, 503, now);
      return true;
    }
    if (!g.chunked) want = std::min(want, g.headEnd + g.length - g.bytes.size());
  }
  const ssize_t n = ::recv(g.fd, chunk_.data(), want, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
  if (n == 0 && g.phase == Phase::Body) {
    // The body was cut short: the client may still wait for an answer; nothing runs.
    refuse(g, 400, now);
    return true;
  }
  if (n <= 0) {
    release(g);
    closeQuietly(g.fd);
    return false;
  }
  if (g.phase == Phase::Linger) return true;
  g.bytes.append(chunk_.data(), static_cast<std::size_t>(n));
  g.lastMs = now;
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
    const Framing f =
        framingOf(std::string_view(g.bytes).substr(0, g.headEnd), limits_.maxBodyBytes);
    if (f.verdict != Verdict::Whole) {
      refuse(g, f.verdict == Verdict::TooLarge ? 413 : 400, now);
      return true;
    }
    g.phase = Phase::Body;
    g.chunked = f.chunked;
    g.length = f.chunked ? 0 : f.length;
    g.chunkAt = g.headEnd;
    g.bodyStartMs = now;
  }
  std::size_t end = g.headEnd + g.length;
  const Verdict v = g.chunked ? readChunks(g.bytes, g.chunkAt, g.length, limits_.maxBodyBytes, end)
                    : g.bytes.size() >= end ? Verdict::Whole
                                            : Verdict::More;
  if (v == Verdict::Bad || v == Verdict::TooLarge) {
    refuse(g, v == Verdict::TooLarge ? 413 : 400, now);
    return true;
  }
  if (v == Verdict::Whole) g.bytes.resize(end);
  const std::size_t body = g.bytes.size() - g.headEnd;
  bodyBytes_ += body;
  bodyBytes_ -= g.counted;
  g.counted = body;
  if (v == Verdict::Whole) {
    handOver({g.fd, std::move(g.bytes), g.counted});
    return false;
  }
  // The whole body within a few seconds plus what its length needs at a slow but honest rate
  // (with chunks: the length so far), and each part within the wait for the next bytes.
  const std::size_t expected = g.chunked ? body : g.length;
  const std::size_t rate = std::max<std::size_t>(1, limits_.minBodyBytesPerSec);
  const auto allowance =
      static_cast<long long>(expected / rate * 1000 + expected % rate * 1000 / rate);
  g.deadlineMs =
      std::min(g.bodyStartMs + limits_.bodyTimeoutMs + allowance, now + limits_.readTimeoutMs);
  return true;
}

void Listener::acceptAll(std::vector<Gathering>& table, long long now) {
  using Phase = Gathering::Phase;
  // The connection quiet the longest, one already answered first.
  const auto quietest = [&table] {
    return std::min_element(table.begin(), table.end(), [](const auto& a, const auto& b) {
      const bool lingerA = a.phase == Phase::Linger, lingerB = b.phase == Phase::Linger;
      return lingerA != lingerB ? lingerA : a.lastMs < b.lastMs;
    });
  };
  const auto drop = [this, &table](std::vector<Gathering>::iterator g) {
    if (g->phase != Phase::Linger) answer(g->fd, 503);
    release(*g);
    closeQuietly(g->fd);
    table.erase(g);
  };
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      const bool noDescriptor = errno == EMFILE || errno == ENFILE;
      // An answered connection being drained gives its descriptor to the newcomer.
      if (noDescriptor && !table.empty() && quietest()->phase == Phase::Linger) {
        drop(quietest());
        continue;
      }
      if (noDescriptor || errno == ENOBUFS || errno == ENOMEM)
        acceptPausedUntilMs_ = now + kAcceptPauseMs;
      return;
    }
    if (table.size() >= std::max<std::size_t>(1, limits_.maxGathering)) {
      // The newcomer takes the place of the connection quiet the longest: a flood of idle
      // connections cannot shut out every other client.
      drop(quietest());
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Gathering& g = table.emplace_back();
    g.fd = fd;
    g.deadlineMs = now + limits_.headerTimeoutMs;
    g.lastMs = now;
  }
}

void Listener::gather() {
  using Phase = Gathering::Phase;
  std::vector<Gathering> table;
  std::vector<pollfd> polls;
  while (!stopping_) {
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
    const bool acceptPaused = acceptPausedUntilMs_ > now;
    long long next = acceptPaused ? acceptPausedUntilMs_ : -1;
    for (const auto& g : table) next = next < 0 ? g.deadlineMs : std::min(next, g.deadlineMs);
    polls.assign(
        {{wakeFd_, POLLIN, 0}, {listenFd_, static_cast<short>(acceptPaused ? 0 : POLLIN), 0}});
    for (const auto& g : table) polls.push_back({g.fd, POLLIN, 0});
    const int timeout = next < 0 ? -1 : static_cast<int>(std::max(0LL, next - now));
    if (::poll(polls.data(), polls.size(), timeout) < 0 && errno != EINTR) break;
    if (stopping_) break;
    now = nowMs();

    // Read first, so the new connections' slots are not in the poll results yet.
    std::vector<Gathering> still;
    still.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      Gathering& g = table[i];
      if (!(polls[i + 2].revents & (POLLIN | POLLHUP | POLLERR)) || readMore(g, now))
        still.push_back(std::move(g));
    }
    table = std::move(still);
    if (polls[1].revents & POLLIN) acceptAll(table, now);
  }
  for (auto& g : table) {
    release(g);
    closeQuietly(g.fd);
  }
}

void Listener::work() {
  for (;;) {
    Ready conn;
    {
      std::unique_lock lock(queueMutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      conn = std::move(queue_.front());
      queue_.pop_front();
    }
    serveOne(std::move(conn));
  }
}

void Listener::serveOne(Ready conn) {
  const int fd = conn.fd;
  const std::size_t counted = conn.counted;
  {
    ConnectionStream stream(fd, std::move(conn.bytes), limits_);
    bool closed = false;
    // One request per connection: a stop never waits on an idle keep-alive connection.
    process_request(stream, true, closed, nullptr);
  }
  bodyBytes_ -= counted;
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

}  // namespace server
