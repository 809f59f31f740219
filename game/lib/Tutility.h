#pragma once
// The coin display with letter units, and small display helpers the game's clips share.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class BitmapData;
}

namespace game {

class Main;

class Tutility {
 public:
  Tutility() = delete;

  // [integer part, two-digit fraction, unit]: the amount divided by 1000 once per unit
  // ("A" below 1000, then "B" ... "Z", "AA" ... "AZ"), cut (not rounded) to hundredths.
  // spaceFlg pads the integer part with leading blanks to three characters.
  static std::array<std::string, 3> convertMoneyStyle(double value, bool spaceFlg = false);
  // The padded coin display as HTML text: integer part, ".", the decimals and the unit in pink.
  static std::string moneyHtml(double value);

  // Switches the clip's own taps and its children's taps together.
  static void toEnabled(rt::DisplayObjectContainer* mc, bool enabled);
  static void toEnabled(const std::shared_ptr<rt::DisplayObjectContainer>& mc, bool enabled) {
    toEnabled(mc.get(), enabled);
  }
  // Stops (plays) the container when it is a clip and every clip below it.
  static void _stopAllClips(rt::DisplayObjectContainer& dc);
  static void _playAllClips(rt::DisplayObjectContainer& dc);
  // A new picture of the rectangle (posX, posY, width, height) of the clip in its own
  // coordinates, scaled; the picture belongs to the caller.
  static std::shared_ptr<rt::BitmapData> mcToBitmapData(const rt::DisplayObject& mc, double posX,
                                                        double posY, double width, double height,
                                                        double scale);
  // A random integer from min to max, both included.
  static std::int32_t getRandom(std::int32_t min, std::int32_t max);

  // "1,234,567"; negative numbers are not grouped.
  static std::string getCommaString(std::int32_t data);
  // Clears the sprite's drawing and draws a filled circular sector. line = [colour, thickness]
  // (thickness 0: no outline), fill = [colour, alpha].
  static void ougiCircle(rt::Sprite& mc, double centerX, double centerY, double radius,
                         double startAngle, double sweep, const std::vector<std::int32_t>& line,
                         const std::vector<std::int32_t>& fill);
  // Tints the clip toward the colour ("0x..." or decimal text); lightness 0 leaves it as drawn,
  // 1 paints it flat.
  static void changeColor(rt::DisplayObject& _mc, const std::string& colorCode, double lightness);
  // One frame on and stop there; from the last frame to frame 1.
  static void mcNextFrame(rt::MovieClip& mc);
  // Switches the taps of the clip's direct children off: listed clips keep their own switch.
  static void mcExceptAllMouseEnaChildFalse(
      rt::DisplayObjectContainer& mc, const std::vector<const rt::DisplayObject*>& _get_mc = {});
  // A new smoothed copy scaled by scale (sides truncated to whole pixels).
  static std::shared_ptr<rt::BitmapData> bitmapDataResize(const rt::BitmapData& src, double scale);
  // Saves the picture as PNG in the file "<appPrefix>_<no>.png" of application storage and marks
  // element no of the saved list "stageBitmapDataNo" (which must exist); true only when the file
  // was written and the store flushed.
  static bool bitmapDataSave(Main* main, const rt::BitmapData& bmd, std::int32_t no);
  // Deletes that file when it exists and takes element no out of the same list.
  static void bitmapDataDelete(Main* main, std::int32_t no);
  // A walk over the subtree describing every playing clip (a diagnostic; writes nothing).
  static std::string checkPlaying(const rt::DisplayObjectContainer& objects);
  static void garbageCollectChecker() {}

  // The unit texts, indexed by the number of divisions by 1000.
  static const std::array<const char*, 52> UNITS;
  // The save key of the saved pictures' numbers.
  static constexpr const char* SAVED_PICTURES_KEY = "stageBitmapDataNo";

 private:
  static std::string getFileName(const Main* main, std::int32_t no);
};

}  // namespace game
