#pragma once
// One row of "kisekaeCafeData.txt": a piece of cafe furniture.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class KisekaeCafeData {
 public:
  explicit KisekaeCafeData(const std::vector<std::string>& row);

  // 1..136; ids 1..8 are the starter pieces of categories 1..8.
  std::int32_t id() const { return _id; }
  const std::string& name() const { return _name; }
  // KISEKAE_CAFE_CATEGORY_COUNTER_MAIN .. KISEKAE_CAFE_CATEGORY_FENCE.
  std::int32_t categoryNo() const { return _categoryNo; }
  // As the skin rank.
  std::int32_t rank() const { return _rank; }
  // Capsule series id, 0 for the starter pieces.
  std::int32_t seriesCode() const { return _seriesCode; }
  // Special talk line (101..108) a main counter of a series brings, 0 for none.
  std::int32_t talkNo() const { return _talkNo; }

 private:
  std::int32_t _id;
  std::string _name;
  std::int32_t _categoryNo;
  std::int32_t _rank;
  std::int32_t _seriesCode;
  std::int32_t _talkNo;
};

}  // namespace game
