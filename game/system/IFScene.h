#pragma once
// The scene contract every scene implements. The scene controller drives scenes through it;
// the tap registry and the drag scrollers only need to recognise a scene.
namespace game {

class IFScene {
 public:
  virtual ~IFScene() = default;
};

}  // namespace game
