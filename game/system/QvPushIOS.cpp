/*
 * Finds the APNs environment in the application descriptor, subscribes to the runtime's notifier
 * and sends the device token it delivers to the push server. The constructor installs the
 * listeners, _regist() stores the completion callback and subscribes, and the token event later
 * drives onToken(). An empty apn_div_ switches this path off: no listener is installed and
 * _regist() returns early.
 */
#include "game/system/QvPushIOS.h"

#include <cmath>

#include "game/corvalt/core/Log.h"
#include "game/system/MyPushNotifications.h"
#include "game/system/SysUtil.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/ext/RemoteNotifier.h"
#include "runtime/net/NetEvents.h"
#include "runtime/net/URLLoader.h"
#include "runtime/net/URLVariables.h"
#include "runtime/stage/RunLoop.h"

namespace game {
namespace {

constexpr const char* kName = "QvPushIOS";
void log(const std::string& text) { corvalt::Log::logInfo(kName, text); }

rt::RemoteNotifier& notifier() { return rt::RemoteNotifier::service(); }
using RemoteEvent = rt::RemoteNotificationEvent;

void eraseFirst(std::string& text, const std::string& part) {
  const auto at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
}

}  // namespace

std::string QvPushIOS::apnDivOf(const std::string& descriptorXml) {
  std::string text;
  text.reserve(descriptorXml.size());
  const std::string ideographicSpace = "\xE3\x80\x80";
  for (std::size_t i = 0; i < descriptorXml.size(); ++i) {
    const char c = descriptorXml[i];
    // Whitespace goes first, so "<!-- <string>production</string> -->" matches the compact literal
    // erased below, however the descriptor is indented.
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
    if (descriptorXml.compare(i, ideographicSpace.size(), ideographicSpace) == 0) {
      // The loop's own ++i steps over the last of the three UTF-8 bytes.
      i += ideographicSpace.size() - 1;
      continue;
    }
    text += c;
  }
  // Commented entries must go before the search, which would otherwise find the tag inside the
  // comment. Of two live entries, production wins.
  eraseFirst(text, "<!--<string>development</string>-->");
  eraseFirst(text, "<!--<string>production</string>-->");
  if (text.find("<string>production</string>") != std::string::npos) return "production";
  if (text.find("<string>development</string>") != std::string::npos) return "development";
  return "";
}

QvPushIOS::QvPushIOS(std::string app_id, std::string client_id, std::string domain)
    : app_id_(std::move(app_id)), client_id_(std::move(client_id)), domain_(std::move(domain)) {
  log("QvPushIOS()");
  apn_div_ = apnDivOf(rt::NativeApplication::nativeApplication().applicationDescriptor().xml);
  if (apn_div_.empty()) return;
  // The handler captures this, so the destructor has to remove it; removal needs both the event
  // type and the id.
  listeners_.emplace_back(
      RemoteEvent::TOKEN,
      notifier().on<RemoteEvent>(RemoteEvent::TOKEN, [this](RemoteEvent& e) { onToken(e.token); }));
  listeners_.emplace_back(RemoteEvent::NOTIFICATION,
                          notifier().on<RemoteEvent>(RemoteEvent::NOTIFICATION, [](RemoteEvent&) {
                            // A notification that arrives is not used.
                          }));
  listeners_.emplace_back(RemoteEvent::STATUS,
                          notifier().on<RemoteEvent>(RemoteEvent::STATUS, [](RemoteEvent& e) {
                            log("statusHandler() @ status code: " + e.code);
                          }));
}

QvPushIOS::~QvPushIOS() {
  for (const auto& [type, id] : listeners_) notifier().removeEventListener(type, id);
  if (loader_) loader_->close();
}

void QvPushIOS::_regist(std::function<void()> completionCallback) {
  log("_regist() @ サービス登録開始...");
  if (apn_div_.empty()) return;
  // Stored before the time check: with calls at seconds 100 and 130, the second stops below (30 <
  // 60), yet its callback is the one the next token runs.
  callback_ = std::move(completionCallback);
  const double nowSec = std::floor(rt::nowEpochMs() / 1000);
  if (lastRegistSec_ && nowSec - *lastRegistSec_ < 60) return;
  lastRegistSec_ = nowSec;
  if (!notifier().supportedNotificationStyles.empty()) notifier().subscribe();
}

void QvPushIOS::onToken(const std::string& token) {
  log("tokenHandler() @ token: " + MyPushNotifications::maskToken(token));
  log("tokenHandler() @ サーバー登録開始...");
  rt::URLVariables vars;
  vars.set("registration_id", token);
  vars.set("app_id", app_id_);
  vars.set("client_id", client_id_);
  vars.set("apn_div", apn_div_);
  rt::URLRequest request(SysUtil::hostUrl(domain_, "/APN/regist.php") + "?" + vars.toString());
  loader_ = std::make_unique<rt::URLLoader>();
  loader_->addEventListener(rt::Event::COMPLETE,
                            [](rt::Event&) { log("compHandler() @ サーバー登録完了"); });
  loader_->addEventListener(rt::IOErrorEvent::IO_ERROR,
                            [](rt::Event&) { log("iohandler() @ サーバー登録エラー"); });
  loader_->on<rt::HTTPStatusEvent>(rt::HTTPStatusEvent::HTTP_STATUS, [](rt::HTTPStatusEvent& e) {
    log("httpHandler() @ サーバー登録 Http Status => " + std::to_string(e.status));
  });
  loader_->load(request);
  // Emptied before the call, so a callback that calls _regist() can store a new one without losing
  // it, and a second token event does not repeat this one. It runs after load() returns, not on
  // COMPLETE, and so says nothing about the server's answer.
  auto callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback();
}

}  // namespace game
