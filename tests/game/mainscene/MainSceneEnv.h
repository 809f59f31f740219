#pragma once
// The main screen on the headless driver over the shipped library and data files: the shell's
// environment, a player state set from a preset, and a scene controller with the title and a
// recording stage-select scene, so the screen's switches can be seen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/MainScene.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/BasePop.h"
#include "game/system/Ad/AdManager.h"
#include "tests/support/ShellEnv.h"

namespace mainscenetest {

// A dialog with no buttons of its own: tests raise its bits and watch what its slot does.
class TestPop : public game::BasePop {
 public:
  TestPop();
  static std::shared_ptr<TestPop> create();
  void _delete() override;
  // Whether it was visible when it was disposed of; -1 before.
  int visibleAtDelete = -1;
  int deletes = 0;
};

enum class Preset { FirstRun, AfterTutorial, AllOpen };

class MainSceneEnv {
 public:
  explicit MainSceneEnv(int fps = 20);
  ~MainSceneEnv();

  // The state of the preset; call before start().
  void preset(Preset p);
  // Builds the scene, adds it to the application and starts it (as the controller would).
  game::MainScene& start();
  // Builds and starts it on the application without the controller (no curtain).
  game::MainScene& startDirect();
  // Past the six opening frames.
  void pastOpening() { env.driver.advanceFrames(7); }
  void frames(int n = 1) { env.driver.advanceFrames(n); }
  // Taps a named part of the scene (a dotted path), then lets the tap registry's delay pass.
  void tap(const std::string& path);
  void tapOn(const std::shared_ptr<rt::DisplayObject>& target);
  // Places a test popup in a slot as the opener would; it is open.
  std::shared_ptr<TestPop> openTestPop(game::MainScene::Slot no, bool onTop = false);
  // With TOFFIL_SHOTS_DIR set, the screen as PNG under that name, for people to look at.
  void shot(const std::string& name);
  // Sends the started floor's customers away and keeps new ones from coming, for tests of the
  // kitchen and the bubbles on their own.
  void emptyFloor();
  game::StatusManager& sm() { return *env.main->pro->statusManager; }
  game::AdManager& ads() { return *env.main->adManager; }

  toffil_test::ShellEnv env;
  std::shared_ptr<game::MainScene> scene;
  std::vector<std::string> debugReports;
  // The server clock the state sees.
  std::optional<rt::Date> now = rt::Date(2026, 5, 10, 12, 0, 0);
  game::UserInfo userInfo;
};

}  // namespace mainscenetest
