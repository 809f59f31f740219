#pragma once
// What a capsule series holds (library symbol "GachaDetailPop"): three tabs, the series'
// description picture, the lineup (every prize as a row, SR first, then R, then N) and the notes
// with a scroll bar. Bits: 1 close, 2 a tab (its number in buttonNo).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pop/BasePop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace game {

class GachaItem;
class MyScroll;

class GachaDetailPop : public BasePop {
 public:
  static constexpr std::int32_t TAB_DETAIL = 1;
  static constexpr std::int32_t TAB_EMISSION_RATE = 2;
  static constexpr std::int32_t TAB_WARNING = 3;
  static constexpr std::int32_t TAB_MAX = 3;
  static constexpr double ROW_SPACING = 144;

  GachaDetailPop();
  ~GachaDetailPop() override;
  static std::shared_ptr<GachaDetailPop> create();

  void _start(std::int32_t seriesIndex);
  void play_loop();
  void changeTab(std::int32_t tabNo);
  void _delete() override;
  std::int32_t selectedTab() const { return _selectedTab; }
  std::int32_t seriesId() const { return _seriesId; }

  std::int32_t buttonNo = 0;
  std::array<std::shared_ptr<rt::MovieClip>, TAB_MAX + 1> tabs;
  std::array<std::shared_ptr<rt::DisplayObject>, TAB_MAX + 1> masks;
  std::array<std::shared_ptr<rt::Sprite>, TAB_MAX + 1> containers;
  std::array<std::unique_ptr<MyScroll>, TAB_MAX + 1> scrolls;
  std::vector<std::shared_ptr<GachaItem>> gachaItems;
  std::shared_ptr<rt::Bitmap> detailBitmap;
  std::shared_ptr<rt::Sprite> scrollHandler, scrollBar;
  std::shared_ptr<rt::MovieClip> emissionDisp;
  std::shared_ptr<rt::DisplayObject> line, bokashiTop, bokashiBottom;

 private:
  std::int32_t _selectedTab = 0;
  std::int32_t _seriesId = 0;
};

}  // namespace game
