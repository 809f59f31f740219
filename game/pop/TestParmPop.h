#pragma once
// The main screen's test panel of debug builds: buttons that put the player state into known
// situations at once (currencies at their caps, tickets, furniture series, challenge counts),
// and a status line. Not a dialog: no open or close animation and no button bits; the main
// screen only makes it, shows it and deletes it, and its close button only hides it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class Main;
class MainScene;
class StatusManager;

class TestParmPop : public rt::MovieClip {
 public:
  // The furniture series each press of the furniture button selects, by rotation number.
  static const std::array<const char*, 17> TEST_NAME;
  // Series the rotation runs through (1 to 16; 0 is the starter furniture).
  static constexpr std::int32_t FURNITURE_SERIES_MAX = 16;
  static constexpr std::int32_t FURNITURE_PER_SERIES = 8;
  // What the jewel button adds of each kind and asks the server for.
  static const std::string TEST_DIA_CODE;

  TestParmPop();
  static std::shared_ptr<TestParmPop> create();
  // Every button the panel holds, by its name.
  static const std::array<const char*, 14> BUTTONS;

  void _start(MainScene* owner);
  void play_loop() {}
  void _delete();

  std::shared_ptr<rt::TextField> kisekaeStatusText;
  std::int32_t rotation = 0;

 private:
  StatusManager* sm() const;
  void press(const std::string& button);

  Main* main;
  MainScene* owner = nullptr;
};

}  // namespace game
