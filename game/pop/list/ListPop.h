#pragma once
// The management list (library symbol "ListPop"): three tabs, the facilities, the advertising
// areas and the uniforms. Built once with the main screen, it starts closed and is opened and
// closed any number of times. It spends nothing: its taps become popup bits with a number
// (buttonNo) that the main screen acts on.
//
// Popup bits: 1 close, 2 tab (buttonNo the tab), 4 facility details, 8 facility level-up,
// 16 facility purchase (buttonNo the facility), 32 area, 64 next page, 128 previous page,
// 256 uniform unlock, 512 uniform check box, 2048 uniform details.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pop/BasePop.h"
#include "game/system/MyScroll.h"
#include "runtime/display/Bitmap.h"

namespace game {

class AdvertiseSelect;
class FacilitySelect;
class UniformSelect;
class MainScene;

class ListPop : public BasePop {
 public:
  static constexpr std::int32_t TAB_FACILITY = 1;
  static constexpr std::int32_t TAB_ADVERTIZE = 2;
  static constexpr std::int32_t TAB_UNIFORM = 3;
  static constexpr std::int32_t TAB_MAX = 3;
  static constexpr double MOVE_LENGTH = 30;
  static constexpr int TIME_LENGTH = 500;
  // How far below its origin the tutorial finger's tip is drawn at rest.
  static constexpr double FINGER_TIP_Y = 20;

  static constexpr std::int32_t BIT_CLOSE = 1;
  static constexpr std::int32_t BIT_TAB = 2;
  static constexpr std::int32_t BIT_DETAIL = 4;
  static constexpr std::int32_t BIT_LEVEL_UP = 8;
  static constexpr std::int32_t BIT_FACILITY_BUY = 16;
  static constexpr std::int32_t BIT_AREA = 32;
  static constexpr std::int32_t BIT_NEXT_PAGE = 64;
  static constexpr std::int32_t BIT_PREV_PAGE = 128;
  static constexpr std::int32_t BIT_UNIFORM_UNLOCK = 256;
  static constexpr std::int32_t BIT_UNIFORM_CHECK = 512;
  static constexpr std::int32_t BIT_UNIFORM_DETAIL = 2048;

  ListPop();
  ~ListPop() override;

  // Builds the rows and scrollers once the list stands in the main screen, and closes it.
  void build();

  void _start(MainScene* mainScene, std::int32_t openFacilityNo = 0, bool isSE = true);
  void play_loop();
  void changeTab(std::int32_t tabNo, bool isSE = true);
  void listUpdate();
  void checkMoney();
  void updatecoin();
  void updatePoint();
  // Builds the uniform tab's rows again from the player state.
  void reloadUniformSelect();
  void updateHeaderNotice();
  void nextPage();
  void prevPage();
  void areaUiUpdate();
  // The six advertising rows show the areas of the current page.
  void showAreaPage();
  void levelUp(std::int32_t facilityNo);
  void tutorialfingerEnd();
  void _delete() override;

  // The press filter: the scroller coasts, or the last press and release lie 30 px or 500 ms
  // or more apart.
  bool isMoving() const;

  std::int32_t buttonNo = 0;
  std::int32_t tab = 0;
  std::int32_t page = 1;
  std::int32_t pageMax = 3;
  std::array<std::shared_ptr<FacilitySelect>, 19> listFacilities{};
  std::array<std::shared_ptr<AdvertiseSelect>, 7> listAdvetises{};
  // The uniform rows in list order from slot 0; the rest stay empty.
  std::array<std::shared_ptr<UniformSelect>, 24> listUniforms{};
  // The headings of the point and paid uniforms (only after the first capsule tutorial).
  std::shared_ptr<rt::Bitmap> normalUniformTag, billingUniformTag;
  // Whether the first capsule tutorial was done at the last rebuild of the uniform rows.
  bool uniformTagsShown = false;
  std::array<std::shared_ptr<rt::DisplayObjectContainer>, 4> tabHitArea{};
  std::array<std::shared_ptr<rt::MovieClip>, 4> tabPicture{};
  std::array<std::shared_ptr<rt::MovieClip>, 4> notice{};
  std::array<std::shared_ptr<rt::Sprite>, 4> container{};
  std::array<std::shared_ptr<rt::DisplayObject>, 4> mask{};
  std::array<std::unique_ptr<MyScroll>, 4> scroll{};
  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> areaRightButton;
  std::shared_ptr<rt::DisplayObjectContainer> areaLeftButton;
  std::shared_ptr<rt::MovieClip> tutorialFinger;
  std::shared_ptr<rt::DisplayObjectContainer> listHeader;

  // The press record, stage coordinates and milliseconds.
  double downX = 0, downY = 0, upX = 0, upY = 0;
  int downTime = 0, upTime = 0;

 private:
  MainScene* mainScene = nullptr;
  bool built = false;
};

}  // namespace game
