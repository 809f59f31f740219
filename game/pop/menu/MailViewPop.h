#pragma once
// One news item (library symbol "MailViewPop"): date, title, the text in a scrolling window
// and, when the item carries jewels, the present panel. An unreceived present shows only the
// receive button (bit 2), so the item cannot be closed before its present was taken; a
// received one, and an item without a present, show the close button (bit 1).
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"
#include "game/pop/menu/ScrollText.h"

namespace game {

class MailViewPop : public BasePop {
 public:
  // The text window's height with and without the present panel below it.
  static constexpr double WINDOW_WITH_PRESENT = 438;
  static constexpr double WINDOW_PLAIN = 572;

  MailViewPop();
  static std::shared_ptr<MailViewPop> create();
  void _start(std::int32_t newsId, const std::string& date, const std::string& title,
              const std::string& message, std::int32_t dia = 0);
  // The present was granted: receive button off, received mark and close button on.
  void receivedDia();
  void play_loop() { text.play_loop(); }
  void _delete() override;

  std::int32_t newsId = 0;
  // The jewels of the present; 0 for none.
  std::int32_t present = 0;
  std::int32_t buttonNo = 0;
  std::shared_ptr<rt::DisplayObjectContainer> receiveButton;
  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> presentDisp;
  std::shared_ptr<rt::DisplayObject> receivedDisp;
  ScrollText text;
};

}  // namespace game
