#pragma once
// The result of one execution of a statement.
#include <cstdint>
#include <vector>

#include "runtime/value/Value.h"

namespace rt::sql {

struct Result {
  // Each row as column name → value, in column order.
  std::vector<Object> data;
  // Rows inserted, updated or deleted by this execution (0 for queries and schema statements).
  std::int64_t rowsAffected = 0;
  // The row id of the row this execution inserted; 0 when it inserted none.
  std::int64_t lastInsertRowID = 0;
};

}  // namespace rt::sql
