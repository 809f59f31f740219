#pragma once
// One news item as the game server lists it.
#include <cstdint>
#include <string>

namespace game {

struct MessageInfo {
  std::int32_t news_id = 0;  // marks the item read; sent as "news_id" when its jewels are taken
  std::string news_type;
  std::string news_title;
  std::string news_message;
  // Jewels attached to the item (none when 0 or less).
  std::int32_t add_dia = 0;
  // The date text shown with the item (the field's name is spelled so).
  std::string opne_at;
};

}  // namespace game
