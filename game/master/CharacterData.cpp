/*
 * Turns one split text row into a customer record, taking each cell from its ConstantTag column.
 */
#include "game/master/CharacterData.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"

namespace game {

// The two hidden flags are true for a cell whose number is above 0; missing cells are read as
// empty text.
CharacterData::CharacterData(const std::vector<std::string>& row)
    : _id(DataCell::intAt(row, ConstantTag::MOB_DATA_ID)),
      _name(DataCell::text(row, ConstantTag::MOB_DATA_NAME)),
      _ageType(DataCell::intAt(row, ConstantTag::MOB_DATA_AGE_TYPE)),
      _orderNum(DataCell::intAt(row, ConstantTag::MOB_DATA_ORDER_NUM)),
      _isHiddenEye(DataCell::flagAt(row, ConstantTag::MOB_DATA_IS_HIDDEN_EYE)),
      _isHiddenMouth(DataCell::flagAt(row, ConstantTag::MOB_DATA_IS_HIDDEN_MOUTH)),
      _areaNo(DataCell::intAt(row, ConstantTag::MOB_DATA_AREA_NO)) {}

}  // namespace game
