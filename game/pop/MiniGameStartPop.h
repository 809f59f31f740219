#pragma once
// The door to the delivery run (library symbol "MiniGameStartPop"): one of the four levels at a
// time, paged with the arrows (wrapping), the lock plate naming the advertising area that opens
// a locked level, and the start button, or while the hourly play chance recharges a countdown
// in its place. Bits: 1 close, 2 start, 4 help, 8 right arrow, 16 left arrow, 32 the skip
// button, which exists only in debug builds. The owner acts on them.
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class MiniGameStartPop : public BasePop {
 public:
  static constexpr int OPEN_END_FRAME = 8;
  static constexpr int CLOSE_END_FRAME = 13;

  MiniGameStartPop();

  static std::shared_ptr<MiniGameStartPop> create();

  void _start();
  // The countdown's refresh once every `Main.fps` frames.
  void play_loop();
  void nextLevel();
  void prevLevel();
  void updateLevelDisp();
  // The countdown plate while the play chance recharges, else the start button.
  void updateUI();
  // The advertising area that opens a level (0 for level 1).
  static std::int32_t releaseArea(std::int32_t level);

  std::int32_t dispLevel() const { return _dispLevel; }

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> startButton;
  std::shared_ptr<rt::DisplayObjectContainer> dummyButton;
  std::shared_ptr<rt::DisplayObjectContainer> helpButton;
  std::shared_ptr<rt::DisplayObjectContainer> rightButton;
  std::shared_ptr<rt::DisplayObjectContainer> leftButton;
  std::shared_ptr<rt::DisplayObjectContainer> testSkipButton;
  std::shared_ptr<rt::DisplayObjectContainer> levelDisp;
  std::shared_ptr<rt::TextField> remainingTimerText;
  std::shared_ptr<rt::TextField> releaseConditionText;

 private:
  void updateRemainingText();

  std::int32_t _dispLevel = 1;
  std::int32_t frameCnt = 0;
};

}  // namespace game
