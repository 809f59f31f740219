/*
 * Converts one row into a complete record at construction: missing numeric cells become 0 and
 * missing text becomes empty, but a real cell that is no number becomes not-a-number, which then
 * carries into the level tables FacilityDataMaster multiplies up.
 */
#include "game/master/FacilityData.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"

namespace game {

FacilityData::FacilityData(const std::vector<std::string>& row)
    : _id(DataCell::intAt(row, ConstantTag::ITEM_DATA_ID)),
      _name(DataCell::text(row, ConstantTag::FACILITY_DATA_NAME)),
      _effectBase(DataCell::realAt(row, ConstantTag::FACILITY_DATA_EFFECT_BASE)),
      _effectRate(DataCell::realAt(row, ConstantTag::FACILITY_DATA_EFFECT_RATE)),
      _costBase(DataCell::realAt(row, ConstantTag::FACILITY_DATA_COST_BASE)),
      _costRate(DataCell::realAt(row, ConstantTag::FACILITY_DATA_COST_RATE)),
      _mealAnimY(DataCell::intAt(row, ConstantTag::FACILITY_DATA_MEAL_ANIM_Y_NO)),
      _unlockPrice(DataCell::realAt(row, ConstantTag::FACILITY_UNLOCK_PRICE)) {}

}  // namespace game
