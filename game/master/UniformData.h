#pragma once
// One row of "uniformData.txt": a staff uniform, bought with happy coins (ids 1..18) or paid
// (ids 101..105), with the head and body skin it puts on each character type.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class UniformData {
 public:
  explicit UniformData(const std::vector<std::string>& row);

  std::int32_t id() const { return _id; }
  const std::string& name() const { return _name; }
  // UNIFORM_TYPE_POINT or UNIFORM_TYPE_BILLING.
  std::int32_t type() const { return _type; }
  // Income bonus while bought.
  double bonusRate() const { return _bonusRate; }
  // Happy-coin price.
  std::int32_t pointCost() const { return _pointCost; }
  // Stage whose unlock shows the uniform in the list (0 for paid ones).
  std::int32_t dispUnlockStageNo() const { return _dispUnlockStageNo; }
  // Description, "@" for line breaks.
  const std::string& comment() const { return _comment; }

  // The full skin id the uniform gives character type 1..6: its head skin for
  // KISEKAE_SKIN_CATEGORY_HEAD, its body skin for KISEKAE_SKIN_CATEGORY_BODY, else -1 (also for a
  // character type outside 1..6).
  std::int32_t getKisekaeID(std::int32_t commonCharTypeTemp, std::int32_t partsTypeTemp) const;

 private:
  static constexpr std::int32_t HEAD_COLUMN = 6;
  static constexpr std::int32_t BODY_COLUMN = 12;
  static constexpr std::int32_t DISP_UNLOCK_STAGE_COLUMN = 18;
  static constexpr std::int32_t COMMENT_COLUMN = 19;

  std::int32_t _id;
  std::string _name;
  std::int32_t _type;
  double _bonusRate;
  std::int32_t _pointCost;
  std::array<std::int32_t, 6> _headIds{};
  std::array<std::int32_t, 6> _bodyIds{};
  std::int32_t _dispUnlockStageNo;
  std::string _comment;
};

}  // namespace game
