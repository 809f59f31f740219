#pragma once
// The daily challenges (1..9) and the achievements (1..57), each kind numbered from 1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/master/ChallengeData.h"
#include "game/master/DataFileReport.h"
#include "game/master/MASTER_INTERFACE.h"

namespace game {

class ChallengeDataMaster : public MASTER_INTERFACE {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // Files every row but the header under its kind (column 1: 1 daily, anything else an
  // achievement) and its id; ids outside the kind's table are reported and skipped.
  explicit ChallengeDataMaster(const Rows& rows, DataFileReport* report = nullptr);

  std::int32_t getLimit() const override { return _limit; }
  // The daily of that number when _type is CHALLENGE_TYPE_DAILY, else the achievement; null for
  // a number without a row.
  std::shared_ptr<const ChallengeData> getData(std::int32_t _type, std::int32_t _id) const;

 private:
  std::int32_t _limit;
  std::vector<std::shared_ptr<const ChallengeData>> _dailies;
  std::vector<std::shared_ptr<const ChallengeData>> _achievements;
};

}  // namespace game
