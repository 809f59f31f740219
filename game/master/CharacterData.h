#pragma once
// One row of "mobData.txt": a customer type. The cafe floor reads the age and the order size;
// the other fields are only kept.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class CharacterData {
 public:
  explicit CharacterData(const std::vector<std::string>& row);

  std::int32_t id() const { return _id; }
  const std::string& name() const { return _name; }
  // 1 adult, 2 child (3 old is understood by the cafe floor too).
  std::int32_t ageType() const { return _ageType; }
  // Dishes ordered, 1..3.
  std::int32_t orderNum() const { return _orderNum; }
  bool isHiddenEye() const { return _isHiddenEye; }
  bool isHiddenMouth() const { return _isHiddenMouth; }
  // Advertising area 0..18 the customer belongs to.
  std::int32_t areaNo() const { return _areaNo; }

 private:
  std::int32_t _id;
  std::string _name;
  std::int32_t _ageType;
  std::int32_t _orderNum;
  bool _isHiddenEye;
  bool _isHiddenMouth;
  std::int32_t _areaNo;
};

}  // namespace game
