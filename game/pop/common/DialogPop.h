#pragma once
// A test dialog with banner-tap texts (library symbol "DialogPop"): bit 1 close. Nothing in
// the game opens it; it stays for trying the banners out.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class DialogPop : public BasePop {
 public:
  DialogPop();

  static std::shared_ptr<DialogPop> create();

  // Opens; 101 to 103 name the banner tapped, other numbers leave both texts empty.
  void _start(std::int32_t dialogNo);
  void play_loop() {}

  std::shared_ptr<rt::TextField> titleText;
  std::shared_ptr<rt::TextField> dialogText;
};

}  // namespace game
