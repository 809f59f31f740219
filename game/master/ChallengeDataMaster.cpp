/*
 * Sorts the challenge rows into two tables, daily and achievement, each indexed directly by id.
 * Rows are checked before filing, and ids left without a row are reported at the end.
 */
#include "game/master/ChallengeDataMaster.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"
#include "game/master/DataRowCheck.h"

namespace game {

// The extra slot lets an id serve as its index, leaving slot 0 unused. The limit counts all rows,
// header included.
ChallengeDataMaster::ChallengeDataMaster(const Rows& rows, DataFileReport* report)
    : _limit(static_cast<std::int32_t>(rows.size())),
      _dailies(std::size_t(ConstantTag::CHALLENGE_DAILY_MAX + 1)),
      _achievements(std::size_t(ConstantTag::CHALLENGE_ACHIEVEMENT_MAX + 1)) {
  DataRowCheck check(report, "challengeData.txt");
  std::vector<bool> dailyFilled(_dailies.size(), false);
  std::vector<bool> achievementFilled(_achievements.size(), false);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto id = DataCell::intAt(rows[i], ConstantTag::CHALLENGE_DATA_ID);
    const bool daily = DataCell::intAt(rows[i], ConstantTag::CHALLENGE_DATA_TYPE) ==
                       ConstantTag::CHALLENGE_TYPE_DAILY;
    auto& table = daily ? _dailies : _achievements;
    auto& filled = daily ? dailyFilled : achievementFilled;
    const auto kind =
        daily ? ConstantTag::CHALLENGE_TYPE_DAILY : ConstantTag::CHALLENGE_TYPE_ACHIEVEMENT;
    // The upper bound follows the chosen table, so id 10 fits an achievement but not a daily. The
    // check must precede the indexing below, which is unchecked.
    if (!check.accept(rows[i], std::int32_t(i), id, 1, std::int32_t(table.size()) - 1, 9, kind)) {
      continue;
    }
    table[std::size_t(id)] = std::make_shared<const ChallengeData>(rows[i]);
    filled[std::size_t(id)] = true;
  }
  check.reportMissing(dailyFilled, 1, ConstantTag::CHALLENGE_DAILY_MAX);
  check.reportMissing(achievementFilled, 1, ConstantTag::CHALLENGE_ACHIEVEMENT_MAX);
}

std::shared_ptr<const ChallengeData> ChallengeDataMaster::getData(std::int32_t _type,
                                                                  std::int32_t _id) const {
  const auto& table = _type == ConstantTag::CHALLENGE_TYPE_DAILY ? _dailies : _achievements;
  // Id 0 passes this test but finds its empty slot, so it also gives null.
  if (_id < 0 || std::size_t(_id) >= table.size()) return nullptr;
  return table[std::size_t(_id)];
}

}  // namespace game
