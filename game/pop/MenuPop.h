#pragma once
// The main menu (library symbol "MenuPop"): one bit per door. 1 close, 2 settings, 4 episodes,
// 8 balances, 16 device transfer, 32 support, 64 news, 128 legal texts, 256 official page,
// 512 how to play, 1024 store review. The main screen answers them; the menu stays open under
// the dialogs it leads to.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class MenuPop : public BasePop {
 public:
  MenuPop();
  static std::shared_ptr<MenuPop> create();
  void _start();
  void play_loop() {}
};

}  // namespace game
