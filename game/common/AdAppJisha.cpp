/*
 * Builds the wall page's address and drives the shared web view for it. The constructor creates
 * the view, _set stores the page rectangle, and _start either shows the page it already has or
 * loads it; the outcome is passed to the clip.
 */
#include "game/common/AdAppJisha.h"

#include "game/Appjisha.h"
#include "game/common/HouseAdPage.h"
#include "runtime/value/Language.h"

namespace game {

AdAppJisha::AdAppJisha(Appjisha* clip, const std::string& host, std::int32_t appId,
                       const std::string& appVersion, std::int32_t, std::int32_t displayHeight,
                       const std::string&)
    : HouseAdView("AdAppJisha", "wall"), clip_(clip) {
  // The page is always laid out 620 wide, whatever the display's width.
  adUrl = HouseAdPage::origin(host) + "/prof/index_ver3.php?app_id=" + std::to_string(appId) +
          "&v_no=" + appVersion + "&width=620&height=" + std::to_string(displayHeight - 120) +
          "&airVer=" + std::to_string(HouseAdPage::runtimeVersion()) + "&platform=native";
  _createWebView();
}

void AdAppJisha::_set(const rt::Rectangle& area) {
  adX = rt::toInt32(area.x);
  adY = rt::toInt32(area.y);
  adW = rt::toInt32(area.width);
  adH = rt::toInt32(area.height);
  setFlg = 1;
}

void AdAppJisha::_start() {
  _createWebView();
  startFlg = 1;
  if (ngFlg == 0) {
    place();
    clip_->_complete();
    return;
  }
  load();
}

// ngFlg keeps its value, so a page that loaded well is shown again by the next _start without a
// new load.
void AdAppJisha::_stop() {
  startFlg = 0;
  parkAt(failedParkY());
}

// startFlg is left alone, so _onActive can place a loaded page again.
void AdAppJisha::_chudan() { parkAt(failedParkY()); }

void AdAppJisha::clipComplete() { clip_->_complete(); }
void AdAppJisha::clipError() { clip_->_error(); }

}  // namespace game
