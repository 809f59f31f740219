#pragma once
// The sound settings (library symbol "SettingPop"): the main music track and the music and
// effect switches of the player state, and two pages outside the game. Bits: 1 close, 2 next
// track, 4 previous track, 8 music switch, 16 effects switch, 32 the house app wall, 64 the
// messaging app's official account. Every change is applied and drawn at once; the owner marks
// the state for saving when the settings close.
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class SettingPop : public BasePop {
 public:
  SettingPop();
  static std::shared_ptr<SettingPop> create();
  void _start();
  void play_loop() {}
  // The next or previous of the three tracks, wrapping around; then soundUpdate.
  void nextBGM();
  void prevBGM();
  // Applies the two switches and the track to the sound, then redraws the dialog.
  void soundUpdate();

  std::shared_ptr<rt::MovieClip> soundOnOffButtonBGM;
  std::shared_ptr<rt::MovieClip> soundOnOffButtonSE;
  std::shared_ptr<rt::MovieClip> cdImage;
  std::shared_ptr<rt::TextField> bgmNameText;

 private:
  void redraw();
};

}  // namespace game
