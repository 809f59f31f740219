/*
 * Puts the runtime's share sheet behind calls that pause the game while the sheet is open.
 * shareStrImage suspends first, then encodes the image and opens the sheet; the resume comes from
 * the CLOSED report heard by the constructor's listeners, or from the catch block when the opening
 * failed. The sheet is one shared service and the listeners capture this object, so they have to
 * be removed before the object goes.
 */
#include "game/system/MyShare.h"

#include <exception>

#include "game/Main.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/render/BitmapData.h"

namespace game {
namespace {

rt::ShareSheet& sheet() { return rt::ShareSheet::service(); }

}  // namespace

MyShare::MyShare(std::optional<std::string>, std::optional<std::string>, bool enableDebugLog)
    : SystemBaseClass("MyShare", enableDebugLog), supported_(sheet().isSupported) {
  logInfo(std::string("VERSION: ") + VERSION);
  logInfo(std::string("Share.VERSION: ") + rt::ShareSheet::VERSION);
  isSupportedPlatform = supported_;
  if (!supported_) {
    logInfo("この端末はサポートされていません。");
    return;
  }
  // Each id is kept with its type, since removeEventListener needs both.
  for (const char* type : {rt::ShareEvent::COMPLETE, rt::ShareEvent::CANCELLED,
                           rt::ShareEvent::FAILED, rt::ShareEvent::CLOSED}) {
    listeners_.emplace_back(type, sheet().on<rt::ShareEvent>(type, [this](rt::ShareEvent& e) {
      logDebug(e.type() + "::" + e.activityType + "::" + e.error);
      // COMPLETE, CANCELLED and FAILED are just logged; the game resumes on CLOSED.
      if (e.type() == rt::ShareEvent::CLOSED && resumeGame) resumeGame();
    }));
  }
}

MyShare::~MyShare() { stopListening(); }

void MyShare::dispose() {
  stopListening();
  SystemBaseClass::dispose();
}

// Runs from dispose and again from the destructor; the emptied list makes the second run do
// nothing.
void MyShare::stopListening() {
  for (const auto& [type, id] : listeners_) sheet().removeEventListener(type, id);
  listeners_.clear();
}

std::string MyShare::shareStrImage(const std::string& msg,
                                   const std::shared_ptr<rt::BitmapData>& img,
                                   const std::optional<std::string>& url) {
  logDebug("shareStrImage-------");
  logDebug("msg = " + msg);
  logDebug(std::string("img = ") + (img ? "[object BitmapData]" : "null"));
  logDebug("url = " + url.value_or("null"));
  if (!supported_) {
    logInfo("この端末はサポートされていません。");
    return "";
  }
  // Comes before the encoding, so an exception from encodePng or share has to lead to the resume
  // in the catch block.
  if (suspendGame) suspendGame();
  try {
    std::optional<std::vector<std::uint8_t>> png;
    if (img) png = img->encodePng();
    sheet().share(msg, std::move(png), url.value_or(""));
    return sheet().requests().back().savedTo;
  } catch (const std::exception& e) {
    // No sheet, so no closing report either: resume here.
    logError("toShare でERROR発生");
    logError(e.what());
    if (resumeGame) resumeGame();
  }
  return "";
}

void MyShare::shareImage(const std::shared_ptr<rt::BitmapData>& img) {
  try {
    // With a null img the sheet is still asked to open, without text or image.
    sheet().share("", img ? std::optional(img->encodePng()) : std::nullopt);
  } catch (const std::exception& e) {
    logError("toShare でERROR発生");
    logError(e.what());
  }
}

void MyShare::_send_for_image(const std::string& msg, const std::shared_ptr<rt::BitmapData>& img) {
  std::string text = msg;
  if (main) {
    // A host setting that carries its own scheme (the loopback stand-in) is used as it stands.
    const std::string& host = main->domain;
    // A bare host name gets the https scheme in front. Without main, the message goes out with
    // neither name nor link.
    const std::string origin = host.find("://") == std::string::npos ? "https://" + host : host;
    text = main->appName + "\n" + msg + "\nアプリ→" + origin + "/" + main->scheme;
  }
  shareStrImage(text, img);
}

void MyShare::_send_for_movie(const std::string&, const std::optional<std::string>&) {
  logWarning("_send_for_movie() @ 現在この機能は使われていません");
}

}  // namespace game
