/*
 * Draws scaled copies of library pictures on first request and hands the same copy to later
 * callers. A getter builds a text key from name, scale and variant, tries the map, and on a miss
 * goes through lookUp, which reads the library and resizes. Silhouettes and grey versions start
 * from getGameBmp, so asking for one also caches the plain picture. Frame sets are loops over
 * these getters, while icons, wall and floor blend cached pictures into a new bitmap. A missing
 * picture travels through all of this as a null pointer.
 */
#include "game/lib/BitmapDataMaster.h"

#include <cmath>

#include "game/corvalt/utility/BitmapUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Tutility.h"
#include "runtime/assets/Library.h"
#include "runtime/render/BitmapData.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

// Gives null while the library is not loaded or lacks the name, so callers test one pointer
// instead of two conditions.
BitmapDataMaster::Picture libraryPicture(const std::string& name) {
  auto& lib = rt::Library::instance();
  if (!lib.loaded() || !lib.hasPicture(name)) return nullptr;
  return lib.bitmap(name);
}

std::string num(std::int32_t n) { return std::to_string(n); }

}  // namespace

// The two mannequin pictures are fetched here once, at library size and outside the cache. If the
// library is not loaded yet they stay null for this object's life, and the icons are then drawn
// without them.
BitmapDataMaster::BitmapDataMaster(Main* mainTemp) : main(mainTemp) {
  manekinBody = libraryPicture("IMG_MANEKIN_BODY");
  manekinHead = libraryPicture("IMG_MANEKIN_HEAD");
  Tutility::toEnabled(this, false);
}

// Name and scale together identify a copy: "kisekaeSkin1005" at 0.75 gives
// "kisekaeSkin1005_SIZE_75". The variant getters append their suffix after this, so a variant
// cannot replace the plain picture.
std::string BitmapDataMaster::key(const std::string& tag, double scale) {
  return tag + "_SIZE_" + rt::numberToString(scale * 100);
}

BitmapDataMaster::Picture BitmapDataMaster::resizeBitmap(const rt::BitmapData& src, double widthPer,
                                                         double heightPer) {
  // Rounding up keeps the last partly covered column and row: a 33 pixel wide source at 0.75 needs
  // 24.75 and gets 25. The fill has alpha 0, so whatever the drawing leaves uncovered is
  // transparent.
  auto out = std::make_shared<rt::BitmapData>(static_cast<int>(std::ceil(src.width() * widthPer)),
                                              static_cast<int>(std::ceil(src.height() * heightPer)),
                                              true, 0x00FFFFFF);
  // The matrix takes the exact factors, not the rounded size, so the proportions of the source are
  // kept.
  rt::Matrix m;
  m.scale(widthPer, heightPer);
  out->draw(src, m, rt::ColorTransform{}, std::nullopt, true);
  // A resized stand-in is still one: its caption stays readable when mirrored.
  out->setPlaceholder(src.placeholder());
  return out;
}

// Does not look in the cache itself: it draws anew and overwrites the entry, so callers check the
// map first. Holders of an earlier copy keep theirs, but would no longer share it with later
// callers.
BitmapDataMaster::Picture BitmapDataMaster::lookUp(const std::string& k, const std::string& name,
                                                   double scale) {
  Picture made;
  try {
    if (auto picture = libraryPicture(name)) made = resizeBitmap(*picture, scale, scale);
  } catch (...) {
    // A failure while reading or resizing ends as a missing picture, so one bad asset does not
    // stop the caller from building the rest.
    made = nullptr;
  }
  // A null result is stored too, but the getters accept only non-null entries, so the next request
  // tries the library again. A picture asked for before the library was loaded can therefore still
  // turn up later.
  cache[k] = made;
  return made;
}

// Even at scale 1 the result is a redrawn copy, not the library's own bitmap. It is shared by
// everyone who asks for the same key, so drawing into it would change it on all of them.
BitmapDataMaster::Picture BitmapDataMaster::getGameBmp(const std::string& tag, double scale) {
  const std::string k = key(tag, scale);
  if (auto it = cache.find(k); it != cache.end() && it->second) return it->second;
  return lookUp(k, tag, scale);
}

// Tries the cache, then the library, then one substitute. With no picture of their own, id 105
// ends at "uniform101" and id 7 at "uniform1".
BitmapDataMaster::Picture BitmapDataMaster::getUniformBmp(std::int32_t uniformIdTemp,
                                                          double scale) {
  const std::string name = ConstantTag::BMP_UNIFORM + num(uniformIdTemp);
  const std::string k = key(name, scale);
  if (auto it = cache.find(k); it != cache.end() && it->second) return it->second;
  if (auto picture = lookUp(k, name, scale)) return picture;
  // One fallback level: a missing fallback picture gives none instead of asking for itself.
  const std::int32_t fallback = uniformIdTemp >= 100 ? 101 : 1;
  // Ids 101 and 1 are their own substitutes, so when one of those is missing the answer is null
  // without a second search.
  Picture picture =
      fallback == uniformIdTemp ? nullptr : getGameBmp(ConstantTag::BMP_UNIFORM + num(fallback), 1);
  // The substitute is stored under the requested id's key, replacing the null that lookUp left
  // there. Later calls return it from the first check and do not search for the missing picture
  // again.
  cache[k] = picture;
  return picture;
}

// Recolours the plain picture already drawn at the requested scale, so the outline matches what
// getGameBmp returns for the same name and scale. A missing plain picture or an exception gives
// null, which is retried on the next call.
BitmapDataMaster::Picture BitmapDataMaster::getGameSilhouetteBmp(const std::string& tag,
                                                                 std::uint32_t hex, double scale) {
  const std::string k = key(tag, scale) + "_SILHOUETTE";
  if (auto it = cache.find(k); it != cache.end() && it->second) return it->second;
  Picture made;
  try {
    if (auto plain = getGameBmp(tag, scale)) made = corvalt::BitmapUtil::silhouette(*plain, hex);
  } catch (...) {
    made = nullptr;
  }
  cache[k] = made;
  return made;
}

// Same path as the silhouette getter, with its own suffix, so the grey, one-colour and plain
// versions of a picture can be cached side by side.
BitmapDataMaster::Picture BitmapDataMaster::getGameMonochromeBmp(const std::string& tag,
                                                                 double scale) {
  const std::string k = key(tag, scale) + "_MONOCHROME";
  if (auto it = cache.find(k); it != cache.end() && it->second) return it->second;
  Picture made;
  try {
    if (auto plain = getGameBmp(tag, scale)) made = corvalt::BitmapUtil::monochrome(*plain);
  } catch (...) {
    made = nullptr;
  }
  cache[k] = made;
  return made;
}

// --- frame sets ---

BitmapDataMaster::FrameSet BitmapDataMaster::getLaneElementAll(std::int32_t stageNo) {
  // One extra slot lets the index equal the meal's position within its stage.
  const std::int32_t n = ConstantTag::MEAL_PER_STAGE_MAX;
  FrameSet set(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    // Turns a position within the stage into the global meal number: stage 3, position 2 gives 6 ×
    // 2 + 2 = 14, hence "meal014". Stage 18, position 6 reaches 108, the value of MEAL_MAX.
    const double meal = static_cast<double>(n) * (stageNo - 1) + i;
    set[static_cast<std::size_t>(i)] =
        getGameBmp(ConstantTag::BMP_MEAL + corvalt::Str::zeroPadding(meal, 3));
  }
  return set;
}

// Numbers the meals exactly as getLaneElementAll does, so slot i of both sets shows the same meal.
// Change the formula in both places together.
BitmapDataMaster::FrameSet BitmapDataMaster::getLaneElementShadowAll(std::int32_t stageNo) {
  const std::int32_t n = ConstantTag::MEAL_PER_STAGE_MAX;
  FrameSet set(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double meal = static_cast<double>(n) * (stageNo - 1) + i;
    set[static_cast<std::size_t>(i)] = getGameSilhouetteBmp(
        ConstantTag::BMP_MEAL + corvalt::Str::zeroPadding(meal, 3), SILHOUETTE_DARK_BLUE);
  }
  return set;
}

// A missing frame leaves a null slot and the set keeps its length, so whoever shows a frame has to
// test it first.
BitmapDataMaster::FrameSet BitmapDataMaster::getMainCharacterMouthAll() {
  FrameSet set(6);
  for (std::int32_t i = 1; i <= 5; ++i)
    set[static_cast<std::size_t>(i)] = getGameBmp(ConstantTag::BMP_MAIN_CHARACTER_MOUTH + num(i));
  return set;
}

// Picks the eye series by character type: CHAR_TYPE_FUWAN uses pictures 11 to 19, the other types
// 1 to 9. The slots run from 1 to 9 either way, so a frame number means the same slot for each
// character.
BitmapDataMaster::FrameSet BitmapDataMaster::getMainCharacterEyeAll(std::int32_t charTypeNo) {
  FrameSet set(10);
  for (std::int32_t i = 1; i <= 9; ++i) {
    Picture p;
    if (charTypeNo == ConstantTag::CHAR_TYPE_FUWAN) {
      p = getGameBmp(ConstantTag::BMP_MAIN_CHARACTER_EYE + num(10 + i));
    } else if (charTypeNo == ConstantTag::CHAR_TYPE_PUPURU) {
      // Same pictures as the general case but smaller. The scale is part of the key, so these
      // copies do not displace the full-size ones.
      p = getGameBmp(ConstantTag::BMP_MAIN_CHARACTER_EYE + num(i), 0.85);
    } else {
      p = getGameBmp(ConstantTag::BMP_MAIN_CHARACTER_EYE + num(i));
    }
    set[static_cast<std::size_t>(i)] = p;
  }
  return set;
}

// The underscore separates customer from part: customer 12, part 3 is "mob12_3". Without it,
// customer 1 part 23 and customer 12 part 3 would read alike.
BitmapDataMaster::FrameSet BitmapDataMaster::getCharacterAll(std::int32_t characterNo) {
  FrameSet set(6);
  for (std::int32_t i = 1; i <= 5; ++i)
    set[static_cast<std::size_t>(i)] =
        getGameBmp(ConstantTag::BMP_MOB_CHARACTER_PARTS + num(characterNo) + "_" + num(i));
  return set;
}

// Children use pictures 11 to 13 and adults 1 to 3, both stored in slots 1 to 3.
BitmapDataMaster::FrameSet BitmapDataMaster::getCustomerMouthAll(bool isChild) {
  FrameSet set(4);
  for (std::int32_t i = 1; i <= 3; ++i)
    set[static_cast<std::size_t>(i)] =
        getGameBmp(ConstantTag::BMP_MOB_CHARACTER_MOUTH + num(isChild ? 10 + i : i));
  return set;
}

// Follows the numbering of the mouths: 11 to 14 for children, 1 to 4 for adults.
BitmapDataMaster::FrameSet BitmapDataMaster::getCustomerEyeAll(bool isChild) {
  FrameSet set(5);
  for (std::int32_t i = 1; i <= 4; ++i)
    set[static_cast<std::size_t>(i)] =
        getGameBmp(ConstantTag::BMP_MOB_CHARACTER_EYE + num(isChild ? 10 + i : i));
  return set;
}

BitmapDataMaster::FrameSet BitmapDataMaster::getHowToPlayAll(const std::string& tag,
                                                             std::int32_t maxNum) {
  // A negative count is treated as 0 and gives a single empty slot. Unclamped, -5 would wrap to an
  // enormous unsigned size.
  FrameSet set(static_cast<std::size_t>(maxNum < 0 ? 0 : maxNum) + 1);
  for (std::int32_t i = 1; i <= maxNum; ++i)
    set[static_cast<std::size_t>(i)] = getGameBmp(tag + num(i));
  return set;
}

// --- composites ---

void BitmapDataMaster::blend(rt::BitmapData& onto, const Picture& picture, int x, int y) {
  // A missing layer is skipped, so a composite still shows the layers that exist.
  if (!picture) return;
  onto.copyPixels(*picture, 0, 0, picture->width(), picture->height(), x, y, true);
}

// Layers are drawn back to front: body, bare head, then the head item at three quarters of its
// size. Id 5 selects "kisekaeSkin1005".
BitmapDataMaster::Picture BitmapDataMaster::getHeadIconBitmapData(std::int32_t id) {
  auto icon = std::make_shared<rt::BitmapData>(ICON_SIZE, ICON_SIZE, true, 0x00000000);
  icon->lock();
  blend(*icon, manekinBody, 30, 60);
  blend(*icon, manekinHead, 18, 27);
  blend(*icon,
        getGameBmp(ConstantTag::BMP_KISEKAE_SKIN +
                       num(ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD_START_NO + id),
                   0.75),
        5, 6);
  icon->unlock();
  return icon;
}

// Here the item goes between body and head, so the head stays in front of the clothes. Id 5
// selects "kisekaeSkin2005".
BitmapDataMaster::Picture BitmapDataMaster::getBodyIconBitmapData(std::int32_t id) {
  auto icon = std::make_shared<rt::BitmapData>(ICON_SIZE, ICON_SIZE, true, 0x00000000);
  icon->lock();
  blend(*icon, manekinBody, 30, 60);
  blend(*icon,
        getGameBmp(ConstantTag::BMP_KISEKAE_SKIN +
                       num(ConstantTag::KISEKAE_SKIN_CATEGORY_BODY_START_NO + id),
                   0.75),
        26, 64);
  blend(*icon, manekinHead, 18, 27);
  icon->unlock();
  return icon;
}

// Repeats one strip eight times at 80 pixel steps, the last at x = 560, to fill 640 by 400. When
// the strip is missing the result is a transparent bitmap, not null.
BitmapDataMaster::Picture BitmapDataMaster::getWallBitmapData(const std::string& tag) {
  auto wall = std::make_shared<rt::BitmapData>(8 * 80, 400, true, 0x00000000);
  const Picture strip = getGameBmp(tag);
  wall->lock();
  for (int i = 0; i < 8; ++i) blend(*wall, strip, 80 * i, 0);
  wall->unlock();
  return wall;
}

// Lays a grid of 5 by 6 tiles at 128 pixel steps, 640 by 768 in all; the last tile starts at (512,
// 640). As with the wall, a missing tile gives a transparent bitmap.
BitmapDataMaster::Picture BitmapDataMaster::getCafeFloorBitmapData(const std::string& tag) {
  auto floor = std::make_shared<rt::BitmapData>(5 * 128, 6 * 128, true, 0x00000000);
  const Picture tile = getGameBmp(tag);
  floor->lock();
  for (int column = 0; column < 5; ++column)
    for (int row = 0; row < 6; ++row) blend(*floor, tile, 128 * column, 128 * row);
  floor->unlock();
  return floor;
}

// Works straight on the given pixels with a fixed grey and stores nothing in the cache, so
// repeated calls do the work again.
BitmapDataMaster::Picture BitmapDataMaster::silhouetteFilter(const rt::BitmapData& bmp) {
  return corvalt::BitmapUtil::silhouette(bmp, 0xB4B4B4);
}

// The uncached counterpart of getGameMonochromeBmp, for a bitmap that has no library name.
BitmapDataMaster::Picture BitmapDataMaster::grayScaleFilter(const rt::BitmapData& bmp) {
  return corvalt::BitmapUtil::monochrome(bmp);
}

}  // namespace game
