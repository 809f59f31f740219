#pragma once
// What the advertising-area and uniform confirmations share: a question with close and buy
// buttons over a picture, a bonus and a price, which turns into its own result view once the
// owner has made the purchase (the name revealed, two crackers, the result text and OK alone).
// Bits: 1 close, 2 buy, 4 OK (result view only). Nothing here checks a price.
#include <cstdint>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class MainScene;

class GetKakuninPop : public BasePop {
 public:
  static constexpr std::int32_t BIT_CLOSE = 1;
  static constexpr std::int32_t BIT_BUY = 2;
  static constexpr std::int32_t BIT_OK = 4;
  // How far below its origin the tutorial finger's tip is drawn at rest.
  static constexpr double FINGER_TIP_Y = 10;

  // The owner steps it every frame; nothing moves by itself.
  void play_loop() {}

 protected:
  // nameText: the body's name field, "???" until the result view.
  explicit GetKakuninPop(std::string nameText);

  // A rate as its percentage in plain decimal form: 0.2 gives "20".
  static std::string percent(double rate);
  // Parts below the dialog body.
  void setText(const std::string& path, const std::string& text, bool html = false);
  void showPart(const std::string& path, bool on);
  // The tutorial finger over the buy button: playing, or hidden.
  void showFinger(bool on);
  // The question view's name, then opens with "se_button".
  void openQuestion();
  // The result view: revealed name and result text; the owner calls it right after buying.
  void showResult(const std::string& name, const std::string& resultText);

  MainScene* mainScene = nullptr;

 private:
  std::string nameText_;
};

}  // namespace game
