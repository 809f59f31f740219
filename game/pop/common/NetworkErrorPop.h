#pragma once
// The network error dialog (library symbol "NetworkErrorPop"): an error code line and a
// plain-text message; bit 1 the close button.
#include <memory>
#include <string>
#include "runtime/display/TextField.h"

#include "game/pop/BasePop.h"

namespace game {

class NetworkErrorPop : public BasePop {
 public:
  NetworkErrorPop();

  static std::shared_ptr<NetworkErrorPop> create();

  void play_loop() {}
  // The code line: "エラーコード: " and errorType when it is not 0, else errorCode. The message:
  // the given text, or the template when it is empty. Both are plain text.
  void _start(std::int32_t errorType = 0, const std::string& message = "",
              const std::string& errorCode = "-");

  std::shared_ptr<rt::TextField> erroeCodeText;
  std::shared_ptr<rt::TextField> dialogText;
};

}  // namespace game
