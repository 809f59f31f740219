#pragma once
// File-system failures. The errorID says which failure it was:
//   2004 malformed serialised data       2030 end of data reached while reading
//   2038 any other I/O failure           3001 access denied (or the read-only application folder)
//   3002 the target already exists       3003 the file or folder does not exist
//   3004 not enough space on the device  3007 a folder where a file was expected, or the reverse
#include <string>

#include "runtime/value/Errors.h"

namespace rt {

struct IOError : Error {
  static constexpr int MALFORMED_DATA = 2004;
  static constexpr int END_OF_FILE = 2030;
  static constexpr int IO_FAILURE = 2038;
  static constexpr int ACCESS_DENIED = 3001;
  static constexpr int ALREADY_EXISTS = 3002;
  static constexpr int NOT_FOUND = 3003;
  static constexpr int NO_SPACE = 3004;
  static constexpr int WRONG_KIND = 3007;

  IOError(const std::string& message, int errorID) : Error(message, errorID) {}
};

// Reading past the end of a byte array or stream.
struct EOFError : IOError {
  explicit EOFError(const std::string& message) : IOError(message, END_OF_FILE) {}
};

namespace fs {
// The IOError for a failed system call: errno chooses the id; the text names the step and path.
IOError errnoError(int err, const std::string& what, const std::string& path);
}  // namespace fs

}  // namespace rt
