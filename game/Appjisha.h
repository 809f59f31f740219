#pragma once
// The house app wall: a full-screen page of the maker's game server listing the maker's other
// apps, between a title picture and a close button over a dark background. No time-out; the
// close button shows while loading, a failed page leaves the wall open without a page, and the
// close button keeps the loaded page for the next show. The ad manager creates, shows, hides and
// drops it; the page loader AdAppJisha owns its web view.
#include <cstdint>
#include <memory>
#include <string>

#include "game/HouseAdClip.h"

namespace rt {
class BitmapData;
class DisplayObjectContainer;
}  // namespace rt

namespace game {

class AdAppJisha;

class Appjisha : public HouseAdClip {
 public:
  Appjisha();
  ~Appjisha() override;

  // The constructor's arguments; the mode has no effect.
  void setup(rt::DisplayObjectContainer* root, const std::string& host, std::int32_t appId,
             const std::string& appVersion, std::int32_t mode,
             std::shared_ptr<rt::BitmapData> background,
             std::shared_ptr<rt::BitmapData> closeButton, std::shared_ptr<rt::BitmapData> title,
             const std::string& language = "ja");
  void _start();
  void call_stop(std::int32_t flg);
  void _remove();
  void _complete();
  void _error();
  void onClose();

  // The display size the wall lays itself out for; the height capped at 1280.
  static void displaySize(double resX, double resY, bool desktop, std::int32_t& width,
                          std::int32_t& height);

  const std::unique_ptr<AdAppJisha>& loader() const { return loader_; }

 private:
  HouseAdView* pageLoader() const override;

  std::shared_ptr<rt::DisplayObjectContainer> mc_haikei, mc_moji, button_close;
  std::shared_ptr<rt::DisplayObject> mc_blackCover, mc_in;
  std::shared_ptr<rt::MovieClip> anim_loading;
  std::unique_ptr<AdAppJisha> loader_;
};

}  // namespace game
