#pragma once
// The application shell on the headless driver without the start-up: a Main holding an
// in-memory store, the tap registry, the disposer and a scene controller with scenes that
// record what is done to them, over the shipped asset library.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/BaseScene.h"
#include "game/Main.h"
#include "game/manager/StatusManager.h"
#include "game/system/SceneController.h"
#include "tests/support/GameEnv.h"

namespace toffil_test {

// The shipped asset library in rt::Library::instance(), with the shell's classes bound.
void loadShippedLibrary();

// A scene that records each contract call as "<name>.<call>" and then runs the base.
class RecordingScene : public game::BaseScene {
 public:
  RecordingScene(std::string name, std::vector<std::string>* calls);
  void _start() override;
  void _remove() override;
  void _delete() override;
  void _chudan() override;
  void _active() override;
  void onBackKey() override;

  std::string sceneName;
  std::vector<std::string>* calls;
};

class ShellEnv {
 public:
  explicit ShellEnv(double fps = 60);
  ~ShellEnv();
  ShellEnv(const ShellEnv&) = delete;
  ShellEnv& operator=(const ShellEnv&) = delete;

  // Builds the data tables from the shipped files and the player state over the store.
  void buildState();
  // Registers a recording scene class of that name.
  void registerScene(const std::string& name);
  // Runs frames one at a time until pred holds; the frames it took, or -1 past the limit.
  int framesUntil(const std::function<bool()>& pred, int limit = 3000);
  // Runs a frame after moving the clock by ms (a slow display: one frame per call).
  void slowFrame(double ms);
  bool traced(const std::string& text) const;

  rt::HeadlessDriver driver;
  std::shared_ptr<MemoryStore> store;
  std::shared_ptr<game::Main> main;
  std::shared_ptr<game::SceneController> sc;
  std::vector<std::string> calls;

 private:
  static rt::HeadlessDriver::Options options(double fps);
};

// Opens a save folder with the game's own store and state, lets `change` edit the state, and
// writes it back (between runs of the real binary on that folder).
void editSave(const std::string& saveDir, const std::function<void(game::StatusManager&)>& change);
// Every tutorial and entry story seen, so the main screen opens with nothing in the way.
void pastTutorials(game::StatusManager& sm);

}  // namespace toffil_test
