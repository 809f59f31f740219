/*
 * Reads a skin's fields from one row, keeping the full id such as 1005 rather than a table index;
 * missing numbers become 0 and missing text stays empty.
 */
#include "game/master/KisekaeSkinData.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"

namespace game {

KisekaeSkinData::KisekaeSkinData(const std::vector<std::string>& row)
    : _id(DataCell::intAt(row, ConstantTag::KISEKAE_SKIN_DATA_ID)),
      _name(DataCell::text(row, ConstantTag::KISEKAE_SKIN_DATA_NAME)),
      _categoryType(DataCell::text(row, ConstantTag::KISEKAE_SKIN_DATA_CATEGORY_NO)),
      _rank(DataCell::intAt(row, ConstantTag::KISEKAE_SKIN_DATA_GACHA_RANK)),
      _seriesCode(DataCell::intAt(row, ConstantTag::KISEKAE_SKIN_DATA_GACHA_CODE)) {}

}  // namespace game
