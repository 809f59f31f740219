#include "game/system/SysUtil.h"

#include <stdexcept>

#include "game/Main.h"
#include "game/corvalt/core/Log.h"
#include "game/corvalt/utility/Str.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/MainShori.h"
#include "game/system/MyShare.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/NavigateToURL.h"
#include "runtime/net/URLRequest.h"
#include "runtime/net/URLVariables.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

constexpr const char* CONTACT_NEEDS_CLIENT = "問い合わせを使うには ServerAccessManager が必要。";
constexpr const char* DEBUG_NEEDS_CLIENT =
    "デバッグデータ送信を使うには ServerAccessManager が必要。";

// The int of a stored value; 0 when absent (stored numbers come back as text after a restart).
std::int32_t storedInt(const char* key) {
  Main* main = Main::getInstance();
  if (main == nullptr || !main->so) return 0;
  const rt::Value* value = main->so->data.get(key);
  if (value == nullptr || value->isNullish()) return 0;
  return rt::toInt32(value->toNumber());
}

void setStored(const char* key, rt::Value value) {
  Main* main = Main::getInstance();
  if (main != nullptr && main->so) main->so->data.set(key, std::move(value));
}

// A page on a host setting; nothing when the host is not configured.
void openPage(const std::string& host, const std::string& path) {
  if (host.empty()) {
    corvalt::Log::logInfo("SysUtil", "openUrl() @ ホストが設定されていません。");
    return;
  }
  SysUtil::openUrl(SysUtil::hostUrl(host, path));
}

}  // namespace

std::string SysUtil::hostUrl(const std::string& host, const std::string& path) {
  if (host.find("://") != std::string::npos) return host + path;
  return "https://" + host + path;
}

std::string SysUtil::appVersion() {
  return rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber;
}

void SysUtil::openShare(const std::string& message, const std::shared_ptr<rt::BitmapData>& image,
                        const std::optional<std::string>& url) {
  Main* main = Main::getInstance();
  if (main == nullptr || !main->mainShori || !main->mainShori->share) return;
  main->mainShori->share->shareStrImage(message, image, url);
}

void SysUtil::openUrl(const std::string& url) {
  try {
    rt::navigateToURL(rt::URLRequest(url));
  } catch (...) {
    // Opening a page never fails visibly.
  }
}

void SysUtil::openPrivacyPolicy() {
  Main* main = Main::getInstance();
  if (main != nullptr) openPage(main->web_domain, "/app_p/privacy.html");
}

void SysUtil::openContact() {
  Main* main = Main::getInstance();
  if (main == nullptr) throw std::logic_error(CONTACT_NEEDS_CLIENT);
  const rt::Value* userId = main->so ? main->so->data.get("System.ZQUserId") : nullptr;
  const std::string user = userId != nullptr && !userId->isNullish() && !userId->toString().empty()
                               ? userId->toString()
                               : "null";
  openPage(main->domain, "/api_v1/toiawase.php?app_name=" + rt::urlEncode(main->appName) +
                             "&app_ver=" + rt::urlEncode(appVersion()) +
                             "&zq_user_id=" + rt::urlEncode(user));
}

void SysUtil::openReview() {
  Main* main = Main::getInstance();
  if (main != nullptr)
    openPage(main->domain, "/api_v1/review.php?app_id=" + std::to_string(main->appID));
}

void SysUtil::openLineFriend() {
  Main* main = Main::getInstance();
  if (main != nullptr)
    openPage(main->domain, "/zq-friend?" + std::to_string(main->appID) + "-banner");
}

void SysUtil::sendEvent(const std::string& eventName, double eventNumber,
                        std::uint32_t eventNumberDigit) {
  Main* main = Main::getInstance();
  if (main == nullptr) return;
  std::string name = eventName;
  if (eventNumber != -1) name += "-" + corvalt::Str::zeroPadding(eventNumber, eventNumberDigit);
  main->links.device.sendEvent(name);
}

void SysUtil::sendStageStartEvent(std::int32_t stageNo, bool isCleared) {
  Main* main = Main::getInstance();
  if (main != nullptr) main->links.device.sendStageEvent(stageNo, false, !isCleared);
}

void SysUtil::sendStageClearEvent(std::int32_t stageNo, bool isCleared) {
  Main* main = Main::getInstance();
  if (main != nullptr) main->links.device.sendStageEvent(stageNo, true, !isCleared);
}

std::int32_t SysUtil::getPlayTimeSec() { return storedInt("System.PlayTimeSec"); }
std::int32_t SysUtil::getISViewsCount() { return storedInt("System.ISCount"); }
std::int32_t SysUtil::getRVViewsCount() { return storedInt("System.RVCount"); }

void SysUtil::resetPlayData() {
  setStored("System.PlayTimeSec", 0);
  setStored("System.ISCount", 0);
  setStored("System.RVCount", 0);
  Main* main = Main::getInstance();
  if (main != nullptr && main->so) main->so->flush();
}

void SysUtil::sendDebugData(const std::string& className, const std::string& eventName,
                            const rt::Object& data) {
  Main* main = Main::getInstance();
  if (main == nullptr || !main->links.server.sendDebugData)
    throw std::logic_error(DEBUG_NEEDS_CLIENT);
  main->links.server.sendDebugData(className + "-" + eventName, data);
}

}  // namespace game
