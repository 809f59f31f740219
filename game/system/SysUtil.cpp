/*
 * Gives callers one static entry to services that hang off the Main object, looking them up afresh
 * on each call because the client, the ad manager, the store or the system layer may not exist
 * yet. Page openers build a path, join it to a host setting and end in openUrl(). Counts come from
 * the ad manager when there is one, else from the saved data under the same keys. A missing
 * service mostly means a default answer or no action; only openContact() and sendDebugData()
 * throw, and only when Main itself is absent.
 */
#include "game/system/SysUtil.h"

#include <optional>
#include <stdexcept>

#include "game/Main.h"
#include "game/corvalt/core/Log.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/MainShori.h"
#include "game/system/MyAnalytics.h"
#include "game/system/MyShare.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/NavigateToURL.h"
#include "runtime/display/TextField.h"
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
  // Goes through toNumber(), so the text 120 and the number 120 both give 120.
  return rt::toInt32(value->toNumber());
}

// The user id the server assigned: the client's, else the saved "System.ZQUserId" (none when
// absent or empty).
std::optional<std::string> serverUserId(Main& main) {
  // A client's answer is final: even when it has no id, the saved one is not consulted.
  if (main.serverAccess) return main.serverAccess->userId();
  const rt::Value* v = main.so ? main.so->data.get("System.ZQUserId") : nullptr;
  if (!v || v->isNullish() || v->toString().empty()) return std::nullopt;
  return v->toString();
}

// The analytics queue; none before the system layer has built it.
MyAnalytics* analytics() {
  Main* main = Main::getInstance();
  if (main == nullptr || !main->mainShori) return nullptr;
  // A borrowed pointer: the system layer keeps ownership, so callers fetch it for each event and
  // do not store it.
  return main->mainShori->analytics.get();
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
  // A :// anywhere in the setting means it brings its own scheme, so it is used as it stands. No
  // slash is inserted between the parts, so path has to begin with one.
  if (host.find("://") != std::string::npos) return host + path;
  return "https://" + host + path;
}

std::string SysUtil::appVersion() {
  // The system layer reads it at its start; before that, the descriptor it reads it from.
  if (!MainShori::vNo.empty()) return MainShori::vNo;
  return rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber;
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
  // Without an id the form gets the literal text null in zq_user_id, so the parameter is always
  // present.
  const std::string user = serverUserId(*main).value_or("null");
  // Each value is encoded on its own, since a raw & in the app name would break up the query
  // string.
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
  // With appID 12 the path becomes /zq-friend?12-banner; the id opens the query and is not a named
  // parameter.
  Main* main = Main::getInstance();
  if (main != nullptr)
    openPage(main->domain, "/zq-friend?" + std::to_string(main->appID) + "-banner");
}

void SysUtil::sendEvent(const std::string& eventName, double eventNumber,
                        std::uint32_t eventNumberDigit) {
  Main* main = Main::getInstance();
  if (main == nullptr) return;
  std::string name = eventName;
  // Only -1 means no number; 0 is a real one, so Uniform with 0 becomes Uniform-000 at the default
  // width.
  if (eventNumber != -1) name += '-' + corvalt::Str::zeroPadding(eventNumber, eventNumberDigit);
  if (MyAnalytics* queue = analytics()) queue->sendEvent(name);
}

void SysUtil::sendStageStartEvent(std::int32_t stageNo, bool isCleared) {
  // The second argument tells begin (false) from clear (true), and isCleared goes in inverted:
  // starting stage 7 when already cleared gives sendStageEvent(7, false, false).
  if (MyAnalytics* queue = analytics()) queue->sendStageEvent(stageNo, false, !isCleared);
}

void SysUtil::sendStageClearEvent(std::int32_t stageNo, bool isCleared) {
  if (MyAnalytics* queue = analytics()) queue->sendStageEvent(stageNo, true, !isCleared);
}

std::int32_t SysUtil::getPlayTimeSec() { return storedInt("System.PlayTimeSec"); }
// The ad manager keeps the counts in the store; before it exists they are read there directly.
std::int32_t SysUtil::getISViewsCount() {
  Main* main = Main::getInstance();
  if (main != nullptr && main->adManager) return main->adManager->getInterstitialViewsCount();
  return storedInt(AdManager::KEY_IS_COUNT);
}

std::int32_t SysUtil::getRVViewsCount() {
  Main* main = Main::getInstance();
  if (main != nullptr && main->adManager) return main->adManager->getRewardedAdViewsCount();
  return storedInt(AdManager::KEY_RV_COUNT);
}

std::string SysUtil::openShare(const std::string& message, std::shared_ptr<rt::BitmapData> image,
                               const std::string& url) {
  Main* main = Main::getInstance();
  if (main == nullptr || !main->mainShori || !main->mainShori->share) return "";
  // An empty url is passed as no value at all, so the share service can tell a missing link from a
  // given one.
  return main->mainShori->share->shareStrImage(
      message, image, url.empty() ? std::nullopt : std::optional<std::string>(url));
}

void SysUtil::showSavedPicture(rt::DisplayObjectContainer& dialog, const std::string& file) {
  // A share sheet is its own sign; a picture only saved would otherwise leave no trace.
  if (file.empty()) return;
  if (auto note = dialog.find<rt::TextField>("mc_dialog.savedText"))
    note->setText("画像を保存しました\n" + file);
}

void SysUtil::resetPlayData() {
  Main* main = Main::getInstance();
  if (main == nullptr) return;
  if (main->so) main->so->data.set("System.PlayTimeSec", 0);
  // A live manager resets its own counts; the keys are written directly only when there is none.
  if (main->adManager) {
    main->adManager->resetInterstitialViewsCount();
    main->adManager->resetRewardedAdViewsCount();
  } else if (main->so) {
    main->so->data.set(AdManager::KEY_IS_COUNT, 0);
    main->so->data.set(AdManager::KEY_RV_COUNT, 0);
  }
  // Comes last so that the zeros set above are in the data when it is written out.
  if (main->so) main->so->flush();
}

void SysUtil::sendDebugData(const std::string& className, const std::string& eventName,
                            const rt::Object& data) {
  Main* main = Main::getInstance();
  if (main == nullptr) throw std::logic_error(DEBUG_NEEDS_CLIENT);
  if (main->serverAccess)
    main->serverAccess->sendDebugData(className + "-" + eventName, rt::Value(data));
}

std::optional<rt::Date> SysUtil::serverTime(const Main* main) {
  // The application object comes in as an argument here instead of from getInstance(), and null is
  // accepted.
  if (main == nullptr || !main->serverAccess) return std::nullopt;
  return main->serverAccess->serverTime();
}

UserInfo SysUtil::serverUserInfo(const Main* main) {
  // A default-constructed UserInfo stands for no answer, so callers need no null check.
  if (main == nullptr || !main->serverAccess) return UserInfo{};
  return main->serverAccess->userInfo();
}

}  // namespace game
