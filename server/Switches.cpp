/*
 * Builds faults that each change one aspect of an answer, and keeps them per path under one mutex
 * together with the content and the held-answer state. Blocked handlers wait on a condition
 * variable that gives up the mutex, so other calls go on meanwhile.
 */
#include "server/Switches.h"

namespace server {

Fault Fault::maintenance() { return httpStatus(503, std::string()); }

Fault Fault::httpStatus(int status, std::optional<std::string> body) {
  Fault f;
  f.status = status;
  f.body = std::move(body);
  return f;
}

Fault Fault::jsonCode(rt::Value code) {
  Fault f;
  f.code = std::move(code);
  return f;
}

Fault Fault::makerResult(std::string result) {
  Fault f;
  f.result = std::move(result);
  return f;
}

Fault Fault::replaceBody(std::string body) {
  Fault f;
  f.body = std::move(body);
  return f;
}

Fault Fault::withoutMember(std::string dottedPath) {
  Fault f;
  f.without.push_back(std::move(dottedPath));
  return f;
}

Fault Fault::held() {
  Fault f;
  f.hold = true;
  return f;
}

Fault Fault::dropped() {
  Fault f;
  f.disconnect = true;
  return f;
}

// Replaces the path's earlier fault along with its remaining count; zero times removes it.
void Switches::set(const std::string& path, Fault fault, int times) {
  std::lock_guard lock(mutex_);
  if (times == 0) {
    faults_.erase(path);
    return;
  }
  faults_[path] = Entry{std::move(fault), times};
}

void Switches::clear(const std::string& path) {
  std::lock_guard lock(mutex_);
  faults_.erase(path);
}

void Switches::clearAll() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::optional<Fault> Switches::take(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto it = faults_.find(path);
  if (it == faults_.end()) return std::nullopt;
  // Copied before the erase below ends the entry. With times 2, the first take leaves 1, the
  // second erases, the third finds nothing; a negative count is never decremented.
  Fault f = it->second.fault;
  if (it->second.remaining > 0 && --it->second.remaining == 0) faults_.erase(it);
  return f;
}

void Switches::waitWhileHeld() {
  std::unique_lock lock(mutex_);
  // A release frees only handlers already waiting: a later one reads the new number and blocks
  // until the next release. After shutdown the wait returns at once.
  const long generation = releaseGeneration_;
  ++held_;
  released_.wait(lock, [&] { return shutdown_ || releaseGeneration_ != generation; });
  --held_;
}

void Switches::releaseHeld() {
  {
    std::lock_guard lock(mutex_);
    ++releaseGeneration_;
  }
  released_.notify_all();
}

void Switches::shutdown() {
  {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
  }
  released_.notify_all();
}

// A release is not remembered for later waiters, so a caller can check here that a handler is
// waiting before releasing.
int Switches::heldCount() const {
  std::lock_guard lock(mutex_);
  return held_;
}

Content Switches::content() const {
  std::lock_guard lock(mutex_);
  return content_;
}

void Switches::setContent(Content content) {
  std::lock_guard lock(mutex_);
  content_ = std::move(content);
}

}  // namespace server
