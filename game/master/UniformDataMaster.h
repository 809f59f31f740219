#pragma once
// The staff uniforms by id: point uniforms 1..18 and paid uniforms 101..105.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/master/DataFileReport.h"
#include "game/master/MASTER_INTERFACE.h"
#include "game/master/UniformData.h"

namespace game {

class UniformDataMaster : public MASTER_INTERFACE {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // Files every row but the header under its id; ids that are neither a point uniform nor a
  // paid one are reported and skipped.
  explicit UniformDataMaster(const Rows& rows, DataFileReport* report = nullptr);

  std::int32_t getLimit() const override { return _limit; }
  // The uniform's record, or null for an id without a row.
  std::shared_ptr<const UniformData> getData(std::int32_t _id) const;

  // Every uniform by id, walked in ascending id order (the file's order) by the uniform list.
  std::map<std::int32_t, std::shared_ptr<const UniformData>> uniformDic;

 private:
  std::int32_t _limit;
};

}  // namespace game
