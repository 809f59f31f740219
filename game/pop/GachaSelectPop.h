#pragma once
// The capsule gacha screen (library symbol "GachaSelectPop"): the server's series in a swiped
// carousel of three banners over two sliding pages, the draw buttons, and the hosted result grid
// with the draw presentation above it. Bits of buttonFlg, tested by the main screen in order:
// 1 back, 2 left, 4 right, 8 plus (shop), 16 detail, 32 ticket draw, 64 single jewel draw (also
// the grid's one-more), 128 ten-draw (also the grid's ten-more), 256 the grid's OK, 512 the
// grid's character dress-up, 1024 the grid's cafe dress-up, 2048 skip, 4096 the tap catcher.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/lib/ServerAccess/GachaInfo.h"
#include "game/pop/BasePop.h"

namespace game {

class MainScene;
class GachaResult;
class GachaPerformance;
class GachaPage;
class GachaBanner;

class GachaSelectPop : public BasePop {
 public:
  static constexpr std::int32_t MOVE_RIGHT = 1;
  static constexpr std::int32_t MOVE_LEFT = 2;
  static constexpr std::int32_t MOVE_TOTAL_FRAME = 6;
  static constexpr std::int32_t MOVE_HALF_FRAME = 3;
  static constexpr double BANNER_STEP = 172;
  // A swipe: released within this many ms of the press, farther than this many pixels across.
  static constexpr double SWIPE_MS = 200;
  static constexpr double SWIPE_PX = 80;

  GachaSelectPop();
  static std::shared_ptr<GachaSelectPop> create();

  void _start(MainScene* mainScene);
  void play_loop();
  void nextPage();
  void prevPage();
  void updateUI();
  void headerJewelUpdate();
  void startResult(bool isUseTicket);
  void endResult();
  void startPerformance();
  void tapGacha();
  void skipPerformance();
  std::int32_t currentSeriesIndex() const { return _currentSeriesIndex; }
  std::int32_t totalGachaTicket() const;
  void _delete() override;

  // The ten-draw button's frame for a series' multi-draw count.
  static const char* jurenLabel(std::int32_t multiCount);
  // The end date as shown: "-" becomes "/", then " まで".
  static std::string termText(const std::string& endTime);

  MainScene* mainScene = nullptr;
  std::shared_ptr<rt::MovieClip> gachaHeader;
  std::shared_ptr<rt::MovieClip> gachaFooter;
  std::shared_ptr<GachaResult> gachaResult;
  std::shared_ptr<GachaPerformance> gachaPerformance;
  std::shared_ptr<rt::DisplayObjectContainer> backButton, jewelPlusButton, leftButton, rightButton;
  std::shared_ptr<rt::DisplayObjectContainer> detailButton, ticketGachaOnceButton,
      jewelGachaOnceButton;
  std::shared_ptr<rt::MovieClip> jewelGachaJurenButton;

  std::int32_t screenTouchEventFlg = 0;
  double touchDownTime = 0, touchUpTime = 0;
  double touchDownX = 0, touchDownY = 0, touchUpX = 0, touchUpY = 0;
  std::int32_t _currentSeriesIndex = -1;
  std::int32_t nextSeriesIndex = -1;
  std::int32_t prevSeriesIndex = -1;
  std::int32_t gachaSeriesIndexMax = -1;
  std::array<std::shared_ptr<GachaPage>, 2> pageVec;
  std::array<std::shared_ptr<GachaBanner>, 3> bannerVec;
  std::int32_t isPageChange = 0;
  std::int32_t moveCurrentFrame = 0;
  double pageMoveSpeed = 0, bannerMoveSpeed = 0, bannerLeadSpeed = 0;

 private:
  const std::vector<GachaInfo>& series() const;
  // The series at a list index; null outside the list.
  const GachaInfo* seriesAt(std::int32_t index) const;
  std::int32_t wrap(std::int32_t index) const;
  void setSeriesIndex(std::int32_t index);
  void updatePage();
  void updateFooter();
  void updateJurenButtonDisp();
  void startSlide(std::int32_t direction);
  void slideStep();
  void setFooterInfoVisible(bool v);
  template <class T = rt::DisplayObjectContainer>
  std::shared_ptr<T> footerPart(const char* name) const;
  void setText(const std::shared_ptr<rt::MovieClip>& from, const char* path, const std::string& t);
};

}  // namespace game
