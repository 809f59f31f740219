#pragma once
// The dummy banner: a translucent black area holding a light grey banner that moves between
// three layouts (full size at the top left; 70 % centred at the top; 70 % centred at the
// bottom). While shown, a refresh timer picks a layout at random; releasing a tap on it stops
// the timer and moves on to the next layout.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/stage/Timer.h"

namespace game {

class MaxStubBannerAdView : public rt::Sprite {
 public:
  static constexpr std::int32_t BANNER_WIDTH = 320;
  static constexpr std::int32_t BANNER_HEIGHT = 50;

  explicit MaxStubBannerAdView(std::string title, double scale = 2);
  ~MaxStubBannerAdView() override;

  void setAdUnitId(const std::string& adUnitId);
  // The refresh timer: started by the stub when it shows the banner, stopped when it hides it.
  void startRefresh();
  void stopRefresh();
  bool isRefreshing() const { return timer_.running(); }
  double getAutoRefreshInterval() const { return autoRefreshInterval_; }
  void setAutoRefreshInterval(double sec);
  void dispose();

  int layoutIndex() const { return layout_; }
  void setLayout(int index);

  double adScale() const { return adScale_; }
  std::int32_t adWidth() const { return adWidth_; }
  std::int32_t adHeight() const { return adHeight_; }
  std::string text() const;

 private:
  void redraw();

  std::string title_;
  std::string adUnitId_ = "null";
  double adScale_;
  std::int32_t adWidth_;
  std::int32_t adHeight_;
  double autoRefreshInterval_ = 15;
  int layout_ = 1;
  rt::Timer timer_;
  std::shared_ptr<rt::MovieClip> look_;
  std::shared_ptr<rt::TextField> label_;
};

}  // namespace game
