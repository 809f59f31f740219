#pragma once
// The notice that no save could be loaded (library symbol "HikitugiLoadFailedPop"): bit 1
// the close button. It says what the server said when the server gave a reason, else its own
// hint to check the ID and password.
#include <cstddef>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace rt {
class TextField;
}

namespace game {

class HikitugiLoadFailedPop : public BasePop {
 public:
  // The longest server message the notice shows (UTF-16 units): four lines of its text.
  static constexpr std::size_t MESSAGE_MAX = 60;
  // The smallest size a message is set at to keep it on one line.
  static constexpr double MESSAGE_SIZE_MIN = 20;

  HikitugiLoadFailedPop();

  static std::shared_ptr<HikitugiLoadFailedPop> create();

  void _start(const std::string& serverMessage = "");
  void play_loop() {}

 private:
  static void fitOnOneLine(rt::TextField& text);
};

}  // namespace game
