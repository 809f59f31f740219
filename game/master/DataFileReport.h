#pragma once
// What the building of the data tables found wrong with a data file. A fatal problem (a file
// missing, empty or without a single record) means the game cannot start on the files; every
// other problem names a row that was skipped or a record that is missing, so an authoring fault
// shows at load instead of as a wrong value later.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

struct DataFileProblem {
  std::string fileName;
  // Row index in the file (0 is the header row); -1 for the file as a whole.
  std::int32_t row = -1;
  std::string message;
  bool fatal = false;
};

class DataFileReport {
 public:
  void add(const std::string& fileName, std::int32_t row, const std::string& message,
           bool fatal = false);
  const std::vector<DataFileProblem>& problems() const { return problems_; }
  bool hasFatal() const;
  // Called with each problem as it is added (the owner logs it).
  std::function<void(const DataFileProblem&)> onProblem;

 private:
  std::vector<DataFileProblem> problems_;
};

}  // namespace game
