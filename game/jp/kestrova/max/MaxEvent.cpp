/*
 * Turns the code and level text of a status into an event with named text fields. fromStatus()
 * passes the level to parseLevel(), which normalises the commas, splits the text at them and files
 * each piece under the key it contains. The fields are stored as text, and revenue() converts its
 * own at each call.
 */
#include "game/jp/kestrova/max/MaxEvent.h"

#include <array>
#include <utility>
#include <vector>

#include "runtime/value/Language.h"

namespace game {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Every comma with the blanks on both of its sides becomes a single comma.
std::string tightenCommas(const std::string& level) {
  std::string out;
  out.reserve(level.size());
  for (std::size_t i = 0; i < level.size(); ++i) {
    if (level[i] != ',') {
      out += level[i];
      continue;
    }
    while (!out.empty() && isBlank(out.back())) out.pop_back();
    out += ',';
    while (i + 1 < level.size() && isBlank(level[i + 1])) ++i;
  }
  return out;
}

}  // namespace

MaxEvent::MaxEvent(std::string type, Fields fields)
    : rt::Event(std::move(type), false, false), fields_(std::move(fields)) {}

double MaxEvent::revenue() const { return rt::toNumber(fields_.revenue); }

MaxEvent::Fields MaxEvent::parseLevel(const std::string& level) {
  std::string text = tightenCommas(level);
  // One comma is dropped at each end, so ",a,b," gives just "a" and "b".
  if (!text.empty() && text.front() == ',') text.erase(0, 1);
  if (!text.empty() && text.back() == ',') text.pop_back();

  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) break;
    // A run of commas separates like a single one: "a,,b" gives "a" and "b". If only commas are
    // left, one empty piece ends the list.
    start = text.find_first_not_of(',', comma);
    if (start == std::string::npos) {
      pieces.emplace_back();
      break;
    }
  }

  Fields f;
  // The table points into f, so it must not outlive this call.
  const std::array<std::pair<const char*, std::string*>, 9> keys{{
      {"AdUnitID:", &f.adUnitID},
      {"AdNetworkName:", &f.adNetworkName},
      {"Placement:", &f.placement},
      {"CreativeId:", &f.creativeId},
      {"DspName:", &f.dspName},
      {"AdFormat:", &f.adFormat},
      {"Revenue:", &f.revenue},
      {"ErrorCode:", &f.errorCode},
      {"ErrorMessage:", &f.errorMessage},
  }};
  // Removing the key leaves the value: "AdUnitID:abc" stores "abc". When two pieces hold the same
  // key, the later one wins.
  for (const auto& piece : pieces) {
    for (const auto& [key, field] : keys) {
      const std::size_t at = piece.find(key);
      if (at == std::string::npos) continue;
      *field = piece.substr(0, at) + piece.substr(at + std::char_traits<char>::length(key));
    }
  }
  return f;
}

std::shared_ptr<MaxEvent> MaxEvent::fromStatus(const std::string& code, const std::string& level) {
  return std::make_shared<MaxEvent>(code, parseLevel(level));
}

}  // namespace game
