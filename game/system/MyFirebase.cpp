/*
 * Keeps the analytics SDK behind one flag: initialize() sets _initialized only after the SDK
 * reports itself supported and its own initialisation succeeds. logAdImpression() packs its
 * arguments into one parameter object and hands it over as a single event.
 */
#include "game/system/MyFirebase.h"

#include "runtime/ext/Analytics.h"
#include "runtime/value/Language.h"

namespace game {

MyFirebase::MyFirebase(bool enableDebugLog) : SystemBaseClass("MyFirebase", enableDebugLog) {
  // The platform layer's stand-in has no version of its own to report.
  logInfo("MyFirebase() @ Analytics extension: runtime stand-in");
}

void MyFirebase::initialize() {
  logInfo("initialize() @ 初期化開始...");
  // Repeat calls end here once a start has succeeded. After an unsupported or failed start the
  // flag is still false, so a later call tries again.
  if (_initialized) {
    logDebug("initialize() @ スキップ: 既に初期化済み。");
    return;
  }
  auto& sdk = rt::Analytics::service();
  if (!sdk.isSupported) {
    logInfo("initialize() @ この端末はサポートされていません。");
    return;
  }
  if (!sdk.initialize()) {
    logError("initialize @ 初期化エラー");
    return;
  }
  logDebug("initialize() @ options: default app");
  _initialized = true;
}

void MyFirebase::logAdImpression(const std::string& adUnitId, const std::string& adFormat,
                                 const std::string& adNetworkName, double revenue,
                                 const std::string& adPlatform, const std::string& currency) {
  if (!_initialized) {
    logDebug("logAdImpression() @ 初期化未完了のためスキップ");
    return;
  }
  logDebug("logAdImpression @ adUnitId: " + adUnitId + ", adFormat: " + adFormat +
           ", adNetworkName: " + adNetworkName + ", revenue: " + rt::numberToString(revenue));
  rt::Object params;
  params.set(PARAM_AD_PLATFORM, rt::Value(adPlatform));
  params.set(PARAM_AD_SOURCE, rt::Value(adNetworkName));
  params.set(PARAM_AD_FORMAT, rt::Value(adFormat));
  params.set(PARAM_AD_UNIT_NAME, rt::Value(adUnitId));
  // The revenue goes out as a number, not as the text made for the log, and PARAM_CURRENCY names
  // its unit.
  params.set(PARAM_VALUE, rt::Value(revenue));
  params.set(PARAM_CURRENCY, rt::Value(currency));
  rt::Analytics::service().logEvent(EVENT_AD_IMPRESSION, std::move(params));
}

}  // namespace game
