#pragma once
// The still interstitial: a clip on top of everything that frames the rectangle ad and offers a
// close button, shown after an idle minute ("Houchi"), on a return from the background ("Chudan")
// and at a scene change into the main scene ("SceneChange"). The base holds the protocol and the
// idle detector (frames counted without a tap or pointer move on the application object) and the
// resume flag; InterAdMC is the library clip, which only chooses its look for the kind. The ad
// manager creates the one clip and is its only user.
#include <cstdint>
#include <memory>
#include <string>

#include "game/corvalt/utility/FrameSubscription.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class BaseInterAdMC : public rt::MovieClip {
 public:
  // Takes the application object, hides the clip and stops its timeline.
  BaseInterAdMC();
  ~BaseInterAdMC() override;

  void setup(std::shared_ptr<rt::DisplayObject> adDummy,
             std::shared_ptr<rt::DisplayObject> closeButton, std::int32_t houchiSec = 60);
  bool isShown() const { return _isShown; }
  void show(const std::string& kind);
  void close();
  virtual void changeDispType(const std::string& kind);
  bool isEnabledHouchi() const { return _isEnabledHouchi; }
  void setHouchi(bool on, std::int32_t sec = -1);
  bool isEnabledChudanFukki() const { return _isEnabledChudanFukki; }
  void setChudanFukki(bool on) { _isEnabledChudanFukki = on; }
  bool isReadyAd() const;
  void resetHouchiTime() { houchiFrameCount = 0; }
  void keepTop();

  std::int32_t houchiFrameCount = 0;
  std::int32_t houchiFrameLimit = 0;

 protected:
  Main* main;

 private:
  void onHouchiFrame();
  void stopListening();
  void mute(bool on);

  std::shared_ptr<rt::DisplayObject> adDummy_;
  std::shared_ptr<rt::DisplayObject> closeButton_;
  bool _isShown = false;
  bool _isEnabledHouchi = false;
  bool _isEnabledChudanFukki = false;
  rt::ListenerId clickId_ = 0, moveId_ = 0, closeId_ = 0;
  corvalt::FrameSubscription houchiFrame_;
};

class InterAdMC : public BaseInterAdMC {
 public:
  // Frame 1: the look of every kind but the idle one (frame 2).
  InterAdMC();
  void changeDispType(const std::string& kind) override;
};

}  // namespace game
