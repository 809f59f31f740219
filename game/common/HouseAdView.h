#pragma once
// The web view both house-ad loaders drive: the view with its three listeners, the page address
// with an anti-cache number per load, the page test once the page is in, the view parked off
// screen or placed on the page area, and taps inside the page sent to the system browser. The
// full-screen ad and the app wall differ in where a failed page parks, when a start may reuse a
// loaded page, and what stopping and suspending do; those stay with them.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace game {

class NativeWebViewPackage;

class HouseAdView {
 public:
  virtual ~HouseAdView();

  void _createWebView();
  void _deleteWebView();
  virtual void _start() = 0;
  virtual void _stop() = 0;
  virtual void _chudan() = 0;
  // Back from the background: a page that failed is asked for again once the view has its
  // place, and a shown page is put back on it.
  void _onActive();

  std::string adUrl;
  std::string adUrl_ram;
  std::int32_t ngFlg = 99;
  std::int32_t compFlg = 0;
  std::int32_t startFlg = 0;
  std::int32_t setFlg = 0;
  std::int32_t adX = 0, adY = 0, adW = 0, adH = 0;
  const std::shared_ptr<NativeWebViewPackage>& webView() const { return webView_; }

 protected:
  // `name` tags the log lines; `type` is the web view's kind.
  HouseAdView(const char* name, const char* type) : name_(name), type_(type) {}

  void parkAt(double y);
  void place();
  void load();
  // The page arrived: a failed page parks and fails the clip, a good one is shown when a start
  // waits for it.
  virtual void onComplete();
  void onError();
  // Where a failed page parks the view.
  virtual double failedParkY() const = 0;
  virtual void clipComplete() = 0;
  virtual void clipError() = 0;

  std::shared_ptr<NativeWebViewPackage> webView_;

 private:
  void onLocationChanging(rt::Event& e);

  const char* name_;
  const char* type_;
  rt::ListenerId completeId_ = 0, errorId_ = 0, changingId_ = 0;
};

}  // namespace game
