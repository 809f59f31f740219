// Any text either fails to parse with rt::SyntaxError or parses to a value whose JSON text
// parses back to an equal value and the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/value/Errors.h"
#include "runtime/value/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  rt::Value v;
  try {
    v = rt::json::parse(text);
  } catch (const rt::SyntaxError&) {
    return 0;
  }
  const std::string once = rt::json::stringify(v);
  rt::Value back;
  try {
    back = rt::json::parse(once);
  } catch (const rt::SyntaxError&) {
    std::abort();  // our own output must always read back
  }
  if (!(back == v)) std::abort();
  if (rt::json::stringify(back) != once) std::abort();
  return 0;
}
