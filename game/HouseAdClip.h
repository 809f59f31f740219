#pragma once
// What the house full-screen ad and the house app wall share as clips: the load state, the
// language, the three callbacks the ad manager sets, and the page loader's suspend, resume and
// release, which each clip hands to its own loader.
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/display/MovieClip.h"

namespace game {

class HouseAdView;

class HouseAdClip : public rt::MovieClip {
 public:
  static constexpr const char* VERSION = "2.0.2";
  static constexpr std::int32_t STAT_NOT_COMMUNICATING = 0;
  static constexpr std::int32_t STAT_CONNECTING = 1;
  static constexpr std::int32_t STAT_SUCCESS = 2;
  static constexpr std::int32_t STAT_FAILURE = 9;

  void setCompleteCallback(std::function<void()> f) { completeCallback = std::move(f); }
  void setFailedCallback(std::function<void()> f) { failedCallback = std::move(f); }
  void setStopCallback(std::function<void(std::int32_t)> f) { stopCallback = std::move(f); }
  void _chudan();
  void _onActive();
  bool isStart() const;
  std::string version() const { return VERSION; }
  // Releases the loader's web view (a dropped clip keeps no view behind).
  void releaseView();

  std::int32_t stat = STAT_NOT_COMMUNICATING;
  std::string language = "ja";

 protected:
  virtual HouseAdView* pageLoader() const = 0;
  // Puts the clip on top of the root it shows on.
  void raiseOnRoot();
  // Lets go of the close button, the root, the loader's page and the callbacks.
  void detach(rt::DisplayObject* closeButton);

  rt::DisplayObjectContainer* root_ = nullptr;
  rt::ListenerId closeId_ = 0;
  std::function<void()> completeCallback, failedCallback;
  std::function<void(std::int32_t)> stopCallback;
};

}  // namespace game
