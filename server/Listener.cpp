#include "server/Listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace server {

namespace {

// Headers larger than this are handed to the library as they are, which refuses them.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Connections still sending their headers; more are closed at once.
constexpr std::size_t kMaxGathering = 4096;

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

// One connection as the library reads and writes it: the bytes gathered before the request
// was handed over come first, then the socket, each wait bounded.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(int fd, std::string gathered, const WireLimits& limits)
      : fd_(fd), buffer_(std::move(gathered)), limits_(limits) {}

  bool is_readable() const override {
    return offset_ < buffer_.size() || waitFor(fd_, POLLIN, limits_.readTimeoutMs);
  }
  bool is_writable() const override { return waitFor(fd_, POLLOUT, limits_.writeTimeoutMs); }

  ssize_t read(char* ptr, std::size_t size) override {
    if (offset_ == buffer_.size()) {
      buffer_.resize(16 * 1024);
      offset_ = 0;
      ssize_t n = -1;
      if (waitFor(fd_, POLLIN, limits_.readTimeoutMs)) {
        do n = ::recv(fd_, buffer_.data(), buffer_.size(), 0);
        while (n < 0 && errno == EINTR);
      }
      buffer_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
      if (n <= 0) return n < 0 ? -1 : 0;
    }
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

}  // namespace

Listener::Listener(WireLimits limits) : limits_(limits) {}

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
    ::close(listenFd_);
    listenFd_ = -1;
    return -1;
  }
  return ntohs(a.sin_port);
}

void Listener::startServing() {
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

void Listener::gather() {
  std::vector<Gathering> pending;
  std::vector<pollfd> polls;
  char chunk[4096];
  while (!stopping_) {
    const long long now = nowMs();
    // Past its deadline a connection is answered 408 and closed; nobody waited on it.
    static constexpr char kTimeout[] =
        "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    std::erase_if(pending, [&](const Gathering& g) {
      if (g.deadlineMs > now) return false;
      if (::send(g.fd, kTimeout, sizeof kTimeout - 1, MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
        // A peer that is gone or not reading gets no answer.
      }
      closeQuietly(g.fd);
      return true;
    });
    long long next = -1;
    for (const auto& g : pending) next = next < 0 ? g.deadlineMs : std::min(next, g.deadlineMs);
    polls.assign({{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}});
    for (const auto& g : pending) polls.push_back({g.fd, POLLIN, 0});
    const int timeout = next < 0 ? -1 : static_cast<int>(std::max(0LL, next - now));
    if (::poll(polls.data(), polls.size(), timeout) < 0 && errno != EINTR) break;
    if (stopping_) break;

    // Gather first, so the new connections' slots are not in the poll results yet.
    std::vector<Gathering> still;
    for (std::size_t i = 0; i < pending.size(); ++i) {
      Gathering& g = pending[i];
      if (!(polls[i + 2].revents & (POLLIN | POLLHUP | POLLERR))) {
        still.push_back(std::move(g));
        continue;
      }
      const ssize_t n = ::recv(g.fd, chunk, sizeof chunk, MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        still.push_back(std::move(g));
        continue;
      }
      if (n <= 0) {
        closeQuietly(g.fd);
        continue;
      }
      const std::size_t from = g.bytes.size() < 3 ? 0 : g.bytes.size() - 3;
      g.bytes.append(chunk, static_cast<std::size_t>(n));
      if (g.bytes.find("\r\n\r\n", from) != std::string::npos || g.bytes.size() > kMaxHeaderBytes)
        handOver({g.fd, std::move(g.bytes)});
      else
        still.push_back(std::move(g));
    }
    pending = std::move(still);

    if (polls[1].revents & POLLIN) {
      for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        if (pending.size() >= kMaxGathering) {
          closeQuietly(fd);
          continue;
        }
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        pending.push_back({fd, {}, nowMs() + limits_.headerTimeoutMs});
      }
    }
  }
  for (const auto& g : pending) closeQuietly(g.fd);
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
  {
    ConnectionStream stream(fd, std::move(conn.bytes), limits_);
    bool closed = false;
    // One request per connection: a stop never waits on an idle keep-alive connection.
    process_request(stream, true, closed, nullptr);
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

}  // namespace server
