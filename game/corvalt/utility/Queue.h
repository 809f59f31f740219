/*
 * Keeps entries in a deque, adding at the back and taking from the front. Taking from an empty
 * queue gives nullopt instead of failing.
 */
#pragma once
// A first-in-first-out list. Entries compare with ==, so shared pointers compare by identity.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "game/corvalt/core/IFDisposable.h"

namespace corvalt {

template <class T = std::shared_ptr<void>>
class Queue : public IFDisposable {
 public:
  static constexpr const char* VERSION = "1.0.0";

  void dispose() override { entries_.clear(); }
  std::uint32_t count() const { return static_cast<std::uint32_t>(entries_.size()); }

  void enqueue(const T& obj, bool allowDuplicates = true) {
    // A refused duplicate leaves the earlier entry at its place. The search is linear, so it costs
    // more as the queue grows.
    if (!allowDuplicates && std::find(entries_.begin(), entries_.end(), obj) != entries_.end())
      return;
    entries_.push_back(obj);
  }

  std::optional<T> dequeue() {
    if (entries_.empty()) return std::nullopt;
    // Moved out first, since pop_front destroys the front entry.
    T head = std::move(entries_.front());
    entries_.pop_front();
    return head;
  }

  void remove(const T& obj, bool all = false) {
    if (all) {
      // std::remove only shifts the kept entries forward, in order; erase then drops the leftover
      // tail.
      entries_.erase(std::remove(entries_.begin(), entries_.end(), obj), entries_.end());
      return;
    }
    const auto it = std::find(entries_.begin(), entries_.end(), obj);
    // The check is needed because erasing end() is undefined.
    if (it != entries_.end()) entries_.erase(it);
  }

  void removeAll() { entries_.clear(); }

 private:
  std::deque<T> entries_;
};

}  // namespace corvalt
