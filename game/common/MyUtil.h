#pragma once
// Small static helpers shared by the whole game: the brightness tint that dims locked or
// unavailable items, zero-filled number texts (furniture bitmap names), a random integer, and
// the trim the data-file parser relies on. No state.
#include <cstdint>
#include <string>

namespace rt {
class DisplayObject;
}

namespace game {

class MyUtil {
 public:
  // Lightness -1 (black) .. 0 (untouched) .. 1 (white). Below 0 the colour channels are scaled
  // by 1 + lightness; from 0 up they are scaled by 1 - lightness and offset by 255 * lightness.
  // The colour transform is replaced whole; the object's opacity stays as it was.
  static void meidoChange(rt::DisplayObject& obj, double lightness);
  // The integer part left-filled with zeros and cut to its last keta characters (1000 with 3
  // gives "000"); a sign and a fractional part are kept around it ("-007", "02.5").
  static std::string formatZero(double n, std::int32_t keta);
  // A uniform integer from nMin to nMax, both included.
  static std::int32_t xGetRandom(std::int32_t nMin, std::int32_t nMax);
  // Drops the leading and trailing run made only of spaces, LFs and CRs. Tabs and U+3000 stay,
  // so an empty first or last cell of a tab-separated line survives.
  static std::string trim(const std::string& str);
};

}  // namespace game
