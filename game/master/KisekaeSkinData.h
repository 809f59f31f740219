#pragma once
// One row of "kisekaeSkinData.txt": a head or body skin of the dress-up.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class KisekaeSkinData {
 public:
  explicit KisekaeSkinData(const std::vector<std::string>& row);

  // 1001..1067 head skins, 2001..2059 body skins.
  std::int32_t id() const { return _id; }
  const std::string& name() const { return _name; }
  // "head" or "body".
  const std::string& categoryType() const { return _categoryType; }
  // 1 N, 2 R, 3 SR; 0 no rank; larger values mark special skins that join no prize pool.
  std::int32_t rank() const { return _rank; }
  // Capsule series id, 0 for none.
  std::int32_t seriesCode() const { return _seriesCode; }

 private:
  std::int32_t _id;
  std::string _name;
  std::string _categoryType;
  std::int32_t _rank;
  std::int32_t _seriesCode;
};

}  // namespace game
