/*
 * Turns amounts into display text, switches taps on and off, tints and draws clips, and makes
 * pictures that can be kept as files. The functions hold no state of their own; what lasts is the
 * picture files and the list under SAVED_PICTURES_KEY in the application's store. Both are reached
 * through Main, and getFileName gives saving and deleting the same file name for a number.
 */
#include "game/lib/Tutility.h"

#include <cmath>

#include "game/Main.h"
#include "game/corvalt/utility/DrawUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/MyFile.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/Random.h"
#include "runtime/value/Language.h"

namespace game {

// There are 52 entries, so 51 is the last valid index and the cap on k in convertMoneyStyle.
const std::array<const char*, 52> Tutility::UNITS = {
    "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",
    "N",  "O",  "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",
    "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ", "AK", "AL", "AM",
    "AN", "AO", "AP", "AQ", "AR", "AS", "AT", "AU", "AV", "AW", "AX", "AY", "AZ"};

std::string Tutility::moneyHtml(double value) {
  const auto parts = convertMoneyStyle(value, true);
  return parts[0] + "." + parts[1] + "<font color=\"" + ConstantTag::COLOR_CODE_PINK + "\">" +
         parts[2] + "</font>";
}

// For 1234567 two divisions leave 1.234567 and k = 2, the cut gives 1.23, and the result is "1",
// "23", "C".
std::array<std::string, 3> Tutility::convertMoneyStyle(double value, bool spaceFlg) {
  // One division at a time in 64-bit reals, so every amount lands where the game's own did.
  double r = value;
  int k = 0;
  // The bound on k keeps the index inside UNITS. An amount that is still 1000 or more at the last
  // unit is shown as 999.99 AZ.
  while (r / 1000 >= 1 && k < 51) {
    r /= 1000;
    ++k;
  }
  r = std::floor(r * 100) / 100;
  const std::string text = rt::numberToString(r);
  const auto dot = text.find('.');
  std::string integer = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  if (spaceFlg) {
    while (rt::u16len(integer) < 3) integer = " " + integer;
  }
  if (r > 999) {
    integer = "999";
    fraction = "99";
  } else if (fraction.empty()) {
    // A whole number has no dot in its text and gets "00". A single digit gets a zero behind it,
    // so 1500 becomes 1.5 and reads 1.50 B.
    fraction = "00";
  } else if (rt::u16len(fraction) < 2) {
    fraction += "0";
  }
  return {integer, fraction, UNITS[static_cast<std::size_t>(k)]};
}

void Tutility::toEnabled(rt::DisplayObjectContainer* mc, bool enabled) {
  if (!mc) return;
  mc->setMouseEnabled(enabled);
  mc->setMouseChildren(enabled);
}

void Tutility::_stopAllClips(rt::DisplayObjectContainer& dc) { corvalt::McUtil::stopAllClips(dc); }

void Tutility::_playAllClips(rt::DisplayObjectContainer& dc) { corvalt::McUtil::playAllClips(dc); }

std::shared_ptr<rt::BitmapData> Tutility::mcToBitmapData(const rt::DisplayObject& mc, double posX,
                                                         double posY, double width, double height,
                                                         double scale) {
  // Transparent white, so that smoothed edges do not darken.
  auto bmd = std::make_shared<rt::BitmapData>(rt::toInt32(width * scale),
                                              rt::toInt32(height * scale), true, 0x00FFFFFF);
  // The shift must come before the scaling: it brings (posX, posY) to the picture's corner, and
  // the scaling then works from there. At scale 2 a point 10 to the right of posX lands on pixel
  // column 20. In the other order the shift itself would not be scaled.
  rt::Matrix m;
  m.translate(-posX, -posY);
  m.scale(scale, scale);
  bmd->draw(mc, m, rt::ColorTransform{}, std::nullopt, true);
  return bmd;
}

// The width of the range is worked out in doubles, so a wide range cannot overflow 32 bits there.
// For 1 to 6, a draw of 0.5 gives 0.5 * 6 = 3, then 3 + 1 = 4.
std::int32_t Tutility::getRandom(std::int32_t min, std::int32_t max) {
  return rt::toInt32(rt::random() * (static_cast<double>(max) - min + 1)) + min;
}

// Once a group is written, every later one must fill three digits. For 1000005 the millions give
// "1,", the empty thousands give "000," and the rest is padded to "005". A negative number never
// reaches a divider, so it goes out as plain digits.
std::string Tutility::getCommaString(std::int32_t data) {
  std::string out;
  bool written = false;
  std::int64_t t = data;
  for (std::int64_t divider : {1000000000LL, 1000000LL, 1000LL}) {
    if (t >= divider) {
      const std::int64_t q = t / divider;
      out += (written ? corvalt::Str::zeroPadding(static_cast<double>(q), 3) : std::to_string(q)) +
             ",";
      written = true;
      t %= divider;
    } else if (written) {
      out += "000,";
    }
  }
  out += written ? corvalt::Str::zeroPadding(static_cast<double>(t), 3) : std::to_string(t);
  return out;
}

void Tutility::ougiCircle(rt::Sprite& mc, double centerX, double centerY, double radius,
                          double startAngle, double sweep, const std::vector<std::int32_t>& line,
                          const std::vector<std::int32_t>& fill) {
  // A missing element counts as 0, so an empty line list means thickness 0 and an empty fill list
  // means colour 0 with alpha 0.
  auto at = [](const std::vector<std::int32_t>& v, std::size_t i) {
    return i < v.size() ? v[i] : 0;
  };
  corvalt::DrawUtil::drawCircularSector(mc.graphics(), centerX, centerY, radius, startAngle, sweep,
                                        static_cast<std::uint32_t>(at(fill, 0)), at(fill, 1),
                                        at(line, 1), static_cast<std::uint32_t>(at(line, 0)));
}

// Mixes each channel as old * (1 - lightness) + colour * lightness. With 0xFF8000 at 0.5 the
// multipliers are 0.5 and the offsets 127.5, 64 and 0. Text that is not a number counts as black.
// The six values are assigned, not accumulated, so a second call replaces the first tint, and
// alpha is left alone.
void Tutility::changeColor(rt::DisplayObject& _mc, const std::string& colorCode, double lightness) {
  const double n = rt::toNumber(colorCode);
  const std::uint32_t c = std::isnan(n) ? 0 : rt::toUint32(n);
  rt::ColorTransform ct = _mc.colorTransform();
  ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - lightness;
  ct.redOffset = ((c >> 16) & 0xFF) * lightness;
  ct.greenOffset = ((c >> 8) & 0xFF) * lightness;
  ct.blueOffset = (c & 0xFF) * lightness;
  _mc.setColorTransform(ct);
}

void Tutility::mcNextFrame(rt::MovieClip& mc) {
  if (mc.currentFrame() >= mc.totalFrames()) {
    mc.gotoAndStop(1);
  } else {
    mc.gotoAndStop(mc.currentFrame() + 1);
  }
}

void Tutility::mcExceptAllMouseEnaChildFalse(rt::DisplayObjectContainer& mc,
                                             const std::vector<const rt::DisplayObject*>& _get_mc) {
  for (int i = 0; i < mc.numChildren(); ++i) {
    const auto child = mc.getChildAt(i);
    if (auto* clip = child->asMovieClip()) {
      bool listed = false;
      for (const auto* keep : _get_mc) listed = listed || keep == clip;
      // This applies to listed clips too: being listed keeps only the clip's own mouseEnabled.
      // Children that are neither clips nor text fields are not touched.
      clip->setMouseChildren(false);
      if (!listed) clip->setMouseEnabled(false);
    } else if (auto* tf = dynamic_cast<rt::TextField*>(child.get())) {
      tf->setMouseEnabled(false);
    }
  }
}

std::shared_ptr<rt::BitmapData> Tutility::bitmapDataResize(const rt::BitmapData& src,
                                                           double scale) {
  auto out = std::make_shared<rt::BitmapData>(rt::toInt32(src.width() * scale),
                                              rt::toInt32(src.height() * scale), true, 0x00FFFFFF);
  rt::Matrix m;
  m.scale(scale, scale);
  out->draw(src, m, rt::ColorTransform{}, std::nullopt, true);
  return out;
}

std::string Tutility::getFileName(const Main* main, std::int32_t no) {
  return main->appPrefix + "_" + std::to_string(no) + ".png";
}

// Everything that can be refused is checked before the disk is touched: the store, the number, the
// list and the encoded picture. False can also mean that only the final flush failed, with the
// file already written and the list marked. Saving number 3 into an empty list pads it to null,
// null, null, 3.
bool Tutility::bitmapDataSave(Main* main, const rt::BitmapData& bmd, std::int32_t no) {
  if (!main || !main->so || no < 0) return false;
  rt::Value* saved = main->so->data.get(SAVED_PICTURES_KEY);
  if (!saved || !saved->isList()) return false;
  const std::vector<std::uint8_t> png = bmd.encodePng();
  if (png.empty()) return false;
  try {
    MyFile(getFileName(main, no)).write_new(rt::Value(rt::Bytes(png)));
  } catch (const std::exception&) {
    return false;
  }
  // The mark follows the file: it is set only once the picture is on the disk.
  rt::Array& list = saved->list();
  while (list.size() <= static_cast<std::size_t>(no)) list.push_back(rt::Value::null());
  list[static_cast<std::size_t>(no)] = rt::Value(no);
  return main->so->flush();
}

void Tutility::bitmapDataDelete(Main* main, std::int32_t no) {
  if (!main || !main->so || no < 0) return;
  MyFile file(getFileName(main, no));
  if (!file.exists()) return;
  file._delete();
  if (rt::Value* saved = main->so->data.get(SAVED_PICTURES_KEY); saved && saved->isList()) {
    rt::Array& list = saved->list();
    if (static_cast<std::size_t>(no) < list.size())
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(no));
  }
  main->so->flush();
}

// Each playing clip gives one line such as "name 3/12", followed by those of its descendants. A
// stopped clip is left out, but its children are still visited. The container passed in is not
// reported itself.
std::string Tutility::checkPlaying(const rt::DisplayObjectContainer& objects) {
  std::string out;
  for (int i = 0; i < objects.numChildren(); ++i) {
    const auto child = objects.getChildAt(i);
    if (auto* clip = child->asMovieClip()) {
      if (clip->isPlaying()) {
        out += clip->name() + " " + rt::numberToString(clip->currentFrame()) + "/" +
               rt::numberToString(clip->totalFrames()) + "\n";
      }
    }
    if (const auto* c = child->asContainer()) out += checkPlaying(*c);
  }
  return out;
}

}  // namespace game
