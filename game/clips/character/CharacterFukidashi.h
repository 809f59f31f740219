#pragma once
// The speech bubble over the main character: each play from "open" shows one line of a talk
// row and ends on frame 40, where it hides and tells its owner. The owner sets the end callback
// after each _start (which drops the previous one) and stops it at once with initFukidashi.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class CharacterFukidashi : public rt::MovieClip {
 public:
  static constexpr std::int32_t END_FRAME = 40;

  CharacterFukidashi();

  void _start(std::int32_t characterType = 1, std::int32_t patternNo = 0,
              std::int32_t patternIndex = 0);
  void setCallBack(std::function<void()> callBackTemp) { callBack = std::move(callBackTemp); }
  void resetCallBack() { callBack = nullptr; }
  void frameEnd();
  void initFukidashi();
  void _delete();
  bool hasCallBack() const { return static_cast<bool>(callBack); }

  std::shared_ptr<rt::MovieClip> mc;

 private:
  Main* main;
  std::function<void()> callBack;
};

}  // namespace game
