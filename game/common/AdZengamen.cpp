#include "game/common/AdZengamen.h"

#include "game/Zengamen.h"
#include "game/common/HouseAdPage.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/core/Log.h"
#include "game/system/Ad/NativeWebViewPackage.h"
#include "runtime/net/NetEvents.h"
#include "runtime/webview/StageWebView.h"

namespace game {
namespace {
constexpr const char* kName = "AdZengamen";
}  // namespace

AdZengamen::AdZengamen(Zengamen* clip, const std::string& host, std::int32_t appId,
                       const std::string& appVersion, std::int32_t displayHeight,
                       std::int32_t displayWidth, const std::string&)
    : clip_(clip) {
  adUrl = HouseAdPage::origin(host) +
          "/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(appId) +
          "&d_h=" + std::to_string(displayHeight) + "&d_w=" + std::to_string(displayWidth) +
          "&v_no=" + appVersion + "&airVer=" + std::to_string(HouseAdPage::runtimeVersion()) +
          "&platform=native";
}

AdZengamen::~AdZengamen() { _deleteWebView(); }

void AdZengamen::_createWebView() {
  if (webView_) return;
  webView_ = std::make_shared<NativeWebViewPackage>();
  webView_->setType("zengamen");
  errorId_ = webView_->addEventListener(rt::ErrorEvent::ERROR, [this](rt::Event&) { onError(); });
  changingId_ = webView_->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING,
                                           [this](rt::Event& e) { onLocationChanging(e); });
  completeId_ =
      webView_->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); });
  ngFlg = 99;
  compFlg = 0;
}

void AdZengamen::_deleteWebView() {
  ngFlg = 99;
  compFlg = 0;
  if (!webView_) return;
  webView_->stop();
  webView_->removeEventListener(rt::ErrorEvent::ERROR, errorId_);
  webView_->removeEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, changingId_);
  webView_->removeEventListener(rt::Event::COMPLETE, completeId_);
  webView_->dispose();
  webView_.reset();
}

void AdZengamen::park(double y) {
  if (webView_)
    webView_->setViewPort(rt::Rectangle{static_cast<double>(adX), y, static_cast<double>(adW),
                                        static_cast<double>(adH)});
}

void AdZengamen::place() {
  if (webView_)
    webView_->setViewPort(rt::Rectangle{static_cast<double>(adX), static_cast<double>(adY),
                                        static_cast<double>(adW), static_cast<double>(adH)});
}

void AdZengamen::_set(std::int32_t x, std::int32_t y) {
  setFlg = 1;
  adX = x;
  adY = y;
  adW = 480;
  adH = 400;
  _createWebView();
  park(-1000);
}

void AdZengamen::load() {
  adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
  compFlg = 0;
  try {
    webView_->loadURL(adUrl_ram);
  } catch (const std::exception& e) {
    corvalt::Log::logError(kName, std::string("_start() @ ") + e.what());
    clip_->_error();
    park(-1000);
    ngFlg = 1;
  }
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
  ngFlg = 99;
  compFlg = 0;
  startFlg = 0;
  if (!webView_) return;
  webView_->stop();
  park(-2000);
}

void AdZengamen::onComplete() {
  if (ngFlg == 1) {
    park(-1000);
    return;
  }
  if (HouseAdPage::isFailedTitle(webView_->title())) {
    ngFlg = 1;
    park(-1000);
    clip_->_error();
    return;
  }
  ngFlg = 0;
  compFlg = 1;
  if (startFlg == 1) {
    place();
    clip_->_complete();
  }
}

void AdZengamen::onError() {
  ngFlg = 1;
  park(-1000);
  clip_->_error();
}

void AdZengamen::onLocationChanging(rt::Event& e) {
  auto* change = dynamic_cast<rt::LocationChangeEvent*>(&e);
  if (!change || !webView_) return;
  const std::string& u = change->location;
  const std::string current = webView_->location();
  std::string base = current;
  if (const auto at = base.find("&xram="); at != std::string::npos) base.erase(at);
  if (HouseAdPage::isClickTracking(u)) return;
  if (base == adUrl && current != u && base != u && compFlg == 1 && current == adUrl_ram) {
    e.preventDefault();
    HouseAdPage::openOutside(u, kName);
  }
}

void AdZengamen::_chudan() {
  park(-1000);
  if (webView_) webView_->stop();
}

void AdZengamen::_onActive() {
  if (ngFlg == 1 && setFlg == 1 && webView_) {
    ngFlg = 0;
    load();
  }
  if (startFlg == 1 && compFlg == 1) place();
}

}  // namespace game
