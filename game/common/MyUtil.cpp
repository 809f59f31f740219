/*
 * Stateless helpers for tinting display objects, formatting numbers, drawing random integers and
 * trimming text.
 */
#include "game/common/MyUtil.h"

#include <cmath>

#include "runtime/display/DisplayObject.h"
#include "runtime/stage/Random.h"
#include "runtime/value/Language.h"

namespace game {

void MyUtil::meidoChange(rt::DisplayObject& obj, double lightness) {
  // The new transform replaces the alpha multiplier as well, so the opacity is saved here and put
  // back at the end.
  const double alpha = obj.alpha();
  rt::ColorTransform ct;
  if (lightness < 0) {
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 + lightness;
  } else {
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - lightness;
    // At lightness 0.5 a channel of 200 becomes 200 * 0.5 + 127.5 = 227.5.
    ct.redOffset = ct.greenOffset = ct.blueOffset = 255 * lightness;
  }
  obj.setColorTransform(ct);
  obj.setAlpha(alpha);
}

std::string MyUtil::formatZero(double n, std::int32_t keta) {
  std::string sign;
  if (n < 0) {
    sign = "-";
    n = -n;
  }
  const std::string text = rt::numberToString(n);
  const std::size_t dot = text.find('.');
  const std::string whole = "0000000000000000000000000" + text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot);
  const std::size_t keep = keta > 0 ? static_cast<std::size_t>(keta) : 0;
  // For 7 with keta 3 the last three characters of the padded text are "007"; a keta of 0 or less
  // leaves no integer digits.
  const std::string cut = keep >= whole.size() ? whole : whole.substr(whole.size() - keep);
  return sign + cut + fraction;
}

std::int32_t MyUtil::xGetRandom(std::int32_t nMin, std::int32_t nMax) {
  // The span in reals, so a range across the whole 32 bits cannot overflow.
  const double span = static_cast<double>(nMax) - nMin + 1;
  // For 1 to 3 the span is 3: the floor gives 0, 1 or 2, and nMin shifts that to 1, 2 or 3.
  return rt::toInt32(std::floor(rt::random() * span) + nMin);
}

std::string MyUtil::trim(const std::string& str) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\n' || c == '\r'; };
  std::size_t begin = 0;
  std::size_t end = str.size();
  while (begin < end && isBlank(str[begin])) ++begin;
  while (end > begin && isBlank(str[end - 1])) --end;
  // Text made only of blanks leaves begin equal to end and gives an empty string.
  return str.substr(begin, end - begin);
}

}  // namespace game
