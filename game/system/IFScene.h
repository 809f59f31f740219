#pragma once
// The scene contract every scene implements. The scene controller drives scenes through it;
// the tap registry and the drag scrollers only need to recognise a scene.
namespace game {

class IFScene {
 public:
  virtual ~IFScene() = default;
  // The scene becomes the running scene.
  virtual void _start() = 0;
  // One frame of the running scene.
  virtual void play_loop() = 0;
  // The scene is being left: stop everything it runs.
  virtual void _remove() = 0;
  // The scene is discarded: release its display tree.
  virtual void _delete() = 0;
  // The application is being suspended, and has resumed.
  virtual void _chudan() = 0;
  virtual void _active() = 0;
};

}  // namespace game
