// bench_server_client: the load of the server benchmark, in a process of its own, so that the
// clients' threads neither compete with the server's inside one process nor slow the baseline
// and the measured server differently.
//
//   bench_server_client PORT SECONDS < clients
//
// Standard input holds one line per client, its fields separated by tabs:
//   timed|load <TAB> target <TAB> header line <TAB> header line ...
// where "{n}" stands for the client's call number (1, 2, ...). Each client sends GET requests
// one after the other over one connection for as long as the server keeps it open, and opens
// a new one whenever the server closes it or says it will ("Connection: close"). Timed
// clients call for SECONDS; load clients call until the timed ones are done. The last line
// printed is
//   calls N failures F seconds S
// the timed clients' answers of status 200, their other outcomes, and the time from their
// common start until the last of them had its last answer.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct ClientLine {
  bool timed = false;
  std::string target;
  std::vector<std::string> headers;
};

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', from);
    out.push_back(line.substr(from, tab - from));
    if (tab == std::string::npos) return out;
    from = tab + 1;
  }
}

std::string withNumber(std::string text, long n) {
  const std::string number = std::to_string(n);
  for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at))
    text.replace(at, 3, number);
  return text;
}

bool sameNoCase(const std::string& a, std::size_t from, const char* b) {
  for (std::size_t i = 0; b[i]; ++i)
    if (from + i >= a.size() || std::tolower(static_cast<unsigned char>(a[from + i])) != b[i])
      return false;
  return true;
}

// One client's connection, reused while the server keeps it open.
class Connection {
 public:
  explicit Connection(int port) : port_(port) {}
  ~Connection() { drop(); }

  // Sends one request and reads its answer whole; the status, or -1 when the exchange failed.
  int call(const std::string& request) {
    const bool reused = fd_ >= 0;
    if (!reused && !open()) return -1;
    int status = exchange(request);
    // A kept connection the server closed meanwhile fails before any answer: once more on a
    // new one.
    if (status == kClosedBeforeAnswer && reused) {
      if (!open()) return -1;
      status = exchange(request);
    }
    return status < 0 ? -1 : status;
  }

 private:
  static constexpr int kClosedBeforeAnswer = -2;

  bool open() {
    drop();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // No wait of the benchmark hangs for ever on a server that stopped answering.
    const timeval limit{30, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      drop();
      return false;
    }
    return true;
  }

  void drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int exchange(const std::string& request) {
    for (std::size_t sent = 0; sent < request.size();) {
      const ssize_t n = ::send(fd_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return failed(kClosedBeforeAnswer);
      sent += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    std::size_t headEnd;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
      if (!readMore()) return failed(buffer_.empty() ? kClosedBeforeAnswer : -1);
    headEnd += 4;
    int status = -1;
    if (buffer_.size() > 12 && buffer_.compare(0, 5, "HTTP/") == 0)
      status = std::atoi(buffer_.c_str() + buffer_.find(' ') + 1);
    long length = -1;
    bool closes = false;
    for (std::size_t line = buffer_.find("\r\n") + 2; line < headEnd - 2;
         line = buffer_.find("\r\n", line) + 2) {
      if (sameNoCase(buffer_, line, "content-length:"))
        length = std::atol(buffer_.c_str() + line + 15);
      else if (sameNoCase(buffer_, line, "connection:"))
        closes = buffer_.find("close", line) < buffer_.find("\r\n", line);
      else if (sameNoCase(buffer_, line, "transfer-encoding:"))
        return failed(-1);  // the benchmark's answers all carry their length
    }
    if (length < 0) {
      // The body runs to the end of the connection.
      while (readMore()) {
      }
      drop();
      return status;
    }
    while (buffer_.size() < headEnd + static_cast<std::size_t>(length))
      if (!readMore()) return failed(-1);
    if (closes) drop();
    return status;
  }

  bool readMore() {
    char chunk[16 * 1024];
    for (;;) {
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(n));
      return true;
    }
  }

  int failed(int outcome) {
    drop();
    return outcome;
  }

  int port_;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_server_client PORT SECONDS < clients\n");
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const auto span = std::chrono::duration<double>(std::atof(argv[2]));
  std::vector<ClientLine> clients;
  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    std::vector<std::string> fields = splitTabs(line);
    if (fields.size() < 2 || (fields[0] != "timed" && fields[0] != "load")) {
      std::fprintf(stderr, "bench_server_client: bad client line: %s\n", line.c_str());
      return 2;
    }
    clients.push_back({fields[0] == "timed", fields[1], {fields.begin() + 2, fields.end()}});
  }
  const long timedCount =
      std::count_if(clients.begin(), clients.end(), [](const ClientLine& c) { return c.timed; });

  std::atomic<long> calls{0}, failures{0}, timedLeft{timedCount};
  std::atomic<Clock::rep> lastAnswer{0};
  Clock::time_point start;
  std::latch ready(static_cast<std::ptrdiff_t>(clients.size()) + 1), go(1);
  std::vector<std::thread> threads;
  for (const ClientLine& c : clients)
    threads.emplace_back([&, c] {
      std::string request =
          "GET " + c.target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
      for (const auto& h : c.headers) request += h + "\r\n";
      request += "\r\n";
      Connection conn(port);
      ready.count_down();
      go.wait();
      const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(span);
      long n = 0, good = 0, bad = 0;
      while (c.timed ? Clock::now() < end : timedLeft.load() > 0) {
        const int status = conn.call(withNumber(request, ++n));
        if (!c.timed) continue;
        if (status == 200)
          ++good;
        else
          ++bad;
      }
      if (!c.timed) return;
      const Clock::rep at = Clock::now().time_since_epoch().count();
      for (Clock::rep seen = lastAnswer.load(); seen < at;)
        if (lastAnswer.compare_exchange_weak(seen, at)) break;
      calls += good;
      failures += bad;
      --timedLeft;
    });
  ready.arrive_and_wait();
  start = Clock::now();
  go.count_down();
  for (auto& t : threads) t.join();
  const double seconds = timedCount == 0
                             ? 0.0
                             : std::chrono::duration<double>(
                                   Clock::time_point(Clock::duration(lastAnswer.load())) - start)
                                   .count();
  std::printf("calls %ld failures %ld seconds %.6f\n", calls.load(), failures.load(), seconds);
  return 0;
}
