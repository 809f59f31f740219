#pragma once

namespace corvalt {

class TimeUtil {
 public:
  static constexpr const char* VERSION = "1.0.0";

  // Milliseconds from prevTime (epoch ms) to the device clock now; 0 for a negative prevTime or
  // when the clock is behind it.
  static double getElapsedTime(double prevTime);
};

}  // namespace corvalt
