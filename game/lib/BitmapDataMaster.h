#pragma once
// The bitmap cache: every library picture the game shows is drawn here once per name and scale
// and kept for the whole run, so the many clips that show one meal or face share one copy. On
// top of it: frame sets for the frame sprites, one-colour silhouettes, and fresh composites
// (dress-up icons, the tiled cafe wall and floor) that belong to their caller.
//
// Pixel data in the cache belong to the cache: a bitmap showing them is detached before its tree
// goes to the display-tree disposer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"

namespace rt {
class BitmapData;
}

namespace game {

class Main;

class BitmapDataMaster : public rt::MovieClip {
 public:
  using Picture = std::shared_ptr<rt::BitmapData>;
  // Slot 0 empty, frames 1 to n.
  using FrameSet = std::vector<Picture>;

  static constexpr std::uint32_t SILHOUETTE_DARK_BLUE = 0x1C3C73;
  static constexpr int ICON_SIZE = 100;

  explicit BitmapDataMaster(Main* main);

  // The cached picture of that name at that scale; none when the library has no such picture.
  Picture getGameBmp(const std::string& tag, double scale = 1);
  // "uniform" + id, or the picture of uniform 101 (paid uniforms) or 1 when it is missing.
  Picture getUniformBmp(std::int32_t uniformIdTemp, double scale = 1);
  // The cached one-colour (grey) version; the first colour asked for a name and scale is kept.
  Picture getGameSilhouetteBmp(const std::string& tag, std::uint32_t hex, double scale = 1);
  Picture getGameMonochromeBmp(const std::string& tag, double scale = 1);

  FrameSet getLaneElementAll(std::int32_t stageNo);
  FrameSet getLaneElementShadowAll(std::int32_t stageNo);
  FrameSet getMainCharacterMouthAll();
  FrameSet getMainCharacterEyeAll(std::int32_t charTypeNo);
  FrameSet getCharacterAll(std::int32_t characterNo);
  FrameSet getCustomerMouthAll(bool isChild);
  FrameSet getCustomerEyeAll(bool isChild);
  FrameSet getHowToPlayAll(const std::string& tag, std::int32_t maxNum);

  // New pixel data at every call, owned by the caller.
  Picture getHeadIconBitmapData(std::int32_t id);
  Picture getBodyIconBitmapData(std::int32_t id);
  Picture getWallBitmapData(const std::string& tag);
  Picture getCafeFloorBitmapData(const std::string& tag);

  // A new transparent copy of ceil(w × widthPer) by ceil(h × heightPer), drawn smoothed.
  static Picture resizeBitmap(const rt::BitmapData& src, double widthPer, double heightPer);
  static Picture silhouetteFilter(const rt::BitmapData& bmp);
  static Picture grayScaleFilter(const rt::BitmapData& bmp);

  // "name_SIZE_" + scale × 100.
  static std::string key(const std::string& tag, double scale);

  // Held and not used.
  Main* main;

 private:
  // The library picture redrawn at the scale, cached under key; none is stored as absent.
  Picture lookUp(const std::string& key, const std::string& name, double scale);
  static void blend(rt::BitmapData& onto, const Picture& picture, int x, int y);

  std::map<std::string, Picture> cache;
  Picture manekinBody;
  Picture manekinHead;
};

}  // namespace game
