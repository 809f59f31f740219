#pragma once
// A happy-coin bubble over a cafe seat ("pointButton" + seat on the floor). Hidden with its
// animation stopped until the floor opens it; a tap on it is taken by the main screen.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class PointButton : public rt::MovieClip {
 public:
  PointButton();
  void setId(std::int32_t id) { _dispId = id; }
  std::int32_t dispId() const { return _dispId; }
  // The argument is not used.
  void open(std::int32_t orderNo = 0);
  void close();
  void _delete();

  std::shared_ptr<rt::MovieClip> mc;

 private:
  std::int32_t _dispId = 0;
};

// The "+" label that rises from a collected bubble: 20 px in 5 frames, then holds 20 frames.
class PointSymbol : public rt::MovieClip {
 public:
  static constexpr std::int32_t STAT_RISING = 1;
  static constexpr std::int32_t STAT_HOLDING = 2;
  static constexpr std::int32_t STAT_DONE = 3;

  PointSymbol();
  static std::shared_ptr<PointSymbol> create();
  // At a stage position, showing "+" and the number.
  void animStart(double x, double y, std::int32_t number);
  void play_loop();
  void _delete();

  std::int32_t stat = 0;

 private:
  std::int32_t count = 0;
};

}  // namespace game
