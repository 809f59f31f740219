// Any text either is refused as form encoding (rt::ArgumentError, variables unchanged)
// or decodes to pairs whose encoding decodes back to the same pairs and encodes the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/net/URLVariables.h"
#include "runtime/value/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  rt::URLVariables v;
  v.set("kept", "1");
  const rt::URLVariables before = v;
  try {
    v.decode(text);
  } catch (const rt::ArgumentError&) {
    if (!(v == before)) std::abort();
    return 0;
  }
  const std::string once = v.toString();
  rt::URLVariables back;
  try {
    back.decode(once);
  } catch (const rt::ArgumentError&) {
    std::abort();  // our own encoding must always read back
  }
  if (!(back == v)) std::abort();
  if (back.toString() != once) std::abort();
  return 0;
}
