/*
 * Runs callbacks once their count of passes has gone by. Entries sit in one list; each pass counts
 * down those with no predecessor, runs the ones that reach 0 and then releases their successors.
 * Callbacks may add, remove, dispose or start a nested pass, so finished entries are first only
 * marked and are erased when the outermost pass ends.
 */
#include "game/corvalt/utility/Delay.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace corvalt {

Delay::Delay(bool standalone, bool debugLog) : BaseClass("Delay", debugLog) {
  if (standalone) frame_.start([this] { playLoop(); });
}

void Delay::dispose() {
  logDebug("dispose()");
  // A pass under way sees this flag after its callback returns and stops before touching the
  // emptied list.
  disposed_ = true;
  frame_.reset();
  processes_.clear();
}

std::uint32_t Delay::newProcess(std::uint32_t waitFrame, std::function<void()> callback) {
  if (disposed_)
    throw std::logic_error("newProcess() @ おそらく DelayProvider はすでに dispose されている。");
  if (waitFrame == 0) {
    if (callback) callback();
    return 0;
  }
  auto p = std::make_shared<DelayProcess>(waitFrame, std::move(callback));
  append(p);
  logDebug('[' + std::to_string(p->id) + "] 生成 @ newProcess()");
  return p->id;
}

std::vector<std::uint32_t> Delay::pushProcess(const std::shared_ptr<DelayProcess>& process) {
  if (disposed_)
    throw std::logic_error("pushProcess() @ おそらく DelayProvider はすでに dispose されている。");
  std::vector<std::uint32_t> ids;
  // Last step first also sets the timing: a released successor lies at an earlier index and counts
  // from the next pass, so waits of 2 and 3 run on passes 2 and 5.
  for (auto p = process; p; p = p->prev) {
    append(p);
    logDebug('[' + std::to_string(p->id) + "] 生成 pushProcess()");
    ids.push_back(p->id);
  }
  return ids;
}

void Delay::append(const std::shared_ptr<DelayProcess>& p) {
  p->gone = false;
  processes_.push_back(p);
}

void Delay::freeSuccessor(DelayProcess& p) {
  auto successor = p.next.lock();
  if (!successor) return;
  successor->prev.reset();
  p.next.reset();
  logDebug('[' + std::to_string(p.id) + "] 次の処理 => " + std::to_string(successor->id));
}

void Delay::removeProcesses(const std::vector<std::uint32_t>& ids) {
  if (disposed_) return;
  for (const std::uint32_t id : ids) {
    const auto it = std::find_if(processes_.begin(), processes_.end(),
                                 [&](const auto& p) { return !p->gone && p->id == id; });
    if (it == processes_.end()) continue;
    auto p = *it;
    p->gone = true;
    logDebug('[' + std::to_string(id) + "] 削除 @ removeProcesses()");
    // Removing b from the chain a, b, c lets c count without waiting for a.
    freeSuccessor(*p);
  }
  sweep();
}

void Delay::playLoop() {
  if (disposed_ || processes_.empty()) return;
  ++passDepth_;
  // By index, so entries appended by a callback are visited in this pass; entries taken out
  // meanwhile are only marked, so no entry is skipped or stepped twice.
  for (std::size_t i = 0; i < processes_.size(); ++i) {
    // A copied pointer, since a callback may grow or clear the list.
    const auto p = processes_[i];
    if (p->gone || p->prev) continue;
    if (--p->wait > 0) {
      logDebug('[' + std::to_string(p->id) + "] 待機中: @" + std::to_string(p->wait));
      continue;
    }
    // Marked before the call, so a nested pass or a removal inside the callback cannot pick this
    // entry again.
    p->gone = true;
    logDebug('[' + std::to_string(p->id) + "] 処理実行");
    if (auto fn = std::move(p->func)) fn();
    if (disposed_) break;
    freeSuccessor(*p);
  }
  --passDepth_;
  sweep();
}

void Delay::sweep() {
  if (passDepth_ > 0) return;
  std::erase_if(processes_, [](const auto& p) { return p->gone; });
}

}  // namespace corvalt
