#pragma once
// The heap figures the runtime reports about itself, as a support report shows them: the bytes
// the allocator holds from the system and the part of those not in use.
#include <cstdint>

namespace rt {

struct MemoryStats {
  // Bytes the program's heap holds from the system.
  static std::uint64_t totalMemory();
  // Bytes of that heap not in use.
  static std::uint64_t freeMemory();
};

}  // namespace rt
