#pragma once
// One row of "facilityData.txt": a kitchen facility, one per cooking stage.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class FacilityData {
 public:
  explicit FacilityData(const std::vector<std::string>& row);

  std::int32_t id() const { return _id; }
  const std::string& name() const { return _name; }
  // Income multiplier at level 1.
  double effectBase() const { return _effectBase; }
  // Multiplier factor per level.
  double effectRate() const { return _effectRate; }
  // Coins to go from level 1 to 2.
  double costBase() const { return _costBase; }
  // Cost factor per level.
  double costRate() const { return _costRate; }
  // Vertical offset of the dish picture over the facility in the kitchen.
  std::int32_t mealAnimY() const { return _mealAnimY; }
  // Coins to buy the facility.
  double unlockPrice() const { return _unlockPrice; }

 private:
  std::int32_t _id;
  std::string _name;
  double _effectBase;
  double _effectRate;
  double _costBase;
  double _costRate;
  std::int32_t _mealAnimY;
  double _unlockPrice;
};

}  // namespace game
