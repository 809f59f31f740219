/*
 * Converts an event between its full name, its short form and its stored text. toString and
 * createFrom form a pair: the mark one writes decides which kind the other builds, so both must
 * change together.
 */
#include "game/system/MyAnalyticsEvent.h"

namespace game {

namespace {

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string withoutFirst(const std::string& text, char c) {
  std::string out = text;
  const std::size_t at = out.find(c);
  if (at != std::string::npos) out.erase(at, 1);
  return out;
}

}  // namespace

MyAnalyticsEvent::MyAnalyticsEvent(std::string eventName, bool isUnique, bool isStageEvent)
    : eventName(eventName), shortName(eventName), isUnique(isUnique), isStageEvent(isStageEvent) {
  // For events of any other kind shortName simply equals eventName.
  if (isStageEvent) shortName = toShortName(this->eventName);
}

std::string MyAnalyticsEvent::toShortName(const std::string& eventName) {
  std::string s = replaceFirst(eventName, "Stage-First-", "F");
  s = replaceFirst(s, "Stage-Total-", "T");
  s = replaceFirst(s, "-Begin", "B");
  return replaceFirst(s, "-Clear", "C");
}

std::string MyAnalyticsEvent::toLongName(const std::string& shortName) {
  if (shortName.find("Stage-") != std::string::npos) return shortName;
  // Only the first match is replaced, and no inserted text contains a capital that a later step
  // looks for. "T012C" has no F, becomes "Stage-Total-012C", has no B, and ends as
  // "Stage-Total-012-Clear".
  std::string s = replaceFirst(shortName, "F", "Stage-First-");
  s = replaceFirst(s, "T", "Stage-Total-");
  s = replaceFirst(s, "B", "-Begin");
  return replaceFirst(s, "C", "-Clear");
}

MyAnalyticsEvent MyAnalyticsEvent::createFrom(const std::string& text) {
  // '*' is tested before '#', matching toString, where unique wins over stage.
  if (text.find('*') != std::string::npos) return MyAnalyticsEvent(withoutFirst(text, '*'), true);
  if (text.find('#') != std::string::npos) {
    const std::string shortForm = withoutFirst(text, '#');
    MyAnalyticsEvent e(toLongName(shortForm), false, true);
    // The stored form is kept exactly, overriding the one the constructor derived, so it is what
    // the sent list is compared with.
    e.shortName = shortForm;
    return e;
  }
  return MyAnalyticsEvent(text);
}

std::string MyAnalyticsEvent::toString() const {
  if (isUnique) return "*" + eventName;
  if (isStageEvent) return "#" + shortName;
  return eventName;
}

std::string MyAnalyticsEvent::toLogString() const {
  if (isUnique) return eventName + "(Unique)";
  if (isStageEvent) return eventName + "(Stage)";
  return eventName;
}

}  // namespace game
