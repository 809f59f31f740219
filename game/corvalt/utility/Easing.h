#pragma once
// Eased values of a transition from a start value by a change over a duration (the Penner
// equations, argument order time, duration, start, change).
#include <string>

namespace corvalt {

class Easing {
 public:
  static constexpr const char* VERSION = "1.1.0";

  static constexpr const char* LINEAR = "linear";
  static constexpr const char* QUADRATIC = "quadratic";
  static constexpr const char* CUBIC = "cubic";
  static constexpr const char* QUARTIC = "quartic";
  static constexpr const char* QUINTIC = "quintic";
  static constexpr const char* SINUSOIDAL = "sinusoidal";
  static constexpr const char* EXPONENTIAL = "exponential";
  static constexpr const char* CIRCULAR = "circular";
  static constexpr const char* BOUNCE = "bounce";
  static constexpr const char* BACK = "back";
  static constexpr const char* ELASTIC = "elastic";  // named, but has no equation: rejected

  static constexpr const char* EASE_IN = "ease_in";
  static constexpr const char* EASE_OUT = "ease_out";
  static constexpr const char* EASE_IN_OUT = "ease_in_out";

  static constexpr double DEFAULT_BACK = 1.70158;

  // Throw std::invalid_argument("未実装のイージングタイプ => " + type) for an unknown curve.
  // A duration of 0 gives the end value.
  static double easeIn(double time, double duration, double startValue, double changeInValue,
                       const std::string& easingType = QUADRATIC, double option = DEFAULT_BACK);
  static double easeOut(double time, double duration, double startValue, double changeInValue,
                        const std::string& easingType = QUADRATIC, double option = DEFAULT_BACK);
  static double easeInOut(double time, double duration, double startValue, double changeInValue,
                          const std::string& easingType = QUADRATIC, double option = DEFAULT_BACK);

 protected:
  static double linear(double t, double d, double b, double c);
  static double easeInQuadratic(double t, double d, double b, double c);
  static double easeOutQuadratic(double t, double d, double b, double c);
  static double easeInOutQuadratic(double t, double d, double b, double c);
  static double easeInCubic(double t, double d, double b, double c);
  static double easeOutCubic(double t, double d, double b, double c);
  static double easeInOutCubic(double t, double d, double b, double c);
  static double easeInQuartic(double t, double d, double b, double c);
  static double easeOutQuartic(double t, double d, double b, double c);
  static double easeInOutQuartic(double t, double d, double b, double c);
  static double easeInQuintic(double t, double d, double b, double c);
  static double easeOutQuintic(double t, double d, double b, double c);
  static double easeInOutQuintic(double t, double d, double b, double c);
  static double easeInSinusoidal(double t, double d, double b, double c);
  static double easeOutSinusoidal(double t, double d, double b, double c);
  static double easeInOutSinusoidal(double t, double d, double b, double c);
  static double easeInExponential(double t, double d, double b, double c);
  static double easeOutExponential(double t, double d, double b, double c);
  static double easeInOutExponential(double t, double d, double b, double c);
  static double easeInCircular(double t, double d, double b, double c);
  static double easeOutCircular(double t, double d, double b, double c);
  static double easeInOutCircular(double t, double d, double b, double c);
  static double easeInBounce(double t, double d, double b, double c);
  static double easeOutBounce(double t, double d, double b, double c);
  static double easeInOutBounce(double t, double d, double b, double c);
  static double easeInBack(double t, double d, double b, double c, double s = DEFAULT_BACK);
  static double easeOutBack(double t, double d, double b, double c, double s = DEFAULT_BACK);
  static double easeInOutBack(double t, double d, double b, double c, double s = DEFAULT_BACK);

 private:
  enum class Dir { In, Out, InOut };
  static double ease(Dir dir, double t, double d, double b, double c, const std::string& type,
                     double option);
};

}  // namespace corvalt
