#pragma once
// One native web view placed from the game's logical stage coordinates (640 x 1120). The view is
// the platform's and is drawn above the whole display at a viewport in device pixels; this
// wrapper converts each rectangle, parks views given a rectangle above the screen (hiding them
// on Android), keeps house-ad views of type "ad" out of sight while a full-screen ad covers the
// screen, and forwards loading, title, location and the page events.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Geom.h"
#include "runtime/events/Event.h"

namespace rt {
class StageWebView;
}

namespace game {

class NativeWebViewPackage {
 public:
  // What a conversion reads of the screen, in device pixels and logical units.
  struct ScreenFigures {
    double resolutionX = 0;  // the screen
    double resolutionY = 0;
    double dpi = 0;
    double displayWidth = 640;  // the visible display after the screen fit (logical)
    double displayHeight = 1120;
    double appWidth = 0;  // the app's display area before the stage was scaled
    double appHeight = 0;
    bool android = false;

    // The figures of this run. On the desktop build a web view's device pixels are the stage's
    // own units, so the screen is the visible display itself.
    static ScreenFigures current();
  };

  // Whether the still interstitial, the house app wall or the house full-screen ad is shown;
  // empty while there is no ad manager.
  static std::function<bool()> isFullScreenAdShown;
  static bool USE_TRACE_FLG;

  NativeWebViewPackage();
  ~NativeWebViewPackage();
  NativeWebViewPackage(const NativeWebViewPackage&) = delete;
  NativeWebViewPackage& operator=(const NativeWebViewPackage&) = delete;

  void setType(const std::string& type) { view_type = type; }
  // Places the view at a rectangle in logical stage coordinates; a negative y parks it.
  void setViewPort(const rt::Rectangle& r);
  // Throws what the view's load throws (an empty address).
  void loadURL(const std::string& url);
  void stop();
  std::string title() const;
  std::string location() const;
  // kind: rt::Event::COMPLETE, rt::LocationChangeEvent::LOCATION_CHANGE or LOCATION_CHANGING
  // (cancellable), rt::ErrorEvent::ERROR.
  rt::ListenerId addEventListener(const std::string& kind, std::function<void(rt::Event&)> handler);
  void removeEventListener(const std::string& kind, rt::ListenerId id);
  void dispose();

  // The rectangle in device pixels for the view.
  static rt::Rectangle convertViewPort(const rt::Rectangle& r, const ScreenFigures& screen);

  // The platform's view (none once disposed).
  const std::shared_ptr<rt::StageWebView>& webView() const { return view_; }
  bool visible() const;

  std::string view_type = "ad";
  std::string nativeUrl;
  bool isAndroid;

 private:
  void setVisible(bool visible);
  void apply(const rt::Rectangle& deviceRect);

  std::shared_ptr<rt::StageWebView> view_;
};

}  // namespace game
