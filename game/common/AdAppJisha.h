#pragma once
// The page loader of the house app wall: one web view of type "wall" made at once, the page
// address with an anti-cache number per load, the page test on the title, the loaded page kept
// between shows, and taps inside the page sent to the system browser (http and https only).
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Geom.h"
#include "runtime/events/Event.h"

namespace game {

class Appjisha;
class NativeWebViewPackage;

class AdAppJisha {
 public:
  AdAppJisha(Appjisha* clip, const std::string& host, std::int32_t appId,
             const std::string& appVersion, std::int32_t displayWidth, std::int32_t displayHeight,
             const std::string& language);
  ~AdAppJisha();

  void _createWebView();
  void _deleteWebView();
  // The page rectangle, from the page area.
  void _set(const rt::Rectangle& area);
  void _start();
  void _stop();
  void _chudan();
  void _onActive();

  std::string adUrl;
  std::string adUrl_ram;
  std::int32_t ngFlg = 99;
  std::int32_t compFlg = 0;
  std::int32_t startFlg = 0;
  std::int32_t setFlg = 0;
  std::int32_t adX = 0, adY = 0, adW = 0, adH = 0;
  const std::shared_ptr<NativeWebViewPackage>& webView() const { return webView_; }

 private:
  void park();
  void place();
  void load();
  void onComplete();
  void onError();
  void onLocationChanging(rt::Event& e);

  Appjisha* clip_;
  std::shared_ptr<NativeWebViewPackage> webView_;
  rt::ListenerId completeId_ = 0, errorId_ = 0, changingId_ = 0;
};

}  // namespace game
