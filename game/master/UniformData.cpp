/*
 * Reads a uniform row by fixed column numbers and answers which skin id a character type wears.
 */
#include "game/master/UniformData.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"

namespace game {

UniformData::UniformData(const std::vector<std::string>& row)
    : _id(DataCell::intAt(row, 0)),
      _name(DataCell::text(row, 1)),
      _type(DataCell::intAt(row, 2)),
      _bonusRate(DataCell::realAt(row, 3)),
      _pointCost(DataCell::intAt(row, 4)),
      _dispUnlockStageNo(DataCell::intAt(row, DISP_UNLOCK_STAGE_COLUMN)),
      _comment(DataCell::text(row, COMMENT_COLUMN)) {
  // Each type takes one head and one body column: t = 2, character type 3, reads columns 8 and 14.
  // TOFFILOO_TYPE_MAX must not exceed 6, the size of both arrays and the gap between the two
  // column blocks.
  for (std::int32_t t = 0; t < ConstantTag::TOFFILOO_TYPE_MAX; ++t) {
    _headIds[std::size_t(t)] = DataCell::intAt(row, HEAD_COLUMN + t);
    _bodyIds[std::size_t(t)] = DataCell::intAt(row, BODY_COLUMN + t);
  }
}

std::int32_t UniformData::getKisekaeID(std::int32_t commonCharTypeTemp,
                                       std::int32_t partsTypeTemp) const {
  if (commonCharTypeTemp < 1 || commonCharTypeTemp > ConstantTag::TOFFILOO_TYPE_MAX) return -1;
  // Callers count types from 1, the arrays from 0.
  const auto slot = std::size_t(commonCharTypeTemp - 1);
  if (partsTypeTemp == ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD) return _headIds[slot];
  if (partsTypeTemp == ConstantTag::KISEKAE_SKIN_CATEGORY_BODY) return _bodyIds[slot];
  return -1;
}

}  // namespace game
