#pragma once
// The customer types by id (1..38).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/master/CharacterData.h"
#include "game/master/DataFileReport.h"
#include "game/master/MASTER_INTERFACE.h"

namespace game {

class CharacterDataMaster : public MASTER_INTERFACE {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // Files every row but the header under its id; ids outside 1..38 are reported and skipped.
  explicit CharacterDataMaster(const Rows& rows, DataFileReport* report = nullptr);

  std::int32_t getLimit() const override { return _limit; }
  // The customer's record, or null for an id without a row.
  std::shared_ptr<const CharacterData> getData(std::int32_t _id) const;

  // 39 slots by customer id (MOB_MAX + 1); slot 0 and unfilled slots hold null.
  std::vector<std::shared_ptr<const CharacterData>> characterData;

 private:
  std::int32_t _limit;
};

}  // namespace game
