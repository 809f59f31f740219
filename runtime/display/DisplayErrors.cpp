/*
 * Lets the display code throw by kind without naming an exception class: the class is picked when
 * this is compiled, by whether the value layer's header can be found.
 */
#include "runtime/display/DisplayErrors.h"

#if __has_include("runtime/value/Errors.h")
#include "runtime/value/Errors.h"
#define TOFFIL_HAVE_RT_ERRORS 1
#else
#include <stdexcept>
#endif

namespace rt::display_detail {

#ifdef TOFFIL_HAVE_RT_ERRORS
void throwArgumentError(const std::string& message) { throw rt::ArgumentError(message); }
void throwRangeError(const std::string& message) { throw rt::RangeError(message); }
void throwTypeError(const std::string& message) { throw rt::TypeError(message); }
void throwError(const std::string& message) { throw rt::Error(message); }
#else
// Until the value layer's error types are in the tree.
void throwArgumentError(const std::string& message) { throw std::invalid_argument(message); }
void throwRangeError(const std::string& message) { throw std::out_of_range(message); }
// In this branch argument and type errors share one class, so a catch can tell them apart only by
// message.
void throwTypeError(const std::string& message) { throw std::invalid_argument(message); }
void throwError(const std::string& message) { throw std::runtime_error(message); }
#endif

}  // namespace rt::display_detail
