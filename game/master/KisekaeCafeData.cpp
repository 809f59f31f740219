/*
 * Reads the furniture fields from one row by named column; a missing cell gives 0 or empty text,
 * so a row without a series cell counts as series 0, like the starter pieces.
 */
#include "game/master/KisekaeCafeData.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"

namespace game {

KisekaeCafeData::KisekaeCafeData(const std::vector<std::string>& row)
    : _id(DataCell::intAt(row, ConstantTag::KISEKAE_CAFE_DATA_ID)),
      _name(DataCell::text(row, ConstantTag::KISEKAE_CAFE_DATA_NAME)),
      _categoryNo(DataCell::intAt(row, ConstantTag::KISEKAE_CAFE_DATA_CATEGORY_NO)),
      _rank(DataCell::intAt(row, ConstantTag::KISEKAE_CAFE_DATA_GACHA_RANK)),
      _seriesCode(DataCell::intAt(row, ConstantTag::KISEKAE_CAFE_DATA_GACHA_CODE)),
      _talkNo(DataCell::intAt(row, ConstantTag::KISEKAE_CAFE_DATA_COMMENT_NO)) {}

}  // namespace game
