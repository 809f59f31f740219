#pragma once
// What every master table answers: the number of parsed rows it was built from, header row
// included.
#include <cstdint>

namespace game {

class MASTER_INTERFACE {
 public:
  virtual ~MASTER_INTERFACE() = default;
  virtual std::int32_t getLimit() const = 0;
};

}  // namespace game
