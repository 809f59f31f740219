/*
 * Measures distances, formats numbers, re-stacks children, turns number grids and cuts pictures
 * into tiles. The functions keep no state between calls. The two grid turns share cell() for
 * reading, and mcSlicer draws a clip into a picture and leaves the cutting to bitmapSlicer.
 */
#include "game/lib/Utility.h"

#include <algorithm>
#include <cmath>

#include "game/corvalt/utility/Str.h"
#include "runtime/render/BitmapData.h"
#include "runtime/value/Language.h"

namespace game {

double Utility::_absXY(const rt::Point& first, const rt::Point& second) {
  const double dx = std::abs(first.x - second.x);
  const double dy = std::abs(first.y - second.y);
  return std::sqrt(dx * dx + dy * dy);
}

double Utility::_abs2pt(double val1, double val2) { return std::abs(val1 - val2); }

// The fraction is taken from the number's text, so no digits are rounded away: 1234.5 splits into
// 1234 and "5" and gives "1,234.5".
std::string Utility::numberFormat_precise(double val) {
  const std::string text = rt::numberToString(val);
  const auto dot = text.find('.');
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  const std::int32_t whole = rt::toInt32(val);
  std::string out = whole == 0 ? "0" : corvalt::Str::numberFormat(whole);
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

void Utility::sortY(const std::vector<std::shared_ptr<rt::DisplayObject>>& objList,
                    rt::DisplayObjectContainer& stage) {
  // The depths the children hold now are collected and sorted, then handed out from the back in
  // order of y.
  std::vector<int> depths;
  for (const auto& o : objList) depths.push_back(stage.getChildIndex(o));
  std::sort(depths.begin(), depths.end());
  auto byY = objList;
  // The sort is stable, so children with equal y keep their order from objList instead of swapping
  // at random.
  std::stable_sort(byY.begin(), byY.end(),
                   [](const auto& a, const auto& b) { return a->y() < b->y(); });
  for (std::size_t i = 0; i < byY.size(); ++i) {
    // The index is read afresh each time, because earlier moves shift the siblings.
    if (stage.getChildIndex(byY[i]) != depths[i]) stage.setChildIndex(byY[i], depths[i]);
  }
}

namespace {
std::int32_t cell(const std::vector<std::vector<double>>& data, std::size_t r, std::size_t c) {
  // A missing element reads as the language's undefined, which converts to 0.
  if (r >= data.size() || c >= data[r].size()) return 0;
  return rt::toInt32(data[r][c]);
}
}  // namespace

// Each column, read from the bottom row up, becomes a row: {1,2},{3,4} gives {3,1},{4,2}. The last
// row sets the number of columns, and shorter rows are filled with 0.
std::vector<std::vector<std::int32_t>> Utility::around2dArray(
    const std::vector<std::vector<double>>& data) {
  std::vector<std::vector<std::int32_t>> out;
  if (data.empty()) return out;
  const std::size_t rows = data.size();
  const std::size_t cols = data.back().size();
  out.assign(cols, std::vector<std::int32_t>(rows));
  for (std::size_t c = 0; c < cols; ++c)
    for (std::size_t r = 0; r < rows; ++r) out[c][r] = cell(data, rows - 1 - r, c);
  return out;
}

// Columns are taken from the right and read downwards: {1,2},{3,4} gives {2,4},{1,3}. Here the
// first row sets the number of columns.
std::vector<std::vector<std::int32_t>> Utility::around2dArrayReverse(
    const std::vector<std::vector<double>>& data) {
  std::vector<std::vector<std::int32_t>> out;
  if (data.empty()) return out;
  const std::size_t rows = data.size();
  const std::size_t cols = data.front().size();
  out.assign(cols, std::vector<std::int32_t>(rows));
  for (std::size_t k = 0; k < cols; ++k)
    for (std::size_t r = 0; r < rows; ++r) out[k][r] = cell(data, r, cols - 1 - k);
  return out;
}

// Tiles come out row by row, left to right. Sizes are cut to whole pixels while positions keep the
// fraction: a width of 10 in 4 parts gives tiles 2 wide at 0, 2.5, 5 and 7.5. Counts below 1, or
// tiles under one pixel, give an empty list.
std::vector<std::shared_ptr<rt::Bitmap>> Utility::bitmapSlicer(const rt::BitmapData& bmd,
                                                               std::int32_t x_num,
                                                               std::int32_t y_num) {
  std::vector<std::shared_ptr<rt::Bitmap>> out;
  if (x_num <= 0 || y_num <= 0) return out;
  const double w = static_cast<double>(bmd.width()) / x_num;
  const double h = static_cast<double>(bmd.height()) / y_num;
  const int pw = rt::toInt32(w);
  const int ph = rt::toInt32(h);
  if (pw < 1 || ph < 1) return out;
  for (int row = 0; row < y_num; ++row) {
    for (int col = 0; col < x_num; ++col) {
      auto tile = std::make_shared<rt::BitmapData>(pw, ph, true, 0xFFFFFFFF);
      tile->copyPixels(bmd, rt::Rectangle(w * col, h * row, w, h), rt::Point(0, 0));
      auto bitmap = rt::make<rt::Bitmap>(tile, true);
      bitmap->setX(w * col);
      bitmap->setY(h * row);
      out.push_back(bitmap);
    }
  }
  return out;
}

// Only what lies between the clip's origin and (_width, _height) is drawn. The local picture may
// go at the end, since each tile holds its own copy.
std::vector<std::shared_ptr<rt::Bitmap>> Utility::mcSlicer(const rt::DisplayObject& mc,
                                                           double _width, double _height,
                                                           std::int32_t x_num, std::int32_t y_num) {
  rt::BitmapData bmd(rt::toInt32(_width), rt::toInt32(_height), true, 0x00000000);
  bmd.draw(mc, rt::Matrix{}, rt::ColorTransform{}, rt::Rectangle(0, 0, _width, _height));
  return bitmapSlicer(bmd, x_num, y_num);
}

// A value that is not a list gives an empty array, not an error.
rt::Array Utility::toArray(const rt::Value& value) {
  rt::Array out;
  if (value.isList()) out = value.list();
  return out;
}

std::uint32_t Utility::getDigit(double num) {
  constexpr double kLog10E = 0.4342944819032518;
  return rt::toUint32(static_cast<double>(rt::toInt32(std::log(std::abs(num)) * kLog10E)) + 1);
}

}  // namespace game
