#pragma once
// The main screen's cafe floor scroller: fixed bounds from the game state (0 down to the floor's
// lowest position for the stages reached), clamped hard instead of springing back, no hiding of
// rows and no bar.
#include <memory>

#include "game/system/MyScroll.h"

namespace game {

class MainScene;

class GroupMCScroll : public MyScroll {
 public:
  GroupMCScroll(const std::shared_ptr<rt::Sprite>& floor, MainScene* mainScene);

  void checkMySize() override;
  void play_loop() override;
  // Forgets the motion (suspension, resumption, hidden interface, closed cafe dress-up).
  void teishi() { movementReset(); }

  // Kept, never called.
  MainScene* mainScene;

 protected:
  void _visibleCheck() override {}
  void _move(rt::MouseEvent& e) override;

 private:
  void clamp();
};

}  // namespace game
