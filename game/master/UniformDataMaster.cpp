/*
 * Files uniform rows into a map ordered by id, then checks the point range and the paid range for
 * missing ids separately.
 */
#include "game/master/UniformDataMaster.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"
#include "game/master/DataRowCheck.h"

namespace game {

namespace {
constexpr std::int32_t BILLING_ID_BASE = 100;
}  // namespace

UniformDataMaster::UniformDataMaster(const Rows& rows, DataFileReport* report)
    : _limit(static_cast<std::int32_t>(rows.size())) {
  DataRowCheck check(report, "uniformData.txt");
  const std::int32_t last = BILLING_ID_BASE + ConstantTag::UNIFORM_BILLING_MAX;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto id = DataCell::intAt(rows[i], 0);
    // Ids 19 to 100 lie inside the 1 to 105 range accept checks, so they must be turned away
    // first; an id of 0 or above 105 is left to accept.
    if (id > ConstantTag::UNIFORM_POINT_MAX && id <= BILLING_ID_BASE) {
      check.report(std::int32_t(i), "id " + std::to_string(id) +
                                        " はポイント制服でも課金制服でもないので読み飛ばしました");
      continue;
    }
    if (!check.accept(rows[i], std::int32_t(i), id, 1, last, 20)) continue;
    uniformDic[id] = std::make_shared<const UniformData>(rows[i]);
  }
  std::vector<bool> filled(std::size_t(last + 1), false);
  // accept let in ids from 1 to last alone, so each key fits the last + 1 slots.
  for (const auto& [id, data] : uniformDic) filled[std::size_t(id)] = true;
  check.reportMissing(filled, 1, ConstantTag::UNIFORM_POINT_MAX);
  check.reportMissing(filled, BILLING_ID_BASE + 1, last);
}

std::shared_ptr<const UniformData> UniformDataMaster::getData(std::int32_t _id) const {
  const auto it = uniformDic.find(_id);
  return it == uniformDic.end() ? nullptr : it->second;
}

}  // namespace game
