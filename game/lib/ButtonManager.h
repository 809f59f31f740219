#pragma once
// Press-scale buttons: a clip that shrinks while pressed, ignores a press within 100 ms of the
// last accepted one, runs its handler when the press ends on it and then plays its sound
// effect. Each button gets a generated hit-area clip on top that carries the tap registry's
// press-and-release and roll-out registrations.
//
// The tables hold buttons and hit areas weakly: an entry never keeps its button alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

namespace rt {
class BitmapData;
}

namespace game {

class Main;

class ButtonManager {
 public:
  using Handler = std::function<void(rt::MouseEvent&)>;
  using Button = std::shared_ptr<rt::DisplayObjectContainer>;
  static constexpr std::int32_t NO_KEY = 99999;
  static constexpr double GUARD_MS = 100;

  ButtonManager();
  ~ButtonManager();
  ButtonManager(const ButtonManager&) = delete;
  ButtonManager& operator=(const ButtonManager&) = delete;

  // _scale: the press scale (1 = no shrinking); _key: a registry key for the hit area.
  void addEventListenerDownUp(const Button& _buttonMC, Handler _function, double _scale = 1,
                              std::int32_t _key = NO_KEY);
  // The same for a button whose origin lies at its bottom centre.
  void addEventListenerDownUpLowerStandard(const Button& _buttonMC, Handler _function,
                                           double _scale = 1, std::int32_t _key = NO_KEY);
  // "" plays nothing; no name sets the current default.
  void changeSoundEfect(const Button& _buttonMC, std::optional<std::string> _se = std::nullopt);
  void setStandardSeStr(const std::string& _str) { standardSeStr = _str; }
  // The length in ms of the button's last completed press.
  double getTimeSa(const Button& _buttonMC) const;
  void removeEventListenerSingle(const Button& targetMC);
  void removeEventListenerAll();

  Main* main;
  std::shared_ptr<rt::BitmapData> DummyBmpClass;
  std::string standardSeStr = "se_button";

 private:
  struct HitEntry {
    std::weak_ptr<rt::MovieClip> hitArea;
    std::weak_ptr<rt::DisplayObjectContainer> button;
    Handler function;
    double effectScale = 1;
    double stdScaleX = 1;
    double stdScaleY = 1;
  };
  struct ButtonEntry {
    std::weak_ptr<rt::DisplayObjectContainer> button;
    std::string sound;
    double downTime = 0;
    double downTimeSa = 0;
    double oldTapTime = 0;
    std::int32_t oldTapChancelFlg = 0;
  };

  void add(const Button& button, Handler fn, double scale, std::int32_t key, bool lower);
  HitEntry* hit(const rt::DisplayObject* hitArea);
  ButtonEntry* entry(const rt::DisplayObject* button);
  const ButtonEntry* entry(const rt::DisplayObject* button) const;
  void prune();
  void forget(const rt::DisplayObject* hitArea, const rt::DisplayObject* button);
  void onPress(const rt::DisplayObject* hitArea);
  void onRelease(const rt::DisplayObject* hitArea, rt::MouseEvent& e);
  void onOut(const rt::DisplayObject* hitArea);
  void restore(HitEntry& h);

  std::vector<HitEntry> hits;
  std::vector<ButtonEntry> buttons;
  // Registry handlers outlive nothing: they check this token first.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace game
