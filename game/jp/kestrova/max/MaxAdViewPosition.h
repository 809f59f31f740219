#pragma once
// Where the ad-mediation extension places a banner: a closed set of nine values, compared by
// identity, each carrying the text the extension is given.
#include <string>

namespace game {

class MaxAdViewPosition {
 public:
  static const MaxAdViewPosition TOP_LEFT;
  static const MaxAdViewPosition TOP_CENTER;
  static const MaxAdViewPosition TOP_RIGHT;
  static const MaxAdViewPosition CENTER_LEFT;
  static const MaxAdViewPosition CENTERED;
  static const MaxAdViewPosition CENTER_RIGHT;
  static const MaxAdViewPosition BOTTOM_LEFT;
  static const MaxAdViewPosition BOTTOM_CENTER;
  static const MaxAdViewPosition BOTTOM_RIGHT;

  MaxAdViewPosition(const MaxAdViewPosition&) = delete;
  MaxAdViewPosition& operator=(const MaxAdViewPosition&) = delete;

  const std::string& getPosition() const { return position_; }
  bool operator==(const MaxAdViewPosition& other) const { return this == &other; }

 private:
  explicit MaxAdViewPosition(std::string position) : position_(std::move(position)) {}
  std::string position_;
};

}  // namespace game
