#pragma once
// The cryptographic random source (the kernel's getrandom) for ids and passwords.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rt {

// Fills the buffer; throws rt::Error if the system has no random source.
void secureRandom(void* out, std::size_t size);
std::uint32_t secureRandomUint();
// Uniform on [0, bound) without modulo bias; bound 0 gives 0.
std::uint32_t secureRandomBelow(std::uint32_t bound);
// A random (version 4) UUID in lower case: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string uuid4();

}  // namespace rt
