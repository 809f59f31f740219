// The native web-view wrapper: logical rectangles into device pixels, parking, hiding on Android,
// and the page events of a real page fetched from a loopback server.
#include "game/system/Ad/NativeWebViewPackage.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

#include "game/corvalt/utility/Device.h"
#include "runtime/app/Capabilities.h"
#include "runtime/display/Sprite.h"
#include "runtime/net/NetEvents.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/value/Errors.h"
#include "runtime/webview/StageWebView.h"

namespace {

using game::NativeWebViewPackage;
using Figures = NativeWebViewPackage::ScreenFigures;

// One row of the table below: a logical stage rectangle, the screen figures it is converted with,
// and the device pixels expected. The text names the row when a check fails.
struct Conversion {
  const char* what;
  Figures screen;
  rt::Rectangle in;
  rt::Rectangle out;
};

// The app's size is set equal to the resolution, so the rows describe an app that fills its
// screen.
Figures figures(double rx, double ry, double dpi, double dw, double dh, bool android) {
  Figures f;
  f.resolutionX = rx;
  f.resolutionY = ry;
  f.dpi = dpi;
  f.displayWidth = dw;
  f.displayHeight = dh;
  f.appWidth = rx;
  f.appHeight = ry;
  f.android = android;
  return f;
}

TEST(NativeWebViewConversion, TurnsLogicalRectanglesIntoDevicePixels) {
  const rt::Rectangle r{80, 360, 480, 400};
  // Here k is about 1.8286, which leaves a side margin of (1536 - 640 * k) / 2 = 182.857. The
  // Android row keeps that fraction, while the other wide row expects the whole number 183.
  const double k = 2048.0 / 1120;  // a wider screen fits its height
  // A taller screen is scaled by its width: 1080 / 640 = 1.6875, so x 80 becomes 135 and width 480
  // becomes 810. The stage is centred with a margin of (2400 - 1120 * 1.6875) / 2 = 255, and on
  // Android y is 255 + 360 * 1.6875 = 862.5. Off Android the same screen gives 862.9375, and 1
  // more under 400 dpi. At exactly the stage's shape the scale is 1280 / 640 = 2, with no margin
  // and no such extra.
  const std::vector<Conversion> cases = {
      {"Android, a taller screen",
       figures(1080, 2400, 420, 640, 1270, true),
       r,
       {135, 862.5, 810, 675}},
      {"phone, a taller screen, 460 dpi",
       figures(1080, 2400, 460, 640, 1270, false),
       r,
       {135, 862.9375, 810, 675}},
      {"phone, a taller screen under 400 dpi: one more logical pixel",
       figures(1080, 2400, 326, 640, 1270, false),
       r,
       {135, 863.9375, 810, 675}},
      {"the desktop build: a 640 x 1120 display in stage units",
       figures(640, 1120, 72, 640, 1120, false),
       r,
       {80, 360, 480, 400}},
      {"a phone whose display is exactly the stage's shape",
       figures(1280, 2240, 326, 640, 1120, false),
       r,
       {160, 720, 960, 800}},
      {"Android, exactly the stage's shape",
       figures(1280, 2240, 320, 640, 1120, true),
       r,
       {160, 720, 960, 800}},
      {"a wider screen",
       figures(1536, 2048, 264, 840, 1120, false),
       r,
       {80 * k + 183, 360 * k, 480 * k, 400 * k}},
      {"Android, a wider screen",
       figures(1536, 2048, 264, 840, 1120, true),
       r,
       {(1536 - k * 640) / 2 + 80 * k, 360 * k, 480 * k, 400 * k}},
  };
  for (const auto& c : cases) {
    const auto got = NativeWebViewPackage::convertViewPort(c.in, c.screen);
    // The tolerance absorbs floating-point error only; a margin of 183 in place of 182.857 would
    // fail.
    EXPECT_NEAR(got.x, c.out.x, 1e-9) << c.what;
    EXPECT_NEAR(got.y, c.out.y, 1e-9) << c.what;
    EXPECT_NEAR(got.width, c.out.width, 1e-9) << c.what;
    EXPECT_NEAR(got.height, c.out.height, 1e-9) << c.what;
  }
}

struct WebViewPackageTest : ::testing::Test {
  void SetUp() override {
    // Device is reset before and after each test because one test below swaps the platform
    // identity. The later reset runs once that test's ScopedIdentity has gone out of scope, so
    // nothing of the phone carries over.
    corvalt::Device::reset();
    root = driver.boot<rt::Sprite>();
  }
  void TearDown() override {
    // The hook is static and outlives the test, while one lambda set below refers to a local
    // variable; left in place, it could be called after that variable is gone.
    NativeWebViewPackage::isFullScreenAdShown = nullptr;
    corvalt::Device::reset();
  }
  rt::HeadlessDriver driver;
  std::shared_ptr<rt::Sprite> root;
};

TEST_F(WebViewPackageTest, OnTheDesktopTheViewStandsWhereTheStageSays) {
  NativeWebViewPackage web;
  EXPECT_EQ(web.view_type, "ad");
  EXPECT_FALSE(web.isAndroid);
  EXPECT_TRUE(web.visible());
  // Until it is first placed the view stands off the stage at -2000, -2000, so it is out of sight
  // although visible() is already true.
  EXPECT_EQ(web.webView()->viewPort(), (rt::Rectangle{-2000, -2000, 600, 500}));

  // The scale is 1 and there is no margin on this display, so the rectangle comes through
  // unchanged, and the runtime's own list of panels must agree with the wrapper.
  web.setViewPort({20, 100, 600, 500});
  EXPECT_EQ(web.webView()->viewPort(), (rt::Rectangle{20, 100, 600, 500}));
  ASSERT_EQ(rt::StageWebView::panels().size(), 1u);
  EXPECT_EQ(rt::StageWebView::panels()[0].viewPort, (rt::Rectangle{20, 100, 600, 500}));

  // Parked above the screen: handed over unconverted, still attached.
  web.setViewPort({0, -1000, 640, 1120});
  EXPECT_EQ(web.webView()->viewPort(), (rt::Rectangle{0, -1000, 640, 1120}));
  EXPECT_TRUE(web.visible());
}

TEST_F(WebViewPackageTest, AnAdViewKeepsOutOfSightWhileAFullScreenAdIsShown) {
  bool shown = true;
  NativeWebViewPackage::isFullScreenAdShown = [&] { return shown; };
  for (const char* type : {"ad", "zengamen", "wall"}) {
    NativeWebViewPackage web;
    web.setType(type);
    web.setViewPort({20, 100, 600, 500});
    // Only the type "ad" gives way: its y becomes -2000 while x and the size are kept. The other
    // two types are placed as asked; if "zengamen" gave way too, the full-screen ad would hide its
    // own page.
    const double y = std::string(type) == "ad" ? -2000 : 100;
    EXPECT_EQ(web.webView()->viewPort(), (rt::Rectangle{20, y, 600, 500})) << type;
  }
  shown = false;
  // A new wrapper has the type "ad" again, so landing at y 100 is due to the hook now answering
  // false.
  NativeWebViewPackage web;
  web.setViewPort({20, 100, 600, 500});
  EXPECT_EQ(web.webView()->viewPort().y, 100);
}

TEST_F(WebViewPackageTest, OnAndroidParkedViewsAreHidden) {
  // The order matters: first the identity, then the Device reset, then the wrapper, which has to
  // find Android when it is built.
  rt::Capabilities::ScopedIdentity phone({"Android 14", "Android Linux", "ja", 1080, 2400, 420});
  corvalt::Device::reset();
  NativeWebViewPackage web;
  EXPECT_TRUE(web.isAndroid);
  EXPECT_FALSE(web.visible());  // starts invisible

  // No application object here: the display is the stage's shape and fits the width.
  web.setViewPort({80, 360, 480, 400});
  EXPECT_TRUE(web.visible());
  // The same numbers as in the first conversion row: a margin of 255 plus 360 * 1.6875 = 607.5.
  EXPECT_EQ(web.webView()->viewPort(), (rt::Rectangle{135, 255 + 607.5, 810, 675}));
  web.setViewPort({80, -1000, 480, 400});
  EXPECT_FALSE(web.visible());
  // A parked rectangle is not converted on Android either: x stays 80 instead of becoming 135.
  EXPECT_EQ(web.webView()->viewPort(), (rt::Rectangle{80, -1000, 480, 400}));
  web.setViewPort({80, 360, 480, 400});
  EXPECT_TRUE(web.visible());

  NativeWebViewPackage::isFullScreenAdShown = [] { return true; };
  // On the desktop a held-back view is sent to y -2000; here it is hidden and its viewport is not
  // touched. Had the move been carried out, y would be 255 + 400 * 1.6875 = 930.
  web.setViewPort({80, 400, 480, 400});
  EXPECT_FALSE(web.visible());
  EXPECT_EQ(web.webView()->viewPort().y, 255 + 607.5);  // left where it was
  // A wall is not held back by the full-screen ad, so the rectangle refused a moment ago now makes
  // the view visible.
  web.setType("wall");
  web.setViewPort({80, 400, 480, 400});
  EXPECT_TRUE(web.visible());
}

// A loopback HTTP server that runs as long as the object lives. The constructor binds before it
// starts the listening thread, so the port is known and url() can be used as soon as it returns.
class PageServer {
 public:
  PageServer() {
    server_.Get(
        "/app_cm/300x250_disp_ver2.php", [](const httplib::Request&, httplib::Response& res) {
          res.set_content("<html><head><title>house ad</title></head><body>ad</body></html>",
                          "text/html; charset=utf-8");
        });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("<title>500 Internal Server Error</title>", "text/html");
    });
    // Each connection is closed after one reply, so no idle kept-alive connection holds up the
    // shutdown in the destructor.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~PageServer() {
    // listen_after_bind blocks its thread until the server is stopped, so stop() has to come
    // before join(). Without the join, destroying a running std::thread would end the program.
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(WebViewPackageTest, ForwardsThePageEvents) {
  // Declared before the wrapper and so destroyed after it: the server outlives the view that loads
  // from it.
  PageServer server;
  NativeWebViewPackage web;
  std::vector<std::string> events;
  web.addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, [&](rt::Event& e) {
    events.push_back("changing " + static_cast<rt::LocationChangeEvent&>(e).location);
  });
  web.addEventListener(rt::LocationChangeEvent::LOCATION_CHANGE,
                       [&](rt::Event&) { events.push_back("change"); });
  // The returned handle is kept because it is what removeEventListener takes further down.
  const auto complete = web.addEventListener(
      rt::Event::COMPLETE, [&](rt::Event&) { events.push_back("complete " + web.title()); });
  web.addEventListener(rt::ErrorEvent::ERROR, [&](rt::Event&) { events.push_back("error"); });

  const std::string ad = server.url("/app_cm/300x250_disp_ver2.php?app_id=225");
  web.loadURL(ad);
  EXPECT_EQ(web.nativeUrl, ad);
  // The page comes in while frames run. The exact list fixes the order of the events, and the
  // title is already readable inside the COMPLETE listener.
  driver.advanceFrames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"changing " + ad, "change", "complete house ad"}));
  EXPECT_EQ(web.location(), ad);

  events.clear();
  web.removeEventListener(rt::Event::COMPLETE, complete);
  // The 500 reply carries a title of its own, so a title that still reads "house ad" shows that
  // the error body was not taken over.
  web.loadURL(server.url("/broken"));
  driver.advanceFrames(5);
  EXPECT_EQ(events.back(), "error");
  EXPECT_EQ(web.title(), "house ad");  // the page shown before stays

  EXPECT_THROW(web.loadURL(""), rt::ArgumentError);
  // The wrapper outlives its view: after dispose() the panel is off the runtime's list, title()
  // answers with an empty string, and setViewPort() can still be called.
  web.dispose();
  EXPECT_FALSE(web.webView());
  EXPECT_TRUE(rt::StageWebView::panels().empty());
  EXPECT_EQ(web.title(), "");
  web.setViewPort({0, 0, 10, 10});  // nothing left to place
}

}  // namespace
