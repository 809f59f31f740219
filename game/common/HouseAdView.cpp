/*
 * Owns a web view and turns its events into clipComplete or clipError. load requests the page,
 * onComplete tests its title, and the view is shown or put away by moving its rectangle. ngFlg is
 * 99 before any result, 1 after a failure, and 0 after a good page or once a retry begins. compFlg
 * marks a page that passed the test, and startFlg says that a show is wanted.
 */
#include "game/common/HouseAdView.h"

#include "game/common/HouseAdPage.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/core/Log.h"
#include "game/system/Ad/NativeWebViewPackage.h"
#include "runtime/net/NetEvents.h"
#include "runtime/webview/StageWebView.h"

namespace game {

HouseAdView::~HouseAdView() { _deleteWebView(); }

void HouseAdView::_createWebView() {
  if (webView_) return;
  webView_ = std::make_shared<NativeWebViewPackage>();
  webView_->setType(type_);
  errorId_ = webView_->addEventListener(rt::ErrorEvent::ERROR, [this](rt::Event&) { onError(); });
  changingId_ = webView_->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING,
                                           [this](rt::Event& e) { onLocationChanging(e); });
  completeId_ =
      webView_->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); });
  ngFlg = 99;
  compFlg = 0;
}

void HouseAdView::_deleteWebView() {
  ngFlg = 99;
  compFlg = 0;
  if (!webView_) return;
  webView_->stop();
  // The callbacks capture this, so they are removed before the view is disposed of and released.
  webView_->removeEventListener(rt::ErrorEvent::ERROR, errorId_);
  webView_->removeEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, changingId_);
  webView_->removeEventListener(rt::Event::COMPLETE, completeId_);
  webView_->dispose();
  webView_.reset();
}

void HouseAdView::parkAt(double y) {
  if (webView_)
    webView_->setViewPort(rt::Rectangle{static_cast<double>(adX), y, static_cast<double>(adW),
                                        static_cast<double>(adH)});
}

void HouseAdView::place() {
  if (webView_)
    webView_->setViewPort(rt::Rectangle{static_cast<double>(adX), static_cast<double>(adY),
                                        static_cast<double>(adW), static_cast<double>(adH)});
}

void HouseAdView::load() {
  // adUrl must already hold a query, since the number is appended with an ampersand. The full
  // address is kept because onLocationChanging compares against it.
  adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
  compFlg = 0;
  try {
    webView_->loadURL(adUrl_ram);
  } catch (const std::exception& e) {
    corvalt::Log::logError(name_, std::string("_start() @ ") + e.what());
    clipError();
    parkAt(failedParkY());
    ngFlg = 1;
  }
}

void HouseAdView::onComplete() {
  if (HouseAdPage::isFailedTitle(webView_->title())) {
    ngFlg = 1;
    parkAt(failedParkY());
    clipError();
    return;
  }
  ngFlg = 0;
  compFlg = 1;
  // Without a waiting start a good page stays off screen, and the next _start shows it without
  // loading.
  if (startFlg == 1) {
    place();
    clipComplete();
  }
}

void HouseAdView::onError() {
  ngFlg = 1;
  parkAt(failedParkY());
  clipError();
}

void HouseAdView::onLocationChanging(rt::Event& e) {
  auto* change = dynamic_cast<rt::LocationChangeEvent*>(&e);
  if (!change || !webView_) return;
  const std::string& u = change->location;
  const std::string current = webView_->location();
  std::string base = current;
  if (const auto at = base.find("&xram="); at != std::string::npos) base.erase(at);
  if (HouseAdPage::isClickTracking(u)) return;
  // A move counts as a tap only when our own tested page is in the view and the target is another
  // address. The first load passes through because compFlg is still 0, and a reload because the
  // addresses match.
  if (base == adUrl && current != u && base != u && compFlg == 1 && current == adUrl_ram) {
    e.preventDefault();
    HouseAdPage::openOutside(u, name_);
  }
}

void HouseAdView::_onActive() {
  if (ngFlg == 1 && setFlg == 1 && webView_) {
    // Cleared before loading because AdZengamen::onComplete turns a page away while ngFlg is 1; a
    // load that throws sets it again.
    ngFlg = 0;
    load();
  }
  if (startFlg == 1 && compFlg == 1) place();
}

}  // namespace game
