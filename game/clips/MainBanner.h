#pragma once
// The banner carousel of the main screen's header. It shows one banner at a time from a list
// fixed when it is built (the house-ad wall, the official social-media page, then the capsule
// series flagged for the carousel once the first gacha tutorial is done), slides on every ten
// seconds, follows horizontal swipes with wrap-around and reports a tap on the current banner as
// a bit of `buttonFlg`. Touches are only recorded between frames; the main screen steps it once
// a frame, reads the bits and clears them.
//
// Three slots serve any number of banners: a slide moves them and swaps one picture half-way,
// and its end gives the three slots their pictures anew from the bitmap cache.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/clips/Dot.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Geom.h"
#include "runtime/display/MovieClip.h"

namespace rt {
class MouseEvent;
}

namespace game {

class Main;

class MainBanner : public rt::MovieClip {
 public:
  static constexpr std::int32_t BANNER_TYPE_JISHA = 1;
  static constexpr std::int32_t BANNER_TYPE_X = 100;
  static constexpr std::int32_t BANNER_TYPE_GACHA_MIN = 1000;
  static constexpr std::int32_t MOVE_RIGHT = 1;
  static constexpr std::int32_t MOVE_LEFT = 2;
  static constexpr std::int32_t MOVE_TOTAL_FRAME = 6;
  static constexpr std::int32_t MOVE_HALF_FRAME = 3;
  static constexpr double SLOT_STEP = 172;
  static constexpr double SWIPE_MIN = 10;

  MainBanner();
  static std::shared_ptr<MainBanner> create();

  void play_loop();
  void nextPage();
  void prevPage();
  void changeBannerBmp(std::int32_t slot, std::int32_t index);
  void _delete();

  // Taps since the main screen last cleared them: 1 house-ad wall, 2 social page, 4 a series.
  std::int32_t buttonFlg = 0;

  std::vector<std::int32_t> bannerDispIds;
  std::int32_t bannerNumMax = 0;
  std::int32_t bannerIndexMax = -1;
  std::array<std::shared_ptr<rt::DisplayObjectContainer>, 3> bannerVec;
  std::array<std::shared_ptr<rt::Bitmap>, 3> bannerBmps;
  std::vector<std::shared_ptr<Dot>> dots;
  std::int32_t currentSeriesIndex = 0;
  std::int32_t nextSeriesIndex = 0;
  std::int32_t prevSeriesIndex = 0;
  std::int32_t isPageChange = 0;
  std::int32_t moveCurrentFrame = 0;
  double bannerMoveSpeed = 0;
  double bannerLeadSpeed = 0;
  std::int32_t keikaFrame = 0;
  std::int32_t keikaFrameMax = 200;
  std::int32_t screenTouchEventFlg = 0;
  rt::Point touchDownPoint;
  rt::Point touchUpPoint;
  std::shared_ptr<rt::DisplayObjectContainer> dummy;

 private:
  void setSeriesIndex(std::int32_t index);
  void startSlide(std::int32_t direction);
  void checkTapAction();
  void swipe(bool anyDistance);
  std::int32_t wrap(std::int32_t index) const;
  void onDown(rt::MouseEvent& e);
  void onUp(rt::MouseEvent& e);
  void onOut(rt::MouseEvent& e);

  Main* main;
  // Speeds of the three slots in the running slide.
  std::array<double, 3> slotSpeed{};
};

}  // namespace game
