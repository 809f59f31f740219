#pragma once
// The page loader of the house full-screen ad: one web view of type "zengamen", the page
// address with an anti-cache number per load, the page test on the loaded page's title, and
// taps inside the page sent to the system browser (http and https only).
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace game {

class NativeWebViewPackage;
class Zengamen;

class AdZengamen {
 public:
  AdZengamen(Zengamen* clip, const std::string& host, std::int32_t appId,
             const std::string& appVersion, std::int32_t displayHeight, std::int32_t displayWidth,
             const std::string& language);
  ~AdZengamen();

  void _createWebView();
  void _deleteWebView();
  void _set(std::int32_t x, std::int32_t y);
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
  std::int32_t adX = 0, adY = 0, adW = 480, adH = 400;
  const std::shared_ptr<NativeWebViewPackage>& webView() const { return webView_; }

 private:
  void park(double y);
  void place();
  void load();
  void onComplete();
  void onError();
  void onLocationChanging(rt::Event& e);

  Zengamen* clip_;
  std::shared_ptr<NativeWebViewPackage> webView_;
  rt::ListenerId completeId_ = 0, errorId_ = 0, changingId_ = 0;
};

}  // namespace game
