#pragma once
// The game's Math.random(): uniform on [0, 1), seedable so headless runs repeat.
#include <cstdint>

namespace rt {

double random();
void seedRandom(std::uint64_t seed);

}  // namespace rt
