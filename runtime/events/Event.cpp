/*
 * Keeps an object's listeners in a map from event type to a list in priority order, and runs them.
 * A type stays in the map only while it has a listener; hasEventListener and the calls to
 * listenersChanged rest on that. Entries are shared, so a dispatch can walk its own copy of a list
 * while handlers add or remove listeners.
 */
#include "runtime/events/Event.h"

#include <algorithm>

namespace rt {
namespace {
ListenerId g_nextListener = 1;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn, bool useCapture,
                                             int priority) {
  auto& list = listeners_[type];
  const bool first = list.empty();
  auto entry =
      std::make_shared<Entry>(Entry{g_nextListener++, std::move(fn), useCapture, priority});
  // Stops at the first strictly lower priority, so equals keep their order: a new 5 in a list of
  // 10, 5, 0 goes just before the 0.
  auto pos =
      std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
  list.insert(pos, entry);
  if (first) listenersChanged(type);
  return entry->id;
}

bool EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return false;
  auto& list = it->second;
  auto pos = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->id == id; });
  if (pos == list.end()) return false;
  (*pos)->removed = true;
  // A dispatch in progress still holds this entry in its snapshot; the flag set above is what
  // keeps it from running.
  list.erase(pos);
  if (list.empty()) {
    listeners_.erase(it);
    listenersChanged(type);
  }
  return true;
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  for (auto& e : it->second) e->removed = true;
  listeners_.erase(it);
  listenersChanged(type);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<std::string> types;
  for (auto& [type, list] : listeners_) {
    for (auto& e : list) e->removed = true;
    types.push_back(type);
  }
  listeners_.clear();
  // The names are copied because clear destroys the keys, and the hook runs after both loops over
  // the map, so an override may add listeners again.
  for (auto& t : types) listenersChanged(t);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return listeners_.count(type) > 0;
}

void EventDispatcher::invokeListeners(Event& event, bool capture) {
  auto it = listeners_.find(event.type());
  if (it == listeners_.end()) return;
  // Listeners added during the call wait for the next dispatch; removed ones do not run.
  const auto snapshot = it->second;
  event.setCurrentTarget(this);
  for (const auto& entry : snapshot) {
    if (entry->removed || entry->capture != capture) continue;
    entry->fn(event);
    if (event.immediatePropagationStopped()) break;
  }
}

bool EventDispatcher::dispatchEvent(const std::shared_ptr<Event>& event) {
  // Lets an event that was stopped earlier be sent again.
  event->resetPropagation();
  event->setTarget(this);
  event->setPhase(Event::AT_TARGET);
  invokeListeners(*event, false);
  return !event->isDefaultPrevented();
}

}  // namespace rt
