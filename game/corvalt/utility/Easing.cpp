#include "game/corvalt/utility/Easing.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace corvalt {

double Easing::easeIn(double time, double duration, double startValue, double changeInValue,
                      const std::string& easingType, double option) {
  return ease(Dir::In, time, duration, startValue, changeInValue, easingType, option);
}

double Easing::easeOut(double time, double duration, double startValue, double changeInValue,
                       const std::string& easingType, double option) {
  return ease(Dir::Out, time, duration, startValue, changeInValue, easingType, option);
}

double Easing::easeInOut(double time, double duration, double startValue, double changeInValue,
                         const std::string& easingType, double option) {
  return ease(Dir::InOut, time, duration, startValue, changeInValue, easingType, option);
}

double Easing::ease(Dir dir, double t, double d, double b, double c, const std::string& type,
                    double option) {
  using Fn = double (*)(double, double, double, double);
  struct Curve {
    const char* name;
    Fn in, out, inOut;
  };
  static const Curve curves[] = {
      {LINEAR, linear, linear, linear},
      {QUADRATIC, easeInQuadratic, easeOutQuadratic, easeInOutQuadratic},
      {CUBIC, easeInCubic, easeOutCubic, easeInOutCubic},
      {QUARTIC, easeInQuartic, easeOutQuartic, easeInOutQuartic},
      {QUINTIC, easeInQuintic, easeOutQuintic, easeInOutQuintic},
      {SINUSOIDAL, easeInSinusoidal, easeOutSinusoidal, easeInOutSinusoidal},
      {EXPONENTIAL, easeInExponential, easeOutExponential, easeInOutExponential},
      {CIRCULAR, easeInCircular, easeOutCircular, easeInOutCircular},
      {BOUNCE, easeInBounce, easeOutBounce, easeInOutBounce},
  };
  const bool isBack = type == BACK;
  const Curve* curve = nullptr;
  for (const auto& k : curves) {
    if (type == k.name) curve = &k;
  }
  if (!curve && !isBack) throw std::invalid_argument("未実装のイージングタイプ => " + type);
  // Every equation divides by the duration; a transition of no length is already at its end.
  if (d == 0) return b + c;
  if (isBack) {
    switch (dir) {
      case Dir::In:
        return easeInBack(t, d, b, c, option);
      case Dir::Out:
        return easeOutBack(t, d, b, c, option);
      case Dir::InOut:
        return easeInOutBack(t, d, b, c, option);
    }
  }
  switch (dir) {
    case Dir::In:
      return curve->in(t, d, b, c);
    case Dir::Out:
      return curve->out(t, d, b, c);
    case Dir::InOut:
      break;
  }
  return curve->inOut(t, d, b, c);
}

double Easing::linear(double t, double d, double b, double c) { return c * t / d + b; }

double Easing::easeInQuadratic(double t, double d, double b, double c) {
  t /= d;
  return c * t * t + b;
}
double Easing::easeOutQuadratic(double t, double d, double b, double c) {
  t /= d;
  return -c * t * (t - 2) + b;
}
double Easing::easeInOutQuadratic(double t, double d, double b, double c) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  t -= 1;
  return -c / 2 * (t * (t - 2) - 1) + b;
}

double Easing::easeInCubic(double t, double d, double b, double c) {
  t /= d;
  return c * t * t * t + b;
}
double Easing::easeOutCubic(double t, double d, double b, double c) {
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
double Easing::easeInOutCubic(double t, double d, double b, double c) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}

double Easing::easeInQuartic(double t, double d, double b, double c) {
  t /= d;
  return c * t * t * t * t + b;
}
double Easing::easeOutQuartic(double t, double d, double b, double c) {
  t = t / d - 1;
  return -c * (t * t * t * t - 1) + b;
}
double Easing::easeInOutQuartic(double t, double d, double b, double c) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}

double Easing::easeInQuintic(double t, double d, double b, double c) {
  t /= d;
  return c * t * t * t * t * t + b;
}
double Easing::easeOutQuintic(double t, double d, double b, double c) {
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
double Easing::easeInOutQuintic(double t, double d, double b, double c) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}

double Easing::easeInSinusoidal(double t, double d, double b, double c) {
  return -c * std::cos(t / d * (std::numbers::pi / 2)) + c + b;
}
double Easing::easeOutSinusoidal(double t, double d, double b, double c) {
  return c * std::sin(t / d * (std::numbers::pi / 2)) + b;
}
double Easing::easeInOutSinusoidal(double t, double d, double b, double c) {
  return -c / 2 * (std::cos(std::numbers::pi * t / d) - 1) + b;
}

// No special cases at the ends: ease-in starts at b + c / 1024, ease-out ends at b + c * 1023/1024.
double Easing::easeInExponential(double t, double d, double b, double c) {
  return c * std::pow(2.0, 10 * (t / d - 1)) + b;
}
double Easing::easeOutExponential(double t, double d, double b, double c) {
  return c * (-std::pow(2.0, -10 * t / d) + 1) + b;
}
double Easing::easeInOutExponential(double t, double d, double b, double c) {
  t /= d / 2;
  if (t < 1) return c / 2 * std::pow(2.0, 10 * (t - 1)) + b;
  t -= 1;
  return c / 2 * (-std::pow(2.0, -10 * t) + 2) + b;
}

double Easing::easeInCircular(double t, double d, double b, double c) {
  t /= d;
  return -c * (std::sqrt(1 - t * t) - 1) + b;
}
double Easing::easeOutCircular(double t, double d, double b, double c) {
  t = t / d - 1;
  return c * std::sqrt(1 - t * t) + b;
}
double Easing::easeInOutCircular(double t, double d, double b, double c) {
  t /= d / 2;
  if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

double Easing::easeOutBounce(double t, double d, double b, double c) {
  t /= d;
  if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + 0.75) + b;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + 0.9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + 0.984375) + b;
}
double Easing::easeInBounce(double t, double d, double b, double c) {
  return c - easeOutBounce(d - t, d, 0, c) + b;
}
double Easing::easeInOutBounce(double t, double d, double b, double c) {
  if (t < d / 2) return easeInBounce(t * 2, d, 0, c) * 0.5 + b;
  return easeOutBounce(t * 2 - d, d, 0, c) * 0.5 + c * 0.5 + b;
}

double Easing::easeInBack(double t, double d, double b, double c, double s) {
  t /= d;
  return c * t * t * ((s + 1) * t - s) + b;
}
double Easing::easeOutBack(double t, double d, double b, double c, double s) {
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double Easing::easeInOutBack(double t, double d, double b, double c, double s) {
  t /= d / 2;
  s *= 1.525;
  if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
  t -= 2;
  return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

}  // namespace corvalt
