/*
 * Builds the full-screen ad's address and drives the shared web view at a fixed 480 by 400. _set
 * gives the position and prepares the view off screen, and _start shows a loaded page or requests
 * one.
 */
#include "game/common/AdZengamen.h"

#include "game/Zengamen.h"
#include "game/common/HouseAdPage.h"
#include "game/system/Ad/NativeWebViewPackage.h"

namespace game {

AdZengamen::AdZengamen(Zengamen* clip, const std::string& host, std::int32_t appId,
                       const std::string& appVersion, std::int32_t displayHeight,
                       std::int32_t displayWidth, const std::string&)
    : HouseAdView("AdZengamen", "zengamen"), clip_(clip) {
  adW = 480;
  adH = 400;
  adUrl = HouseAdPage::origin(host) +
          "/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(appId) +
          "&d_h=" + std::to_string(displayHeight) + "&d_w=" + std::to_string(displayWidth) +
          "&v_no=" + appVersion + "&airVer=" + std::to_string(HouseAdPage::runtimeVersion()) +
          "&platform=native";
}

void AdZengamen::_set(std::int32_t x, std::int32_t y) {
  setFlg = 1;
  adX = x;
  adY = y;
  adW = 480;
  adH = 400;
  _createWebView();
  parkAt(-1000);
}

void AdZengamen::_start() {
  _createWebView();
  startFlg = 1;
  if (compFlg == 1) {
    place();
    clip_->_complete();
    return;
  }
  load();
}

void AdZengamen::_stop() {
  // 99 rather than 1 keeps _onActive from retrying after a stop, and compFlg 0 makes the next
  // _start load afresh.
  ngFlg = 99;
  compFlg = 0;
  startFlg = 0;
  if (!webView_) return;
  webView_->stop();
  parkAt(-2000);
}

void AdZengamen::onComplete() {
  // A page that arrives after its load already failed stays parked.
  if (ngFlg == 1) {
    // The clip was told of this failure when ngFlg became 1, so it is not called again. _stop or
    // _onActive must reset ngFlg before a page can show.
    parkAt(-1000);
    return;
  }
  HouseAdView::onComplete();
}

void AdZengamen::_chudan() {
  parkAt(-1000);
  if (webView_) webView_->stop();
}

void AdZengamen::clipComplete() { clip_->_complete(); }
void AdZengamen::clipError() { clip_->_error(); }

}  // namespace game
