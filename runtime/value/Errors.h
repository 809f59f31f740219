#pragma once
// The runtime's error types, after the language's own: code catches rt::Error for any of them.
#include <stdexcept>
#include <string>

namespace rt {

struct Error : std::runtime_error {
  explicit Error(const std::string& message, int errorID = 0)
      : std::runtime_error(message), errorID_(errorID) {}
  // The language's error number (0 when the error has none).
  int errorID() const { return errorID_; }

 private:
  int errorID_;
};

// A value of the wrong kind was used (the language's TypeError).
struct TypeError : Error {
  using Error::Error;
};
// An argument was refused (the language's ArgumentError).
struct ArgumentError : Error {
  using Error::Error;
};
// An index or size out of range (the language's RangeError).
struct RangeError : Error {
  using Error::Error;
};
// Unreadable text, such as malformed JSON (the language's SyntaxError).
struct SyntaxError : Error {
  using Error::Error;
};

}  // namespace rt
