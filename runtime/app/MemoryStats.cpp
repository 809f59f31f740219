#include "runtime/app/MemoryStats.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace rt {

namespace {

// The process's data segment (heap and anonymous mappings) from the kernel: the figure when the
// C library's allocator is not the one in use (a sanitizer replaces it and reports nothing).
std::uint64_t dataSegmentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
  if (!(statm >> size >> resident >> shared >> text >> lib >> data)) return 0;
  return data * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

std::uint64_t MemoryStats::totalMemory() {
  const struct mallinfo2 info = mallinfo2();
  const std::uint64_t heap =
      static_cast<std::uint64_t>(info.arena) + static_cast<std::uint64_t>(info.hblkhd);
  return heap > 0 ? heap : dataSegmentBytes();
}

std::uint64_t MemoryStats::freeMemory() {
  const struct mallinfo2 info = mallinfo2();
  if (info.arena + info.hblkhd == 0) return 0;  // no figures from a replaced allocator
  return static_cast<std::uint64_t>(info.fordblks);
}

}  // namespace rt
