// The heap figures: the free part never exceeds what the heap holds, and a live allocation is
// counted in the total.
#include "runtime/app/MemoryStats.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MemoryStatsTest, FreePartLiesWithinTheTotal) {
  std::vector<char> held(4 << 20, 'x');
  const auto total = rt::MemoryStats::totalMemory();
  EXPECT_GE(total, held.size());
  EXPECT_LE(rt::MemoryStats::freeMemory(), total);
}
