#pragma once
// The kitchen facilities by id (1..18), with two level tables per facility: the income
// multiplier at each level 0..100 and the coins that raise it from each level to the next.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/master/DataFileReport.h"
#include "game/master/FacilityData.h"
#include "game/master/MASTER_INTERFACE.h"

namespace game {

class FacilityDataMaster : public MASTER_INTERFACE {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // Files every row but the header under its id; rows outside 1..18 are reported and skipped.
  explicit FacilityDataMaster(const Rows& rows, DataFileReport* report = nullptr);

  std::int32_t getLimit() const override { return _limit; }
  // The facility's record, or null for an id without a row.
  std::shared_ptr<const FacilityData> getData(std::int32_t id) const;
  // Income multiplier at a level; 0 at level 0 and for a facility or level outside the tables.
  double getFacilityRealEffect(std::int32_t _id, std::int32_t _level);
  // Coins from _level to _level + 1; 0 at level 0 and for a facility or level outside the tables.
  double getFacilityRealCost(std::int32_t _id, std::int32_t _level);
  // Builds the level tables once; later calls do nothing.
  void createFacilityDic();

 private:
  static double lookUp(const std::vector<std::vector<double>>& dic, std::int32_t id,
                       std::int32_t level);

  std::int32_t _limit;
  std::vector<std::shared_ptr<const FacilityData>> _data;
  bool _dicBuilt = false;
  // [facility id][level]; empty for a facility without a row.
  std::vector<std::vector<double>> _effectDic;
  std::vector<std::vector<double>> _costDic;
};

}  // namespace game
