#pragma once
// The network error dialog whose only way out is the title (library symbol
// "NetworkErrorGotoTitlePop"): bit 1 the to-the-title button.
#include <memory>
#include <string>
#include "runtime/display/TextField.h"

#include "game/pop/BasePop.h"

namespace game {

class NetworkErrorGotoTitlePop : public BasePop {
 public:
  NetworkErrorGotoTitlePop();

  static std::shared_ptr<NetworkErrorGotoTitlePop> create();

  void play_loop() {}
  // "エラーコード: ----" for 0, else "エラーコード:" directly followed by errorType.
  void _start(std::int32_t errorType = 0);

  std::shared_ptr<rt::TextField> erroeCodeText;
};

}  // namespace game
