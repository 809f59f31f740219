#pragma once
// One tap target of the tap registry: the handlers of one display object, its press state and
// press tint, and the drag poll that runs while it is pressed. Only MyClickManager makes them.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/corvalt/utility/FrameSubscription.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/MouseEvent.h"

namespace game {

class MyClick : public std::enable_shared_from_this<MyClick> {
 public:
  using Handler = std::function<void(rt::MouseEvent&)>;
  enum class UpKind { Click, Up };
  enum Notice : unsigned { kPress = 1, kRelease = 2, kOut = 4, kOver = 8 };

  explicit MyClick(std::shared_ptr<rt::DisplayObject> obj);
  ~MyClick();
  MyClick(const MyClick&) = delete;
  MyClick& operator=(const MyClick&) = delete;

  // Starts following the named pointer notices of the object (a set of Notice bits).
  void follow(unsigned notices);
  // Clears every handler, stops following notices and ends the drag poll.
  void endRegistration();
  // Replaces the object's colour transform by the tint of lightness l (see Tint).
  void tint(double l);
  void stopPoll();

  std::int32_t down_flg = 0;
  double meido = 0;
  double defMeido = 0;
  bool clickFlg = true;
  std::int32_t downEventFlg = 0;
  Handler setFunc1, setFunc2, setFunc3, setFunc4, setFunc5;
  bool setFunc1Flg = false, setFunc2Flg = false, setFunc3Flg = false, setFunc4Flg = false,
       setFunc5Flg = false;
  UpKind func2Kind = UpKind::Click;
  std::int32_t downFrameNextFlg = 0;
  std::shared_ptr<rt::DisplayObject> obj;
  std::int32_t key = 0;
  std::int32_t key_sub = 0;
  bool meido_change_ng = false;
  std::shared_ptr<rt::MouseEvent> back_e;
  std::int32_t back_eX = 0;
  std::int32_t back_eY = 0;

 private:
  void onPress(rt::Event& e);
  void onRelease(rt::Event& e);
  void onOut(rt::Event& e);
  void onOver(rt::Event& e);
  void poll();
  void twoFrame(int frame);

  unsigned followed_ = 0;
  rt::ListenerId pressId_ = 0, releaseId_ = 0, outId_ = 0, overId_ = 0;
  corvalt::FrameSubscription poll_;
  // Keeps the innermost object of the press alive while the drag event refers to it.
  std::shared_ptr<rt::DisplayObject> backTarget_;
};

}  // namespace game
