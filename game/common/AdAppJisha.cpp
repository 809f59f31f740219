#include "game/common/AdAppJisha.h"

#include "game/Appjisha.h"
#include "game/common/HouseAdPage.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/core/Log.h"
#include "game/system/Ad/NativeWebViewPackage.h"
#include "runtime/net/NetEvents.h"
#include "runtime/value/Language.h"
#include "runtime/webview/StageWebView.h"

namespace game {
namespace {
constexpr const char* kName = "AdAppJisha";
}  // namespace

AdAppJisha::AdAppJisha(Appjisha* clip, const std::string& host, std::int32_t appId,
                       const std::string& appVersion, std::int32_t, std::int32_t displayHeight,
                       const std::string&)
    : clip_(clip) {
  // The page is always laid out 620 wide, whatever the display's width.
  adUrl = HouseAdPage::origin(host) + "/prof/index_ver3.php?app_id=" + std::to_string(appId) +
          "&v_no=" + appVersion + "&width=620&height=" + std::to_string(displayHeight - 120) +
          "&airVer=" + std::to_string(HouseAdPage::runtimeVersion()) + "&platform=native";
  _createWebView();
}

AdAppJisha::~AdAppJisha() { _deleteWebView(); }

void AdAppJisha::_createWebView() {
  if (webView_) return;
  webView_ = std::make_shared<NativeWebViewPackage>();
  webView_->setType("wall");
  errorId_ = webView_->addEventListener(rt::ErrorEvent::ERROR, [this](rt::Event&) { onError(); });
  changingId_ = webView_->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING,
                                           [this](rt::Event& e) { onLocationChanging(e); });
  completeId_ =
      webView_->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); });
}

void AdAppJisha::_deleteWebView() {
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

void AdAppJisha::park() {
  if (webView_)
    webView_->setViewPort(rt::Rectangle{static_cast<double>(adX), -2000, static_cast<double>(adW),
                                        static_cast<double>(adH)});
}

void AdAppJisha::place() {
  if (webView_)
    webView_->setViewPort(rt::Rectangle{static_cast<double>(adX), static_cast<double>(adY),
                                        static_cast<double>(adW), static_cast<double>(adH)});
}

void AdAppJisha::_set(const rt::Rectangle& area) {
  adX = rt::toInt32(area.x);
  adY = rt::toInt32(area.y);
  adW = rt::toInt32(area.width);
  adH = rt::toInt32(area.height);
  setFlg = 1;
}

void AdAppJisha::load() {
  adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
  compFlg = 0;
  try {
    webView_->loadURL(adUrl_ram);
  } catch (const std::exception& e) {
    corvalt::Log::logError(kName, std::string("_start() @ ") + e.what());
    clip_->_error();
    park();
    ngFlg = 1;
  }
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

void AdAppJisha::_stop() {
  startFlg = 0;
  park();
}

void AdAppJisha::onComplete() {
  if (HouseAdPage::isFailedTitle(webView_->title())) {
    ngFlg = 1;
    park();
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

void AdAppJisha::onError() {
  ngFlg = 1;
  park();
  clip_->_error();
}

void AdAppJisha::onLocationChanging(rt::Event& e) {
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

void AdAppJisha::_chudan() { park(); }

void AdAppJisha::_onActive() {
  if (ngFlg == 1 && setFlg == 1 && webView_) {
    ngFlg = 0;
    load();
  }
  if (startFlg == 1 && compFlg == 1) place();
}

}  // namespace game
