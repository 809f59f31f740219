#pragma once
// The thank-you card of the game's ending (library symbol "EndingPop"): the ending picture, a
// thank-you text with the game's name, a close button (bit 1) and a share button (bit 2) that
// the owner answers by handing `shareMassage` and `shareBitmapData` to the share sheet; the card
// stays open after a share. The buttons appear only once the open animation has ended.
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace rt {
class BitmapData;
class TextField;
}  // namespace rt

namespace game {

class EndingPop : public BasePop {
 public:
  EndingPop();
  static std::shared_ptr<EndingPop> create();

  void _start();
  void openEnd() override;
  void play_loop() {}
  void _delete() override;

  // The four lines handed to the share sheet, the last without a line feed.
  static std::string endingMessage(const std::string& appName, const std::string& domain,
                                   const std::string& scheme);
  static std::string cardText(const std::string& appName);

  std::string shareMassage;
  std::shared_ptr<rt::BitmapData> shareBitmapData;
  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> shareButton;
  std::shared_ptr<rt::DisplayObjectContainer> picture;
  std::shared_ptr<rt::TextField> shareText;
};

}  // namespace game
