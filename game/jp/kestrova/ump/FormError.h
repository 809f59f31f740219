#pragma once
// The error an event of the consent facade carries: the native side's integer, that integer as
// one of the code tables' texts, and the native side's message. Errors the facade makes itself
// have the integer -1 and the code text "".
#include <cstdint>
#include <string>

namespace game::ump {

class FormError {
 public:
  FormError(std::int32_t originalErrorCode, std::string errorCode, std::string message)
      : original_(originalErrorCode), code_(std::move(errorCode)), message_(std::move(message)) {}

  std::int32_t getOriginalErrorCode() const { return original_; }
  const std::string& getErrorCode() const { return code_; }
  const std::string& getMessage() const { return message_; }

 private:
  std::int32_t original_;
  std::string code_;
  std::string message_;
};

}  // namespace game::ump
