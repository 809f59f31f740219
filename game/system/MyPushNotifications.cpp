#include "game/system/MyPushNotifications.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "game/Main.h"
#include "game/corvalt/utility/Device.h"
#include "game/system/QvPushIOS.h"
#include "game/system/ServerAccess/ApiHelper.h"
#include "game/system/SysUtil.h"
#include "runtime/app/Date.h"
#include "runtime/ext/PushNotifications.h"
#include "runtime/fs/File.h"
#include "runtime/net/URLVariables.h"
#include "runtime/stage/RunLoop.h"

namespace game {
namespace {

rt::PushNotifications& ext() { return rt::PushNotifications::service(); }

constexpr double kResendMs = MyPushNotifications::TOKEN_RESEND_DAYS * 24.0 * 60 * 60 * 1000;

// A Boolean as the store gives it back (as text after a restart).
bool storedFlag(const rt::Value& v) {
  if (v.isBool()) return v.toBoolean();
  return v.isString() && v.toString() == "true";
}

}  // namespace

std::string MyPushNotifications::maskToken(const std::string& token) {
  if (token.size() <= 8) return "***";
  return token.substr(0, 4) + "***";
}

std::string MyPushNotifications::pushServerHost(const std::string& gameServerHost) {
  const char* host = std::getenv("TOFFIL_PUSH_SERVER");
  if (host && *host) return host;
  return gameServerHost;
}

MyPushNotifications::MyPushNotifications(bool enableDebugLog,
                                         std::shared_ptr<corvalt::IFLogger> logger)
    : SystemBaseClass("MyPushNotifications", enableDebugLog, std::move(logger)) {
  logInfo(std::string("PushNotifications.VERSION: ") + rt::PushNotifications::VERSION);
  isSupportedPlatform = ext().isSupported;
  const std::string host = pushServerHost(main ? main->domain : "");
  _url = SysUtil::hostUrl(host, "/api/v1/firebase_token");
  _os = corvalt::Device::isIos() ? "ios" : corvalt::Device::isAndroid() ? "android" : "other";
  _env = rt::File::applicationDirectory().resolvePath("dev.env").exists() ? "development"
                                                                          : "production";
  _useIos = corvalt::Device::isIos();
}

MyPushNotifications::~MyPushNotifications() {
  stopListeningRegistration();
  for (const auto& [type, id] : notificationListeners_) ext().removeEventListener(type, id);
  if (authListener_) ext().removeEventListener(rt::PushEvent::AUTHORISATION_CHANGED, authListener_);
}

bool MyPushNotifications::isSupported() const { return ext().isSupported; }

void MyPushNotifications::initialize(bool notificationsWhenActive, bool sandboxMode) {
  if (!ext().isSupported) {
    logInfo("init() @ この端末はサポートされていません。");
    return;
  }
  _apiHelper = std::make_shared<ApiHelper>("MyPushNotifications_API");
  _apiHelper->successHandler = [this](const std::string& body) {
    logDebug("apiSuccessHandler() @ 取得データ => " + body);
    try {
      setForDB("System.FCMTokenSentAt", rt::Date::now().toString(), true);
    } catch (const std::exception& e) {
      logError("apiSuccessHandler() @ 例外発生。");
      logError(e.what());
    }
  };
  // Three attempts in all: the first two failures retry, the third stops.
  _apiHelper->errorHandler = [this](const std::string& description, std::int32_t status,
                                    std::int32_t retryCount) {
    logError("apiErrorHandler() @ " + description + " (status: " + std::to_string(status) +
             ", retry: " + std::to_string(retryCount) + ")");
    if (retryCount >= 2) _apiHelper->abortRequest();
  };
  ext().setup(_useIos ? "APNS" : "FCM", sandboxMode, notificationsWhenActive,
              {"news_channel", "default_channel"}, {"NEWS"});
  for (const char* type : {rt::PushEvent::NOTIFICATION, rt::PushEvent::NOTIFICATION_SELECTED,
                           rt::PushEvent::ACTION, rt::PushEvent::GROUP_SELECTED}) {
    notificationListeners_.emplace_back(type,
                                        ext().on<rt::PushEvent>(type, [this](rt::PushEvent& e) {
                                          logInfo("notificationHandler() @ " + e.type());
                                          logDebug("notificationHandler() @ payload: " + e.data);
                                        }));
  }
  _initialized = true;
}

std::string MyPushNotifications::authorisationStatus() const {
  if (!_initialized) return "unsupported";
  return ext().authorisationStatus();
}

bool MyPushNotifications::isAuthorisationRequired() const {
  if (!_initialized) return false;
  if (_useIos) return !storedFlag(getFromDB("System.QvPushFlg", false));
  return ext().authorisationStatus() == rt::PushNotifications::NOT_DETERMINED;
}

bool MyPushNotifications::hasAuthorisation() const {
  if (!_initialized) return false;
  if (_useIos) return storedFlag(getFromDB("System.QvPushFlg", false));
  return ext().hasAuthorisation();
}

std::optional<std::string> MyPushNotifications::fcmToken() const {
  const rt::Value v = getFromDB("System.FCMToken");
  if (v.isNullish()) return std::nullopt;
  return v.toString();
}

bool MyPushNotifications::canOpenDeviceSettings() const {
  return ext().isSupported && ext().canOpenDeviceSettings;
}

void MyPushNotifications::openDeviceSettings() {
  if (!ext().isSupported) {
    logInfo("openDeviceSettings() @ この端末はサポートされていません。");
    return;
  }
  if (!ext().canOpenDeviceSettings) {
    logInfo("openDeviceSettings() @ サポートされていない機能です。");
    return;
  }
  ext().openDeviceSettings();
}

// ---- permission ----

void MyPushNotifications::requestAuthorisation(std::function<void()> callback) {
  logDebug("requestAuthorisation() @ プッシュ通知の承認リクエスト開始...");
  if (!_initialized) {
    logDebug("requestAuthorisation() @ スキップ: 初期化が未完了");
    if (callback) callback();
    return;
  }
  const std::string status = ext().authorisationStatus();
  if (status != rt::PushNotifications::NOT_DETERMINED) {
    logDebug("requestAuthorisation() @ スキップ: 既に承認可否を選択済み => " + status);
    if (callback) callback();
    return;
  }
  _authorisationCallback = std::move(callback);
  if (!authListener_) {
    authListener_ =
        ext().on<rt::PushEvent>(rt::PushEvent::AUTHORISATION_CHANGED,
                                [this](rt::PushEvent& e) { onAuthorisationChanged(e.status); });
  }
  ext().requestAuthorisation();
}

void MyPushNotifications::onAuthorisationChanged(const std::string& status) {
  logInfo("requestAuthorisation() @ 承認情報更新。 authStatus: " + status);
  if (authListener_) ext().removeEventListener(rt::PushEvent::AUTHORISATION_CHANGED, authListener_);
  authListener_ = 0;
  auto callback = std::move(_authorisationCallback);
  _authorisationCallback = nullptr;
  if (callback) callback();
}

// ---- registration ----

void MyPushNotifications::register_(std::function<void()> callback) {
  if (!_initialized) {
    logWarning("register() @ スキップ: 初期化されていない");
    if (callback) callback();
    return;
  }
  if (_serviceRegistering || _serviceRegistered) {
    logDebug("register() @ スキップ: 既にサービス登録済み");
    if (callback) callback();
    return;
  }
  _serviceRegistering = true;
  _registerCallback = std::move(callback);
  if (_useIos) {
    if (storedFlag(getFromDB("System.QvPushFlg", false))) {
      finishRegistration(true);
      return;
    }
    if (main) {
      const std::string domain =
          main->push_domain.empty() ? pushServerHost(main->domain) : main->push_domain;
      _qvPush = std::make_unique<QvPushIOS>(main->push_app_id, main->push_client_id, domain);
    } else {
      _qvPush = std::make_unique<QvPushIOS>("", "", "");
    }
    _qvPush->_regist([this] { finishRegistration(true); });
    setForDB("System.QvPushFlg", true, true);
    return;
  }
  listenRegistration();
  ext().registerForNotifications();
}

void MyPushNotifications::finishRegistration(bool registered) {
  _serviceRegistering = false;
  if (registered) _serviceRegistered = true;
  auto callback = std::move(_registerCallback);
  _registerCallback = nullptr;
  if (callback) callback();
}

void MyPushNotifications::listenRegistration() {
  if (!registrationListeners_.empty()) return;
  auto add = [this](const char* type, std::function<void(rt::PushEvent&)> fn) {
    registrationListeners_.emplace_back(type, ext().on<rt::PushEvent>(type, std::move(fn)));
  };
  add(rt::PushEvent::TOKEN_CHANGED, [this](rt::PushEvent& e) {
    logInfo("registrationChangedHandler() @ トークン更新。token: " + maskToken(e.token));
    tokenCheck(e.token);
  });
  add(rt::PushEvent::REGISTERING,
      [this](rt::PushEvent&) { logInfo("registeringHandler() @ サービス登録開始..."); });
  add(rt::PushEvent::REGISTER_SUCCESS, [this](rt::PushEvent& e) {
    logInfo("registerSuccessHandler() @ サービス登録成功。token: " + maskToken(e.token));
    const std::string token = e.token;
    stopListeningRegistration();
    _serviceRegistering = false;
    _serviceRegistered = true;
    tokenCheck(token);
    finishRegistration(true);
  });
  add(rt::PushEvent::REGISTER_FAILED, [this](rt::PushEvent& e) {
    logError("registerFailedHandler() @ サービス登録失敗。code: " + e.code + ", data: " + e.data);
    stopListeningRegistration();
    finishRegistration(false);
  });
  add(rt::PushEvent::ERROR, [this](rt::PushEvent& e) {
    logError("errorHandler() @ エラー発生。code: " + e.code + ", data: " + e.data);
  });
  add(rt::PushEvent::UNREGISTERED, [this](rt::PushEvent& e) {
    logInfo("unregisteredHandler() @ 登録解除。code: " + e.code + ", data: " + e.data);
  });
}

void MyPushNotifications::stopListeningRegistration() {
  for (const auto& [type, id] : registrationListeners_) ext().removeEventListener(type, id);
  registrationListeners_.clear();
}

void MyPushNotifications::checkAuthStatusUpdate() {
  if (!_initialized) {
    logDebug("checkAuthStatusUpdate() @ スキップ: 初期化されていない");
    return;
  }
  if (_serviceRegistered) {
    logDebug("checkAuthStatusUpdate() @ スキップ: 既にサービス登録済み");
    return;
  }
  if (ext().authorisationStatus() == rt::PushNotifications::AUTHORISED) register_();
}

// ---- token upload ----

void MyPushNotifications::tokenCheck(const std::string& token) {
  const std::optional<std::string> stored = fcmToken();
  // A missing (or unreadable) upload time counts as 1 February 2000, 00:00 local time.
  double sentAt = rt::Date(2000, 1, 1).getTime();
  const rt::Value sentText = getFromDB("System.FCMTokenSentAt");
  if (!sentText.isNullish()) {
    const double parsed = rt::Date::parse(sentText.toString());
    if (!std::isnan(parsed)) sentAt = parsed;
  }
  const double elapsed = rt::nowEpochMs() - sentAt;
  bool upload = false;
  if (!stored || *stored != token) {
    setForDB("System.FCMToken", token, true);
    upload = true;
  }
  if (elapsed >= kResendMs) upload = true;
  if (!upload) return;
  sendToken(token, stored && *stored != token ? stored : std::nullopt);
}

void MyPushNotifications::sendToken(const std::string& token,
                                    const std::optional<std::string>& oldToken) {
  if (!_apiHelper) return;
  logInfo("sendToken() @ トークン送信");
  // Every value is percent-encoded: a token is the platform's text, not ours.
  std::string query = "app_id=" + rt::urlEncode(main ? std::to_string(main->appID) : "") +
                      "&os=" + rt::urlEncode(_os) + "&env=" + rt::urlEncode(_env) +
                      "&token=" + rt::urlEncode(token);
  if (oldToken) query += "&old_token=" + rt::urlEncode(*oldToken);
  _apiHelper->setUrl(_url + "?" + query);
  _apiHelper->setMethod("POST");
  _apiHelper->sendRequest();
}

void MyPushNotifications::dispose() {
  if (isDisposed) return;
  stopListeningRegistration();
  for (const auto& [type, id] : notificationListeners_) ext().removeEventListener(type, id);
  notificationListeners_.clear();
  if (_apiHelper) _apiHelper->dispose();
  _apiHelper.reset();
  _authorisationCallback = nullptr;
  _registerCallback = nullptr;
  SystemBaseClass::dispose();
}

}  // namespace game
