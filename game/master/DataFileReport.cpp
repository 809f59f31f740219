/*
 * Keeps problems in the order they are added and passes each stored entry to the listener, if one
 * is set, after it has been recorded.
 */
#include "game/master/DataFileReport.h"

#include <algorithm>

namespace game {

void DataFileReport::add(const std::string& fileName, std::int32_t row, const std::string& message,
                         bool fatal) {
  problems_.push_back(DataFileProblem{fileName, row, message, fatal});
  if (onProblem) onProblem(problems_.back());
}

bool DataFileReport::hasFatal() const {
  return std::any_of(problems_.begin(), problems_.end(),
                     [](const DataFileProblem& p) { return p.fatal; });
}

}  // namespace game
