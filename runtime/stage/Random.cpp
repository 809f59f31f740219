#include "runtime/stage/Random.h"

#include <random>

namespace rt {
namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}
}  // namespace

double random() {
  // 53 random bits give every double in [0, 1) the same spacing.
  return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

void seedRandom(std::uint64_t seed) { engine().seed(seed); }

}  // namespace rt
