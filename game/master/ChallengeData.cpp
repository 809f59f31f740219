/*
 * Turns one split text row into a challenge record, taking each cell from its ConstantTag column.
 */
#include "game/master/ChallengeData.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"

namespace game {

// A row that is too short does not fail here, because DataCell substitutes empty text for a
// missing cell.
ChallengeData::ChallengeData(const std::vector<std::string>& row)
    : _id(DataCell::intAt(row, ConstantTag::CHALLENGE_DATA_ID)),
      _name(DataCell::text(row, ConstantTag::CHALLENGE_DATA_CONTENT_NAME)),
      _mokuhyoValue(DataCell::intAt(row, ConstantTag::CHALLENGE_DATA_MOKUHYO_VALUE)),
      _prizeValue(DataCell::intAt(row, ConstantTag::CHALLENGE_DATA_PRIZE_VALUE)),
      _categoryCode(DataCell::text(row, ConstantTag::CHALLENGE_DATA_CATEGORY_CODE)),
      _prizeCode(DataCell::text(row, ConstantTag::CHALLENGE_DATA_PRIZE_CODE)) {}

}  // namespace game
