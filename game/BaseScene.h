#pragma once
// The base of every scene: the game second of the player state (one `timeUpdate` every `fps`
// frames of the running scene), the clean-up when the scene is left and when it is discarded,
// a save when the application is suspended and a refresh of the timers when it resumes.
//
// A scene class is a name and a factory registered with the scene controller (SceneClass).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/system/IFScene.h"
#include "runtime/display/MovieClip.h"
#include "runtime/stage/RunLoop.h"

namespace game {

class Main;
class StatusManager;
class BaseScene;

struct SceneClass {
  std::string name;
  std::function<std::shared_ptr<BaseScene>()> create;
};

class BaseScene : public rt::MovieClip, public IFScene {
 public:
  BaseScene();
  ~BaseScene() override;

  // Registers play_loop as the scene's per-frame callback, held weakly.
  void _start() override;
  // Counts the frame; every `fps` frames (read each frame) the game second of the state.
  void play_loop() override;
  // Clears the state's eight change callbacks, then the silent steps of leaveQuietly().
  void _remove() override;
  // Empties the display tree through the disposer and drops the application reference.
  void _delete() override;
  // Saves the player state at once.
  void _chudan() override;
  // Recomputes the state's timers; a failure there is reported as debug data, never thrown.
  void _active() override;
  // The hardware Back key, routed by the application object while this scene runs.
  virtual void onBackKey() {}

  // Not owned: the application outlives its scenes. Cleared by _delete.
  Main* main;
  std::shared_ptr<StatusManager> sm;
  // Frames since the last game second.
  std::int32_t frameCnt = 0;

 protected:
  // The steps of _remove after the state callbacks: no frame callback, no taps, no ads, every
  // clip of the scene stopped.
  void leaveQuietly();
  void stopPlayLoop();

 private:
  rt::RunLoop::Id loopId = 0;
};

}  // namespace game
