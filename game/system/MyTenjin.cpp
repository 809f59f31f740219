/*
 * Gates the attribution SDK behind two answers that may arrive in either order, the server's
 * switch and the player's consent, and forwards events once it is set up. The constructor asks the
 * server, and onSwitchReply and setOptInOut each record their answer and call initialize(), which
 * goes through when the last condition is met. Until then events are dropped, not queued; a
 * launch's conversion value is the exception and waits in pendingConversionValue_.
 */
#include "game/system/MyTenjin.h"

#include <cstdlib>
#include <exception>

#include "game/Main.h"
#include "game/corvalt/utility/Device.h"
#include "game/jp/kestrova/tenjin/TenjinExtension.h"
#include "game/system/ServerAccess/ApiHelper.h"
#include "game/system/SysUtil.h"
#include "runtime/net/URLVariables.h"

namespace game {
namespace {

std::shared_ptr<tenjin::TenjinExtension> facade() { return tenjin::TenjinExtension::service(); }

constexpr std::int32_t kConversionMax = 63;

}  // namespace

std::string MyTenjin::apiKeySetting() {
  // getenv returns null for an unset variable, and building a std::string from null is undefined,
  // hence the test.
  const char* key = std::getenv("TOFFIL_ATTRIBUTION_KEY");
  return key ? key : "";
}

MyTenjin::MyTenjin(bool enableDebugLog)
    : SystemBaseClass("MyTenjin", enableDebugLog),
      supported_(tenjin::TenjinExtension::isSupported()),
      apiKey_(apiKeySetting()) {
  logInfo(std::string("VERSION: ") + VERSION);
  logInfo("Tenjin.VERSION: " + tenjin::TenjinExtension::extensionVersion());
  isSupportedPlatform = supported_;

  apiHelper = std::make_shared<ApiHelper>("Tenjin_API");
  // Set before sendRequest() so the reply finds it. It captures a bare `this`, which is why the
  // destructor and dispose() both dispose of the helper.
  apiHelper->successHandler = [this](const std::string& reply) { onSwitchReply(reply); };
  const std::string os = corvalt::Device::isIos()       ? "ios"
                         : corvalt::Device::isAndroid() ? "android"
                                                        : "other";
  // Without a host isCompletedServerCheck stays false, so initialize() keeps stopping at that gate
  // and attribution stays off for the run.
  const std::string host = main ? main->domain : "";
  // No game server is set: there is nobody to ask for the switch, and retrying for ever would
  // only log a failure every few seconds (the run says once that no server is set).
  if (host.empty()) return;
  const std::string appId = main ? std::to_string(main->appID) : "";
  apiHelper->setUrl(SysUtil::hostUrl(host, "/tenjin/get_tenjin_stat.php") +
                        "?app_id=" + rt::urlEncode(appId) + "&os=" + rt::urlEncode(os),
                    true, 10, 10);
  apiHelper->sendRequest();
}

MyTenjin::~MyTenjin() {
  if (apiHelper) apiHelper->dispose();
}

void MyTenjin::onSwitchReply(const std::string& reply) {
  logDebug("apiSuccessHandler() @ 取得データ => " + reply);
  try {
    // Set before the reply is judged: an empty reply or "0" also completes the check, and a later
    // initialize() then stops at isEnabled. Other replies switch the feature on.
    isCompletedServerCheck = true;
    if (reply.empty()) {
      logWarning("apiSuccessHandler() @ 取得データが空のため終了。");
      return;
    }
    if (reply == "0") {
      logInfo("apiSuccessHandler() @ サーバー側で機能が無効化されています。");
      return;
    }
    isEnabled = true;
    initialize();
  } catch (const std::exception& e) {
    logError("apiSuccessHandler() @ 受信データが不正。リトライします。");
    logError(e.what());
    if (apiHelper) apiHelper->retryRequest();
    return;
  }
  // The switch is read once a run; the helper goes after its answer.
  if (auto helper = std::move(apiHelper)) helper->dispose();
}

void MyTenjin::setOptInOut(bool optIn) {
  isOptIn = optIn;
  isOptInOutChecked = true;
  initialize();
}

// Whichever answer comes first stops at the other's gate and returns; nothing is scheduled,
// because the second answer calls this again.
void MyTenjin::initialize() {
  logInfo("initialize() @ 初期化開始...");
  if (!supported_) {
    logInfo("initialize() @ この端末はサポートされていません。");
    return;
  }
  if (!isCompletedServerCheck) {
    logInfo("initialize() @ スキップ: サーバーチェックが未完了。");
    return;
  }
  if (!isEnabled) {
    logInfo("initialize() @ スキップ: サーバー側で無効化されている。");
    return;
  }
  if (!isOptInOutChecked) {
    logInfo("initialize() @ スキップ: CMP 同意チェックが未完了。");
    return;
  }
  if (isEnabledDebugLog) facade()->debugLogs();
  facade()->setup(apiKey_);
  // The launch was counted before the SDK had a context: its value goes now.
  if (pendingConversionValue_ && facade()->hasContext()) {
    facade()->updatePostbackConversionValue(*pendingConversionValue_, "medium", false);
    // Cleared once sent, so another pass through initialize() does not send the same value twice.
    pendingConversionValue_.reset();
  }
  // The opt-out goes in ahead of connect(), so the connection is made with the refusal already in
  // place.
  if (!isOptIn) facade()->optOut();
  // connect() tests this flag, so it has to be set first.
  isInitialized = true;
  connect();
}

void MyTenjin::connect() {
  if (!isInitialized) {
    logInfo("connect() @ スキップ: 初期化が未完了。");
    return;
  }
  logInfo("connect() @ Tenjin 接続。");
  facade()->connect();
}

void MyTenjin::onActivate() {
  SystemBaseClass::onActivate();
  // A resume can come before set-up is finished; connect() then just logs and returns.
  if (corvalt::Device::isAndroid()) connect();
}

void MyTenjin::sendEvent(const std::string& eventName) {
  logDebug("sendEvent() @ EventName:" + eventName);
  if (!isInitialized) {
    logInfo("sendEvent() @ スキップ: 初期化が未完了。");
    return;
  }
  facade()->eventWithName(eventName);
}

void MyTenjin::sendEventWithValue(const std::string& eventName, std::int32_t value) {
  logDebug("sendEventWithValue() @ EventName:" + eventName + ", Value:" + std::to_string(value));
  if (!isInitialized) {
    logInfo("sendEventWithValue() @ スキップ: 初期化が未完了。");
    return;
  }
  facade()->eventWithNameAndValue(eventName, value);
}

void MyTenjin::sendTestEvent() {
  logDebug("sendTestEvent()");
  if (!isInitialized) return;
  facade()->eventWithName("__test_event");
}

void MyTenjin::updatePostbackConversionValue() {
  if (!corvalt::Device::isIos()) return;
  // The stored number counts earlier launches. With 5 stored, 5 is sent or held and 6 is saved for
  // the next launch; with 63 stored nothing is sent or counted.
  const std::int32_t value = getFromDB("conversionValue", 0).toInt32();
  if (value >= kConversionMax) return;
  if (facade()->hasContext()) {
    facade()->updatePostbackConversionValue(value, "medium", false);
  } else {
    pendingConversionValue_ = value;
  }
  setForDB("conversionValue", value + 1);
}

void MyTenjin::dispose() {
  if (isDisposed) return;
  // The helper goes first, so a late reply cannot call initialize() on a facade that has been
  // disposed of.
  if (apiHelper) apiHelper->dispose();
  apiHelper.reset();
  facade()->dispose();
  SystemBaseClass::dispose();
}

}  // namespace game
