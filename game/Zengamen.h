#pragma once
// The house full-screen ad: one page of the maker's game server in a frame with a close button,
// over a dimmed screen, with a loading animation and a 3-second time-out. The ad manager
// creates, starts and stops it; the page loader AdZengamen owns its web view.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"

namespace rt {
class DisplayObjectContainer;
class Timer;
}  // namespace rt

namespace game {

class AdZengamen;

class Zengamen : public rt::MovieClip {
 public:
  static constexpr const char* VERSION = "2.0.2";
  static constexpr std::int32_t STAT_NOT_COMMUNICATING = 0;
  static constexpr std::int32_t STAT_CONNECTING = 1;
  static constexpr std::int32_t STAT_SUCCESS = 2;
  static constexpr std::int32_t STAT_FAILURE = 9;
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
  void setCompleteCallback(std::function<void()> f) { completeCallback = std::move(f); }
  void setFailedCallback(std::function<void()> f) { failedCallback = std::move(f); }
  void setStopCallback(std::function<void(std::int32_t)> f) { stopCallback = std::move(f); }
  void _complete();
  void _error();
  void onClose();
  void _chudan();
  void _onActive();
  bool isStart() const;
  std::string version() const { return VERSION; }
  // Releases the loader's web view (a dropped clip keeps no view behind).
  void releaseView();

  // The display size handed to the page: the stage's, widened or lengthened to the screen's
  // proportions (the desktop build: the stage's).
  static void displaySize(double resX, double resY, bool desktop, std::int32_t& width,
                          std::int32_t& height);

  std::int32_t stat = STAT_NOT_COMMUNICATING;
  std::int32_t timerFlg = 0;
  std::string language = "ja";
  const std::unique_ptr<AdZengamen>& loader() const { return loader_; }

 private:
  void park();
  void onTimeout();

  rt::DisplayObjectContainer* root_ = nullptr;
  std::shared_ptr<rt::DisplayObject> mc_haikei, mc_adDummy, button_close;
  std::shared_ptr<rt::MovieClip> mc_adFrame, anim_loading;
  std::unique_ptr<AdZengamen> loader_;
  std::unique_ptr<rt::Timer> timer_;
  rt::ListenerId closeId_ = 0;
  std::function<void()> completeCallback, failedCallback;
  std::function<void(std::int32_t)> stopCallback;
};

}  // namespace game
