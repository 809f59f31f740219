#pragma once
// One queued analytics event: its full name, the short form stage events are stored under, and
// whether it goes at most once per install. Stored as text: "*" + name for a unique event,
// "#" + short name for a stage event, the name for any other.
#include <string>

namespace game {

class MyAnalyticsEvent {
 public:
  explicit MyAnalyticsEvent(std::string eventName, bool isUnique = false,
                            bool isStageEvent = false);

  // "Stage-First-001-Begin" gives "F001B", "Stage-Total-012-Clear" "T012C".
  static std::string toShortName(const std::string& eventName);
  // The reverse; a text already holding "Stage-" is kept as it stands.
  static std::string toLongName(const std::string& shortName);
  static MyAnalyticsEvent createFrom(const std::string& text);

  std::string toString() const;
  std::string toLogString() const;

  std::string eventName;
  std::string shortName;
  bool isUnique;
  bool isStageEvent;
};

}  // namespace game
