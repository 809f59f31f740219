/*
 * Files the customer rows in a table indexed by id, then reports the ids that no row filled.
 */
#include "game/master/CharacterDataMaster.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"
#include "game/master/DataRowCheck.h"

namespace game {

CharacterDataMaster::CharacterDataMaster(const Rows& rows, DataFileReport* report)
    : characterData(std::size_t(ConstantTag::MOB_MAX + 1)),
      _limit(static_cast<std::int32_t>(rows.size())) {
  DataRowCheck check(report, "mobData.txt");
  std::vector<bool> filled(characterData.size(), false);
  // Starts at 1 to pass over the header.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto id = DataCell::intAt(rows[i], ConstantTag::MOB_DATA_ID);
    // A refused row is skipped and loading goes on; the unchecked indexing below relies on this
    // range test.
    if (!check.accept(rows[i], std::int32_t(i), id, 1, ConstantTag::MOB_MAX, 7)) continue;
    characterData[std::size_t(id)] = std::make_shared<const CharacterData>(rows[i]);
    filled[std::size_t(id)] = true;
  }
  check.reportMissing(filled, 1, ConstantTag::MOB_MAX);
}

std::shared_ptr<const CharacterData> CharacterDataMaster::getData(std::int32_t _id) const {
  // Id 0 is within bounds but its slot is never filled, so it yields null.
  if (_id < 0 || std::size_t(_id) >= characterData.size()) return nullptr;
  return characterData[std::size_t(_id)];
}

}  // namespace game
