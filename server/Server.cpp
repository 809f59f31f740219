#include "server/Server.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "server/Catalog.h"
#include "server/Endpoints.h"
#include "server/Listener.h"
#include "server/Storage.h"

namespace server {

namespace {

HttpRequest fromWire(const httplib::Request& req) {
  HttpRequest r;
  r.method = req.method;
  // The target as sent keeps the query's own encoding; the library's path is decoded.
  const std::string& target = req.target.empty() ? req.path : req.target;
  const std::size_t q = target.find('?');
  r.path = req.target.empty() ? req.path : target.substr(0, q);
  if (q != std::string::npos) r.rawQuery = target.substr(q + 1);
  for (const auto& [name, value] : req.headers) {
    // The library adds these for its own bookkeeping; they were not sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
        name == "LOCAL_PORT")
      continue;
    r.headers.push_back({name, value});
  }
  r.body = req.body;
  return r;
}

}  // namespace

Server::Server(Config config) : config_(std::move(config)) {}

Server::~Server() { stop(); }

void Server::start() {
  if (http_) throw std::logic_error("toffil-server: already started");
  const std::string dataDir = config_.dataDir.empty() ? TOFFIL_DEFAULT_DATA_DIR : config_.dataDir;
  catalog_ = std::make_unique<Catalog>(Catalog::load(dataDir + "/textfile", config_.dayOffsetSec));
  storage_ = openSqliteStorage(config_.dbPath);
  endpoints_ = std::make_unique<Endpoints>(config_, clock_, switches_, *storage_, *catalog_);
  // What outlived its use while the server was down goes before the first request comes, so
  // no request waits for it.
  prune();
  WireLimits limits;
  limits.headerTimeoutMs = config_.headerTimeoutMs;
  limits.readTimeoutMs = config_.readTimeoutMs;
  limits.writeTimeoutMs = config_.readTimeoutMs;
  limits.bodyTimeoutMs = config_.bodyTimeoutMs;
  limits.minBytesPerSec = config_.minBytesPerSec;
  limits.trace = config_.trace;
  limits.maxBodyBytes = config_.maxBodyBytes;
  limits.maxGathering = config_.maxGathering;
  limits.sendBufferBytes = config_.sendBufferBytes;
  // Idle workers cost little; enough of them that calls waiting for a password hash slot
  // leave others to serve the rest.
  limits.workers = std::max(32u, 2 * std::thread::hardware_concurrency());
  http_ = std::make_unique<Listener>(limits);
  http_->set_payload_max_length(config_.maxBodyBytes);
  const auto answer = [this](const HttpRequest& request, httplib::Response& res) {
    HttpResponse out = handle(request);
    res.status = out.status;
    if (out.disconnect) {
      // Announce a body and close before any of it: the client sees the connection drop.
      res.set_content_provider(out.body.size() + 1, out.contentType,
                               [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    // Moved, not copied: a request holds about its body and its answer, no more.
    res.body = std::move(out.body);
    res.set_header("Content-Type", out.contentType);
  };
  http_->Get(".*", [answer](const httplib::Request& req, httplib::Response& res) {
    answer(fromWire(req), res);
  });
  // POSTs read their body through a content reader: the library refuses form-encoded bodies
  // over 8 KB before any plain handler runs, and the legacy transfer uploads a whole save as a
  // form field. The listener hands over only requests whose body arrived whole and within the
  // cap; should one not read back whole, it runs nothing.
  http_->Post(".*", [this, answer](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
    HttpRequest request = fromWire(req);
    // Without a length or chunks a request has no body (the library would read until the
    // peer closes).
    if (!req.has_header("Content-Length") && !req.has_header("Transfer-Encoding"))
      return answer(request, res);
    // The listener let only digits through as a length, within the cap.
    request.body.reserve(std::min<std::size_t>(
        config_.maxBodyBytes,
        std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10)));
    bool tooBig = false;
    const bool arrived = reader([&](const char* data, std::size_t length) {
      tooBig = request.body.size() + length > config_.maxBodyBytes;
      if (!tooBig) request.body.append(data, length);
      return !tooBig;
    });
    if (arrived) return answer(request, res);
    res.status = tooBig || res.status == 413 ? 413 : 400;
    res.set_content(res.status == 413 ? "body too large" : "incomplete body", "text/plain");
    if (config_.trace)
      config_.trace(traceRequest(req.method, req.target) + " -> " + std::to_string(res.status) +
                    " (body not whole; not run)");
  });
  port_ = http_->listenLoopback(config_.port);
  if (port_ <= 0) {
    const std::string why = std::strerror(errno);
    http_.reset();
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(config_.port) + ": " +
                             why);
  }
  http_->startServing();
  pruner_ = std::thread([this] { pruneEachInterval(); });
}

void Server::stop() {
  switches_.shutdown();
  if (http_) http_->stopServing();
  {
    std::lock_guard lock(pruneMutex_);
    stopping_ = true;
  }
  pruneWake_.notify_all();
  if (pruner_.joinable()) pruner_.join();
}

void Server::prune() {
  lastPrune_ = clock_.now();
  try {
    endpoints_->prune(lastPrune_);
  } catch (const std::exception&) {
    // Tried again at the next interval.
  }
}

void Server::pruneEachInterval() {
  std::unique_lock lock(pruneMutex_);
  for (;;) {
    pruneWake_.wait_for(lock,
                        std::chrono::seconds(std::max<std::int64_t>(1, config_.pruneIntervalSec)),
                        [this] { return stopping_; });
    if (stopping_) return;
    if (clock_.now() < lastPrune_ + config_.pruneIntervalSec) continue;
    lock.unlock();
    prune();
    lock.lock();
  }
}

bool Server::running() const { return http_ && http_->serving(); }

std::string Server::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

Storage& Server::storage() {
  if (!storage_) throw std::logic_error("toffil-server: not started");
  return *storage_;
}

HttpResponse Server::handle(const HttpRequest& request) {
  if (!endpoints_) throw std::logic_error("toffil-server: not started");
  HttpResponse response = endpoints_->respond(request);
  if (config_.trace) {
    std::string line = traceRequest(request.method, request.rawQuery.empty()
                                                        ? request.path
                                                        : request.path + "?" + request.rawQuery);
    line += " -> " + std::to_string(response.status);
    if (response.disconnect) line += " (dropped)";
    config_.trace(line);
  }
  if (config_.keepRequestLog) {
    LoggedRequest entry{request.method, request.path,    request.rawQuery, request.headers,
                        request.body,   response.status, response.body,    response.disconnect};
    record(std::move(entry));
  }
  return response;
}

void Server::record(LoggedRequest entry) {
  std::lock_guard lock(logMutex_);
  log_.push_back(std::move(entry));
}

std::vector<LoggedRequest> Server::requests() const {
  std::lock_guard lock(logMutex_);
  return log_;
}

std::vector<LoggedRequest> Server::requests(const std::string& path) const {
  std::lock_guard lock(logMutex_);
  std::vector<LoggedRequest> out;
  for (const auto& e : log_)
    if (e.path == path) out.push_back(e);
  return out;
}

void Server::clearRequests() {
  std::lock_guard lock(logMutex_);
  log_.clear();
}

}  // namespace server
