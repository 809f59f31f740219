#include "runtime/app/MemoryStats.h"

#include <malloc.h>

namespace rt {

std::uint64_t MemoryStats::totalMemory() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::uint64_t>(info.arena) + static_cast<std::uint64_t>(info.hblkhd);
}

std::uint64_t MemoryStats::freeMemory() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::uint64_t>(info.fordblks);
}

}  // namespace rt
