#pragma once
// One row of "challengeData.txt": a daily challenge or an achievement (the master files it by
// its kind, column 1, which the record does not keep).
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ChallengeData {
 public:
  explicit ChallengeData(const std::vector<std::string>& row);

  // Number within its kind.
  std::int32_t id() const { return _id; }
  const std::string& name() const { return _name; }
  // Target count.
  std::int32_t mokuhyoValue() const { return _mokuhyoValue; }
  // Prize amount.
  std::int32_t prizeValue() const { return _prizeValue; }
  // What is counted: "complete", "cooking", "miniGame", "getChance", "kuji", "combo", "camera",
  // "pointTap", "social", "story".
  const std::string& categoryCode() const { return _categoryCode; }
  // "jewel", "coin", "point", "goldTicket", "rainbowTicket" or "capsuleTicket".
  const std::string& prizeCode() const { return _prizeCode; }

 private:
  std::int32_t _id;
  std::string _name;
  std::int32_t _mokuhyoValue;
  std::int32_t _prizeValue;
  std::string _categoryCode;
  std::string _prizeCode;
};

}  // namespace game
