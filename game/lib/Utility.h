#pragma once
// General helpers: the distances by which lists tell a tap from a drag, and a few list, picture
// and number utilities.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Geom.h"
#include "runtime/stage/Random.h"
#include "runtime/value/Value.h"

namespace rt {
class BitmapData;
}

namespace game {

class Utility {
 public:
  Utility() = delete;

  // The straight-line distance of two points.
  static double _absXY(const rt::Point& first, const rt::Point& second);
  static double _abs2pt(double val1, double val2);

  // A real with comma groups in its integer part and its whole fraction kept.
  static std::string numberFormat_precise(double val);
  // Re-stacks the listed children of stage by y: the same depth slots, smallest y furthest back.
  static void sortY(const std::vector<std::shared_ptr<rt::DisplayObject>>& objList,
                    rt::DisplayObjectContainer& stage);
  // A quarter turn clockwise (counter-clockwise) of a two-dimensional array, as 32-bit ints.
  static std::vector<std::vector<std::int32_t>> around2dArray(
      const std::vector<std::vector<double>>& data);
  static std::vector<std::vector<std::int32_t>> around2dArrayReverse(
      const std::vector<std::vector<double>>& data);
  // Cuts a picture into x_num × y_num tiles, each a new bitmap placed where it was cut.
  static std::vector<std::shared_ptr<rt::Bitmap>> bitmapSlicer(const rt::BitmapData& bmd,
                                                               std::int32_t x_num = 4,
                                                               std::int32_t y_num = 4);
  static std::vector<std::shared_ptr<rt::Bitmap>> mcSlicer(const rt::DisplayObject& mc,
                                                           double _width, double _height,
                                                           std::int32_t x_num = 4,
                                                           std::int32_t y_num = 4);
  // The elements of a list-like value as a new array.
  static rt::Array toArray(const rt::Value& value);
  // A new list with the elements in random order; data itself is unchanged.
  template <class T>
  static std::vector<T> shuffle(std::vector<T> data) {
    std::vector<T> out;
    out.reserve(data.size());
    while (!data.empty()) {
      const std::size_t n = data.size();
      const std::size_t i =
          std::min(static_cast<std::size_t>(rt::random() * static_cast<double>(n)), n - 1);
      out.push_back(std::move(data[i]));
      data.erase(data.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
  }
  static rt::Value clone(const rt::Value& source) { return source; }
  // The count of decimal digits of the integer part (1 for 0).
  static std::uint32_t getDigit(double num);
};

}  // namespace game
