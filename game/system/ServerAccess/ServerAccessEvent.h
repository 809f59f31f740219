#pragma once
// The server client's notices; "server_time_updated" carries the new server time as text.
#include <string>

#include "runtime/events/Event.h"

namespace game {

class ServerAccessEvent : public rt::Event {
 public:
  static constexpr const char* ServerTimeUpdated = "server_time_updated";

  explicit ServerAccessEvent(std::string type, std::string data = {})
      : rt::Event(std::move(type), false, false), data(std::move(data)) {}

  std::string data;
};

}  // namespace game
