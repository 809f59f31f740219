/*
 * Keeps logged events in memory once initialize has succeeded, which needs isSupported; before
 * that logEvent drops them, and reset returns to that state.
 */
#include "runtime/ext/Analytics.h"

namespace rt {

Analytics& Analytics::service() {
  static Analytics s;
  return s;
}

bool Analytics::initialize() {
  if (!isSupported) return false;
  initialized_ = true;
  return true;
}

void Analytics::logEvent(const std::string& name, Object params) {
  if (!initialized_) return;
  events_.push_back(Logged{name, std::move(params)});
}

void Analytics::reset() {
  isSupported = false;
  initialized_ = false;
  events_.clear();
}

}  // namespace rt
