#pragma once
// One capsule series as the game server lists it.
#include <cstdint>
#include <string>

namespace game {

struct GachaInfo {
  std::int32_t id = 0;  // series id
  std::string name;
  // 1: the series' term is not shown.
  std::int32_t type = 0;
  std::string startTime;
  std::string endTime;
  // 2: the series also gets a banner in the main screen's carousel.
  std::int32_t priority = 0;
  std::int32_t oneCount = 0;
  // The series' ten-draw count on the server, which prices the next ten-draw.
  std::int32_t multiCount = 0;
};

}  // namespace game
