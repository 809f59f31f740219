/*
 * Places a platform web view over the game by turning stage rectangles into device pixels. Each
 * setViewPort call first decides whether the view may be seen at all, then converts the rectangle
 * with freshly read screen figures and hands it to the view. Being visible means having a stage,
 * so hiding detaches the view without ending it. After dispose the view pointer is empty and the
 * forwarding methods do nothing or return empty values.
 */
#include "game/system/Ad/NativeWebViewPackage.h"

#include <cmath>

#include "game/Main.h"
#include "game/corvalt/core/Log.h"
#include "game/corvalt/utility/Device.h"
#include "runtime/app/Capabilities.h"
#include "runtime/display/Stage.h"
#include "runtime/value/Language.h"
#include "runtime/webview/StageWebView.h"

namespace game {
namespace {

std::string text(const rt::Rectangle& r) {
  return '(' + rt::numberToString(r.x) + ", " + rt::numberToString(r.y) + ", " +
         rt::numberToString(r.width) + ", " + rt::numberToString(r.height) + ")";
}

}  // namespace

// Shared by all the web views; setViewPort tests it for being empty before calling it.
std::function<bool()> NativeWebViewPackage::isFullScreenAdShown;
bool NativeWebViewPackage::USE_TRACE_FLG = false;

NativeWebViewPackage::ScreenFigures NativeWebViewPackage::ScreenFigures::current() {
  ScreenFigures s;
  if (const Main* main = Main::getInstance()) {
    s.displayWidth = main->displayWidth;
    s.displayHeight = main->displayHeight;
  }
  s.dpi = rt::Capabilities::screenDPI();
  s.android = corvalt::Device::isAndroid();
  if (s.android || corvalt::Device::isIos()) {
    s.resolutionX = rt::Capabilities::screenResolutionX();
    s.resolutionY = rt::Capabilities::screenResolutionY();
  } else {
    // With the display as the screen, the scale in convertViewPort comes out as 1.
    s.resolutionX = s.displayWidth;
    s.resolutionY = s.displayHeight;
  }
  // The app's display area: a full-screen app covers the screen.
  s.appWidth = rt::Capabilities::screenResolutionX();
  s.appHeight = rt::Capabilities::screenResolutionY();
  return s;
}

NativeWebViewPackage::NativeWebViewPackage()
    : isAndroid(rt::Capabilities::manufacturer().find("Android") != std::string::npos),
      view_(std::make_shared<rt::StageWebView>()) {
  // Until the first setViewPort the view waits far off the screen; on Android it also starts
  // without a stage.
  view_->setViewPort(rt::Rectangle{-2000, -2000, 600, 500});
  setVisible(!isAndroid);
}

NativeWebViewPackage::~NativeWebViewPackage() {
  if (view_) view_->dispose();
}

bool NativeWebViewPackage::visible() const { return view_ && view_->stage() != nullptr; }

void NativeWebViewPackage::setVisible(bool visible) {
  if (!view_) return;
  view_->setStage(visible ? rt::Stage::current() : nullptr);
}

void NativeWebViewPackage::apply(const rt::Rectangle& deviceRect) {
  if (USE_TRACE_FLG) corvalt::Log::logInfo("NativeWebViewPackage", "viewPort: " + text(deviceRect));
  if (view_) view_->setViewPort(deviceRect);
}

void NativeWebViewPackage::setViewPort(const rt::Rectangle& r) {
  // A rectangle above the screen is passed on unconverted, and on Android the view leaves the
  // stage too.
  if (r.y < 0) {
    if (isAndroid) setVisible(false);
    apply(r);
    return;
  }
  if (view_type == "ad" && isFullScreenAdShown && isFullScreenAdShown()) {
    // Nothing here waits for the full-screen ad to end: the view comes back with the next
    // setViewPort call made after it.
    if (isAndroid) {
      setVisible(false);
      return;
    }
    // Off Android the view keeps its stage, x and size and only moves up out of sight.
    rt::Rectangle parked = r;
    parked.y = -2000;
    apply(convertViewPort(parked, ScreenFigures::current()));
    return;
  }
  if (isAndroid) setVisible(true);
  apply(convertViewPort(r, ScreenFigures::current()));
}

// Scales by k and adds the offset of the stage centred in the display. With a 640 x 1280 display
// on a 1280 x 2560 screen k is 2, and y = 100 becomes 200 plus a margin of 160, so 360; the
// Android and the other branch agree on this.
rt::Rectangle NativeWebViewPackage::convertViewPort(const rt::Rectangle& r,
                                                    const ScreenFigures& s) {
  const double Sw = Main::stageWidth, Sh = Main::stageHeight;
  const double Dw = s.displayWidth, Dh = s.displayHeight;
  const double Rx = s.resolutionX, Ry = s.resolutionY;
  double k = 0;
  bool portrait = true;
  // The side that equals the stage's sets the scale, and the other side carries the margin. This
  // relies on the screen fit leaving at least one side equal; otherwise k stays 0 and the size
  // comes out as zero.
  if (Dw == Sw && Dh != Sh) {
    k = Rx / Dw;
  } else if (Dw != Sw && Dh == Sh) {
    k = Ry / Dh;
    portrait = false;
  } else if (Dw == Sw && Dh == Sh) {
    // A display of exactly the stage's proportions (the desktop build's) fits the width.
    k = Rx / Dw;
  }
  rt::Rectangle out{r.x * k, r.y * k, r.width * k, r.height * k};
  if (s.android) {
    if (portrait)
      out.y = (s.appHeight - k * Sh) / 2 + r.y * k;
    else
      out.x = (s.appWidth - k * Sw) / 2 + r.x * k;
    return out;
  }
  out.y = r.y * k + (Ry - Dh * k) / 2;
  // Screens more than twice as tall as wide and below 400 dpi get one more stage unit, k pixels,
  // in the margin.
  const double e = Rx > 0 && Ry / Rx > 2 && s.dpi < 400 ? k : 0;
  if (portrait)
    out.y += std::floor((Dh - Sh) / 2 * k + e + 0.5);
  else
    out.x += std::floor((Dw - Sw) / 2 * k + e + 0.5);
  return out;
}

void NativeWebViewPackage::loadURL(const std::string& url) {
  // Kept before the load starts, so the requested address remains here even when the load throws.
  nativeUrl = url;
  if (view_) view_->loadURL(url);
}

void NativeWebViewPackage::stop() {
  if (view_) view_->stop();
}

std::string NativeWebViewPackage::title() const { return view_ ? view_->title() : ""; }

std::string NativeWebViewPackage::location() const { return view_ ? view_->location() : ""; }

rt::ListenerId NativeWebViewPackage::addEventListener(const std::string& kind,
                                                      std::function<void(rt::Event&)> handler) {
  // An id of 0 means that no listener was added because the view is gone.
  return view_ ? view_->addEventListener(kind, std::move(handler)) : 0;
}

void NativeWebViewPackage::removeEventListener(const std::string& kind, rt::ListenerId id) {
  if (view_) view_->removeEventListener(kind, id);
}

void NativeWebViewPackage::dispose() {
  if (!view_) return;
  setVisible(false);
  // The desktop runtime has no shared web-view service to shut down; disposing the view ends it.
  view_->dispose();
  // The empty pointer makes a second dispose, and the destructor after it, do nothing.
  view_.reset();
}

}  // namespace game
