// Serialised values from disk: any input either decodes or is refused with rt::IOError, and
// whatever decodes encodes back to bytes that decode to the same encoding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "runtime/fs/IOError.h"
#include "runtime/fs/ObjectEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::Value v;
  std::size_t pos = 0;
  try {
    v = rt::fs::decodeValue(data, size, pos);
  } catch (const rt::IOError&) {
    if (pos != 0) std::abort();  // a refusal leaves the position alone
    return 0;
  }
  if (pos == 0 || pos > size) std::abort();
  const rt::Bytes once = rt::fs::encodeValue(v);
  // The canonical form of what was read is exactly the bytes consumed.
  if (once.size() != pos || !std::equal(once.begin(), once.end(), data)) std::abort();
  const rt::Bytes twice = rt::fs::encodeValue(rt::fs::decodeValue(once));
  if (twice != once) std::abort();
  return 0;
}
