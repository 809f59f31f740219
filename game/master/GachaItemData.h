#pragma once
// One capsule prize: a furniture id ("cafe"), a head index ("head", skin id - 1000) or a body
// index ("body", skin id - 2000), with its rank.
#include <cstdint>
#include <string>

namespace game {

class GachaItemData {
 public:
  GachaItemData(std::int32_t idTemp, std::string categoryTemp, std::int32_t rankTemp)
      : _id(idTemp), _category(std::move(categoryTemp)), _rank(rankTemp) {}

  std::int32_t id() const { return _id; }
  const std::string& category() const { return _category; }
  // 1 N, 2 R, 3 SR.
  std::int32_t rank() const { return _rank; }

 private:
  std::int32_t _id;
  std::string _category;
  std::int32_t _rank;
};

}  // namespace game
