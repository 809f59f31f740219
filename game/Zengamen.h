#pragma once
// The house full-screen ad: one page of the maker's game server in a frame with a close button,
// over a dimmed screen, with a loading animation and a 3-second time-out. The ad manager
// creates, starts and stops it; the page loader AdZengamen owns its web view.
#include <cstdint>
#include <memory>
#include <string>

#include "game/HouseAdClip.h"

namespace rt {
class DisplayObjectContainer;
class Timer;
}  // namespace rt

namespace game {

class AdZengamen;

class Zengamen : public HouseAdClip {
 public:
  static constexpr double TIMEOUT_MS = 3000;

  Zengamen();
  ~Zengamen() override;

  // The constructor's arguments: the root the clip shows on, the game-server host, the app
  // number, the app version and the language.
  void setup(rt::DisplayObjectContainer* root, const std::string& host, std::int32_t appId,
             const std::string& appVersion, const std::string& language = "ja");
  void _start();
  void call_zengamen_stop(std::int32_t flg);
  void set_alpha(double value = 0.6);
  void _remove();
  void _complete();
  void _error();
  void onClose();

  // The display size handed to the page: the stage's, widened or lengthened to the screen's
  // proportions (the desktop build: the stage's).
  static void displaySize(double resX, double resY, bool desktop, std::int32_t& width,
                          std::int32_t& height);

  std::int32_t timerFlg = 0;
  const std::unique_ptr<AdZengamen>& loader() const { return loader_; }

 private:
  HouseAdView* pageLoader() const override;
  void park();
  void onTimeout();

  std::shared_ptr<rt::DisplayObject> mc_haikei, mc_adDummy, button_close;
  std::shared_ptr<rt::MovieClip> mc_adFrame, anim_loading;
  std::unique_ptr<AdZengamen> loader_;
  std::unique_ptr<rt::Timer> timer_;
};

}  // namespace game
