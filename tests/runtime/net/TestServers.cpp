/*
 * Implements the loopback peers, each on a port the kernel picks and each answering from a thread
 * of its own. Both peers are bound before their thread starts, so the port is known and a client
 * can connect as soon as the object is ready. Shutting down follows one pattern: first wake the
 * blocked thread, then join it.
 */
#include "TestServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace nettest {

void HttpServer::start() {
  // One request per connection, so stopping never waits for an idle keep-alive.
  server_.set_keep_alive_max_count(1);
  // Binding is separate from listening so that port_ is settled, and a failure thrown, before a
  // thread exists.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("no free port");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpServer::stop() {
  // Makes stop() harmless before start() and on a second call, which happens when a test stops the
  // server and the destructor then does so again.
  if (thread_.joinable()) {
    server_.stop();
    thread_.join();
  }
}

namespace {
// Gives back a listening socket that the caller must close, and stores its port in *port. Binding
// to port 0 lets the kernel choose; getsockname then reads the choice back.
int listenOnFreePort(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0)
    throw std::runtime_error("cannot listen");
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}
}  // namespace

int closedPort() {
  int port = 0;
  const int fd = listenOnFreePort(&port);
  ::close(fd);
  return port;
}

RawPeer::RawPeer(std::string reply) : reply_(std::move(reply)) {
  listenFd_ = listenOnFreePort(&port_);
  thread_ = std::thread([this] {
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    // Reached when the destructor shuts the listening socket down before any client came.
    if (fd < 0) return;
    std::string got;
    char buf[4096];
    // npos means the end of the head has not arrived yet. Once it has, need is the full request
    // size: with the blank line found at 100 and a Content-Length of 4, it is 100 + 4 + 4 = 108.
    std::size_t need = std::string::npos;
    for (;;) {
      const auto head = got.find("\r\n\r\n");
      if (head != std::string::npos && need == std::string::npos) {
        std::size_t length = 0;
        const auto cl = got.find("Content-Length: ");
        // The header counts only ahead of the blank line, so the same words in a body are ignored.
        // 16 is the length of "Content-Length: ".
        if (cl != std::string::npos && cl < head) length = std::stoul(got.substr(cl + 16));
        need = head + 4 + length;
      }
      if (need != std::string::npos && got.size() >= need) break;
      const auto n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    // request_ must be complete before done_ is set, since request() reads it from another thread
    // once it sees the flag. Both come before the reply, so a client that has its answer finds the
    // request recorded.
    request_ = got;
    done_ = true;
    ::send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  });
}

RawPeer::~RawPeer() {
  ::shutdown(listenFd_, SHUT_RDWR);
  ::close(listenFd_);
  // The shutdown above wakes a thread still blocked in accept; without it this join would wait for
  // a client that never comes.
  if (thread_.joinable()) thread_.join();
}

std::string RawPeer::request() const { return done_ ? request_ : std::string(); }

}  // namespace nettest
