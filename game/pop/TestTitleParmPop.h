#pragma once
// The title's test panel of debug builds: buttons that rebuild the player state as one of the
// known presets (a fresh start, before a tutorial, everything done, the ending due, stages
// unlocked) and a line telling how many stages are open. Not a dialog: the title only makes
// it, shows it and deletes it, and its close button only hides it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class Main;
class StatusManager;
class TitleScene;

class TestTitleParmPop : public rt::MovieClip {
 public:
  static const std::array<const char*, 12> BUTTONS;

  TestTitleParmPop();
  static std::shared_ptr<TestTitleParmPop> create();

  void _start(TitleScene* owner);
  void play_loop() {}
  void _delete();

  std::shared_ptr<rt::TextField> stageStatusText;
  std::int32_t stageUnlockId = 0;

 private:
  StatusManager* sm() const;
  void press(const std::string& button);
  void showStageStatus();

  Main* main;
  TitleScene* owner = nullptr;
};

}  // namespace game
