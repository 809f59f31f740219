#pragma once
// The hint bubble of the main screen's header: it names the player's next early goal (cook, get
// the first uniform, play the first delivery, open the first advertising area). Its timeline
// rests hidden on frame 1, opens through frames 2 to 8, rests open on 8 and closes to a hidden
// rest on 12; the opening plays again only for a goal other than the one last shown. Its tail
// points from the bubble's lower edge at the control of the goal it names.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class Main;

class TutorialFukidashi : public rt::MovieClip {
 public:
  TutorialFukidashi();
  static std::shared_ptr<TutorialFukidashi> create();

  void open();
  void close() { gotoAndPlay("close"); }
  void _delete();

  std::shared_ptr<rt::MovieClip> mc;
  std::shared_ptr<rt::TextField> tutorialText;
  // The goal whose text was last opened (1..4); 0 before the first.
  std::int32_t goalNo = 0;
  // The control the goal's text names (the owner's footer button); none draws no tail.
  std::function<std::shared_ptr<rt::DisplayObject>(std::int32_t goal)> goalControl;
  // The tail as last drawn, in the space of mc: the middle of its base and its tip.
  rt::Point tailBase, tailTip;
  static constexpr double TAIL_LENGTH = 56;

 private:
  // Redraws the tail towards the goal's control as it stands now.
  void aimTail();
  Main* main;
};

}  // namespace game
