/*
 * Files facility rows by id and answers income and cost queries from tables worked out per level.
 * The constructor fills the records and reports gaps; the level tables wait until the first query
 * or a direct createFacilityDic call, then stay as built. Both queries share one bounds-checked
 * lookup, so unknown ids and levels give 0.
 */
#include "game/master/FacilityDataMaster.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"
#include "game/master/DataRowCheck.h"

namespace game {

FacilityDataMaster::FacilityDataMaster(const Rows& rows, DataFileReport* report)
    : _limit(static_cast<std::int32_t>(rows.size())),
      _data(std::size_t(ConstantTag::FACILITY_MAX + 1)) {
  DataRowCheck check(report, "facilityData.txt");
  std::vector<bool> filled(_data.size(), false);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto id = DataCell::intAt(rows[i], ConstantTag::ITEM_DATA_ID);
    // A repeated id passes the check, so the later row replaces the earlier one.
    if (!check.accept(rows[i], std::int32_t(i), id, 1, ConstantTag::FACILITY_MAX, 8)) continue;
    _data[std::size_t(id)] = std::make_shared<const FacilityData>(rows[i]);
    filled[std::size_t(id)] = true;
  }
  check.reportMissing(filled, 1, ConstantTag::FACILITY_MAX);
}

std::shared_ptr<const FacilityData> FacilityDataMaster::getData(std::int32_t id) const {
  if (id < 0 || std::size_t(id) >= _data.size()) return nullptr;
  return _data[std::size_t(id)];
}

void FacilityDataMaster::createFacilityDic() {
  if (_dicBuilt) return;
  _dicBuilt = true;
  _effectDic.assign(_data.size(), {});
  _costDic.assign(_data.size(), {});
  for (std::size_t id = 1; id < _data.size(); ++id) {
    const auto& data = _data[id];
    if (!data) continue;
    auto& effects = _effectDic[id];
    auto& costs = _costDic[id];
    // Slot 0 stays 0.0 so that the level itself is the index; a facility without a record keeps an
    // empty list instead.
    effects.assign(std::size_t(ConstantTag::FACILITY_LEVEL_MAX + 1), 0.0);
    costs.assign(std::size_t(ConstantTag::FACILITY_LEVEL_MAX + 1), 0.0);
    double effect = data->effectBase();
    double cost = data->costBase();
    effects[1] = effect;
    costs[1] = cost;
    // Every tenth level is a rank-up: its factor replaces the per-level rates.
    for (std::int32_t level = 2; level <= ConstantTag::FACILITY_LEVEL_MAX; ++level) {
      // Costs are stored under the level being left: with costBase 100 and costRate 1.5, costs[1]
      // is 100, costs[2] is 150 and costs[3] is 225. costs[10] is costs[9] times the bonus alone,
      // and level 11 grows from that product by costRate again.
      if (level % 10 == 0) {
        effect *= ConstantTag::FACILITY_RANK_UP_BONUS;
        cost *= ConstantTag::FACILITY_RANK_UP_BONUS;
      } else {
        effect *= data->effectRate();
        cost *= data->costRate();
      }
      effects[std::size_t(level)] = effect;
      costs[std::size_t(level)] = cost;
    }
  }
}

double FacilityDataMaster::lookUp(const std::vector<std::vector<double>>& dic, std::int32_t id,
                                  std::int32_t level) {
  if (id < 0 || std::size_t(id) >= dic.size()) return 0;
  const auto& levels = dic[std::size_t(id)];
  if (level < 0 || std::size_t(level) >= levels.size()) return 0;
  return levels[std::size_t(level)];
}

double FacilityDataMaster::getFacilityRealEffect(std::int32_t _id, std::int32_t _level) {
  createFacilityDic();
  return lookUp(_effectDic, _id, _level);
}

double FacilityDataMaster::getFacilityRealCost(std::int32_t _id, std::int32_t _level) {
  createFacilityDic();
  return lookUp(_costDic, _id, _level);
}

}  // namespace game
