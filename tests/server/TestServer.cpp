#include "TestServer.h"

#include "runtime/value/Json.h"

namespace servertest {

rt::Value Reply::json() const { return rt::json::parse(body); }

TestServer::TestServer(std::string dbPath, server::Config config)
    : trace_(std::make_shared<std::vector<std::string>>()),
      traceMutex_(std::make_shared<std::mutex>()) {
  config.dbPath = std::move(dbPath);
  if (config.apiKey.empty()) config.apiKey = kApiKey;
  auto lines = trace_;
  auto mutex = traceMutex_;
  config.trace = [lines, mutex](const std::string& line) {
    std::lock_guard lock(*mutex);
    lines->push_back(line);
  };
  server_ = std::make_unique<server::Server>(std::move(config));
  server_->clock().set(kNoon);
  server_->start();
}

TestServer::~TestServer() { server_->stop(); }

std::vector<std::string> TestServer::traceLines() const {
  std::lock_guard lock(*traceMutex_);
  return *trace_;
}

namespace {

httplib::Client client(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(5);
  c.set_read_timeout(10);
  return c;
}

Reply toReply(const httplib::Result& r) {
  Reply out;
  if (r) {
    out.status = r->status;
    out.body = r->body;
  }
  return out;
}

}  // namespace

Reply TestServer::get(const std::string& pathAndQuery, const httplib::Headers& headers) {
  auto c = client(server_->port());
  return toReply(c.Get(pathAndQuery, headers));
}

Reply TestServer::post(const std::string& pathAndQuery, const std::string& body,
                       const httplib::Headers& headers, const std::string& contentType) {
  auto c = client(server_->port());
  return toReply(c.Post(pathAndQuery, headers, body, contentType));
}

}  // namespace servertest
