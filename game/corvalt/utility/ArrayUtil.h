#pragma once
// Deep copies and shuffles.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "runtime/stage/Random.h"
#include "runtime/value/Value.h"

namespace corvalt {

class ArrayUtil {
 public:
  static constexpr const char* VERSION = "1.0.0";

  // A copy that shares nothing with the source (values are copied deeply).
  static rt::Value clone(const rt::Value& value) { return value; }

  // Fisher-Yates from the last element down, drawing from the runtime's [0, 1) source. Shuffles
  // the list itself, or with clone a deep copy of it, and returns the shuffled list.
  static rt::Value shuffle(rt::Value& list, bool clone = false) {
    if (clone) {
      rt::Value copy = list;
      shuffleInPlace(copy.list());
      return copy;
    }
    shuffleInPlace(list.list());
    return list;
  }
  template <class T>
  static std::vector<T> shuffle(std::vector<T>& list, bool clone = false) {
    if (clone) {
      std::vector<T> copy = list;
      shuffleInPlace(copy);
      return copy;
    }
    shuffleInPlace(list);
    return list;
  }

 private:
  template <class T>
  static void shuffleInPlace(std::vector<T>& v) {
    for (std::size_t i = v.size(); i-- > 1;) {
      const auto j =
          static_cast<std::size_t>(std::floor(rt::random() * static_cast<double>(i + 1)));
      std::swap(v[i], v[j]);
    }
  }
};

}  // namespace corvalt
