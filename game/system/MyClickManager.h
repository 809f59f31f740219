#pragma once
// The tap registry: the one way the game attaches taps to display objects. It keeps one tap
// target per object, follows the runtime's pointer notices for it, darkens the object while it
// is pressed, and calls the handlers 1 ms after their notice (the drag handler alone runs from a
// per-frame poll). Registrations end per object or for everything inside a container.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/system/MyClick.h"
#include "runtime/display/MovieClip.h"

namespace game {

class MyClickManager {
 public:
  using Handler = MyClick::Handler;

  // commonDownMeido: the press lightness that click, press and press-and-release registrations
  // give their objects (-1 darkest .. 0 none .. 1 white).
  explicit MyClickManager(double commonDownMeido = 0);
  ~MyClickManager();
  MyClickManager(const MyClickManager&) = delete;
  MyClickManager& operator=(const MyClickManager&) = delete;

  // Click: runs at a release that ends a press begun on the object.
  void addEventListener(const std::shared_ptr<rt::DisplayObject>& obj, Handler handler);
  void addEventListenerDown(const std::shared_ptr<rt::DisplayObject>& obj, Handler handler);
  void addEventListenerDownUp(const std::shared_ptr<rt::DisplayObject>& obj, Handler down,
                              Handler up);
  // Up: runs at every release over the object, pressed or not.
  void addEventListenerUP(const std::shared_ptr<rt::DisplayObject>& obj, Handler handler);
  // Drag: runs every frame of a press once the pointer has left the press point.
  void addEventListenerMove(const std::shared_ptr<rt::DisplayObject>& obj, Handler handler);
  // Roll-out during a press of an object with a press, click or press-and-release handler.
  void addEventListenerOut(const std::shared_ptr<rt::DisplayObject>& obj, Handler handler);
  void addEventListenerOver(const std::shared_ptr<rt::DisplayObject>& obj, Handler handler);
  // A click on a two-frame button: frame 2 while pressed, frame 1 otherwise.
  void addEventListener2(const std::shared_ptr<rt::MovieClip>& obj, Handler handler);

  void removeEventListener(const rt::DisplayObject* obj);
  // Ends the registrations of the container and of every object inside it at this moment.
  void removeEventListenerAll(const rt::DisplayObject* container);
  template <class T>
  void removeEventListener(const std::shared_ptr<T>& obj) {
    removeEventListener(static_cast<const rt::DisplayObject*>(obj.get()));
  }
  template <class T>
  void removeEventListenerAll(const std::shared_ptr<T>& container) {
    removeEventListenerAll(static_cast<const rt::DisplayObject*>(container.get()));
  }

  // Press lightness of a registered object (0: a press shows nothing).
  void setDownMeido(const rt::DisplayObject* obj, double l);
  void setDefaultMeido(const rt::DisplayObject* obj, double l);
  template <class T>
  void setDownMeido(const std::shared_ptr<T>& obj, double l) {
    setDownMeido(static_cast<const rt::DisplayObject*>(obj.get()), l);
  }
  // Keys owners attach to objects; getKey reads the key of the innermost object of the event.
  void setKey(const std::shared_ptr<rt::DisplayObject>& obj, std::int32_t k);
  std::int32_t getKey(const rt::Event& event) const;
  void setKeySUB(const std::shared_ptr<rt::DisplayObject>& obj, std::int32_t k);
  std::int32_t getKeySUB(const rt::Event& event) const;
  void setClickFlg(const rt::DisplayObject* obj, bool clickFlg);
  bool getClickFlg(const rt::DisplayObject* obj) const;
  // Ends a press without any handler; true when the object was pressed.
  bool downCancel(const rt::DisplayObject* obj);
  // Pressed, and its shape lies under the pointer.
  bool is_down(const rt::DisplayObject* obj) const;
  // The first registered object pressed while its shape is not under the pointer.
  std::shared_ptr<rt::DisplayObject> searchUpErrorMC() const;
  void searchDownMC() {}
  // Stops every drag poll; pressed states stay.
  void moveTimerStopAll();
  bool hitCheck(const rt::DisplayObject* obj) const;
  template <class T>
  bool hitCheck(const std::shared_ptr<T>& obj) const {
    return hitCheck(static_cast<const rt::DisplayObject*>(obj.get()));
  }

  double commonDownMeido;
  // The tap targets in order of creation.
  std::vector<std::shared_ptr<MyClick>> myClickArr;

 private:
  MyClick* find(const rt::DisplayObject* obj) const;
  MyClick& findOrAdd(const std::shared_ptr<rt::DisplayObject>& obj);
  // Click, press and press-and-release share slots 1 and 2.
  void addPressKind(const std::shared_ptr<rt::DisplayObject>& obj, Handler down, Handler up,
                    bool twoFrame);
};

}  // namespace game
