#pragma once
// The tap effect: plays once at a point above everything else. startAnim() plays it from
// frame 1 with every clip nested in it; frame 12, its last frame, stops it; the owner's
// per-frame playLoop() then finds it there and calls stopAnim(), which hides it, parks it off
// the screen and stops every nested clip. It must be a direct child of the application object.
#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class EffectMC : public rt::MovieClip {
 public:
  // Takes the application object; the clip and its children take no taps.
  EffectMC();

  bool isDisp() const { return _isDisp; }

  // Shows it at (x, y), played from frame 1 with its nested clips, on top of the application
  // object's children. Throws rt::ArgumentError when it is not a child of the application
  // object.
  void startAnim(double x, double y);
  // Hides it on its last frame, every nested clip stopped, at x 2000.
  void stopAnim();
  // The owner's per-frame call: ends a shown effect that stands on its last frame.
  void playLoop();

 private:
  Main* main;
  bool _isDisp = false;
};

}  // namespace game
