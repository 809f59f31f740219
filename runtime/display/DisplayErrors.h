#pragma once
// The errors the display tree throws, as the runtime's error types.
#include <string>

namespace rt::display_detail {

[[noreturn]] void throwArgumentError(const std::string& message);
[[noreturn]] void throwRangeError(const std::string& message);
[[noreturn]] void throwTypeError(const std::string& message);
[[noreturn]] void throwError(const std::string& message);

}  // namespace rt::display_detail
