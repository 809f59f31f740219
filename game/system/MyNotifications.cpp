/*
 * Puts guards in front of the platform's local-notification extension and logs the events it
 * reports. initialize() is the switch: it marks the service as in use, attaches the listeners and
 * registers the channel. Device support is read once, in the constructor, while the permission is
 * asked of the extension each time it is needed. The listeners are kept as pairs of type and id,
 * so that each can be removed again.
 */
#include "game/system/MyNotifications.h"

#include "game/Main.h"
#include "game/corvalt/utility/Device.h"
#include "game/corvalt/utility/Random.h"
#include "game/system/SysUtil.h"
#include "runtime/ext/LocalNotifications.h"

namespace game {
namespace {

rt::LocalNotifications& ext() { return rt::LocalNotifications::service(); }

using NoteEvent = rt::LocalNotificationEvent;

}  // namespace

MyNotifications::MyNotifications(bool enableDebugLog)
    : SystemBaseClass("MyNotifications", enableDebugLog), supported_(ext().isSupported) {
  logInfo(std::string("Notifications.VERSION: ") + rt::LocalNotifications::VERSION);
  isSupportedPlatform = supported_;
}

MyNotifications::~MyNotifications() { stopListening(); }

void MyNotifications::initialize(bool notificationsWhenActive) {
  if (!supported_) {
    logInfo("init() @ この端末はサポートされていません。");
    return;
  }
  logInfo(std::string("init() @ 機能を有効化します。notificationsWhenActive: ") +
          (notificationsWhenActive ? "true" : "false"));
  // In use does not mean permitted: reserveNotification() still refuses until hasAuthorisation()
  // is true.
  _useNotification = true;
  _notificationsWhenActive = notificationsWhenActive;
  // A second initialize() keeps the listeners it has, so no event is handled twice, but still
  // passes the new notificationsWhenActive to setup().
  if (listeners_.empty()) {
    listeners_.emplace_back(
        NoteEvent::AUTHORISATION_CHANGED,
        ext().on<NoteEvent>(NoteEvent::AUTHORISATION_CHANGED, [this](NoteEvent& e) {
          logInfo("authorisationChangedHandler() @ ステータス: " + e.status);
        }));
    for (const char* type : {NoteEvent::NOTIFICATION, NoteEvent::NOTIFICATION_SELECTED}) {
      listeners_.emplace_back(
          type, ext().on<NoteEvent>(type, [this](NoteEvent& e) { onNotification(e); }));
    }
    listeners_.emplace_back(NoteEvent::ACTION,
                            ext().on<NoteEvent>(NoteEvent::ACTION, [this](NoteEvent& e) {
                              logInfo("actionHandler() @ identifier: " + e.identifier +
                                      ", id: " + std::to_string(e.id));
                            }));
    listeners_.emplace_back(NoteEvent::GROUP_SELECTED,
                            ext().on<NoteEvent>(NoteEvent::GROUP_SELECTED, [this](NoteEvent& e) {
                              logInfo("groupSelectedHandler() @ 通知グループが選択された。");
                              for (const auto& payload : e.payloads) {
                                logInfo("groupSelectedHandler() @ payload: " + payload);
                              }
                            }));
  }
  // Recent Android versions do not show a notification whose channel was never registered, so a
  // channelId other than CHANNEL_ID needs an entry of its own here.
  ext().setup(notificationsWhenActive, {{CHANNEL_ID, CHANNEL_NAME}});
}

void MyNotifications::onNotification(const rt::LocalNotificationEvent& e) {
  logInfo("notificationHandler() @ type: " + e.type() +
          ", applicationState: " + e.applicationState +
          ", startedApp: " + (e.startedApp ? "true" : "false") + ", id: " + std::to_string(e.id));
  // Only a notification that launched the app is counted; one that arrives or is selected while it
  // runs ends here, after the log entry.
  if (!e.startedApp) return;
  logInfo("notificationHandler() @ 通知からアプリを起動した。");
  // The analytics service turns the name into SYS-StartupFromNotification.
  SysUtil::sendEvent("SYS_StartupFromNotification");
}

void MyNotifications::reserveNotification(const std::string& title, const std::string& message,
                                          std::int32_t delaySec, const std::string& channelId) {
  if (!_useNotification) {
    logWarning("reserveNotification() @ 通知機能が有効化されていません。");
    return;
  }
  if (!supported_) {
    logWarning("reserveNotification() @ この端末はサポートされていません。");
    return;
  }
  // hasAuthorisation() repeats the two tests above, so a false here can only mean that the
  // extension reports no permission.
  if (!hasAuthorisation()) {
    logWarning("reserveNotification() @ 通知が許可されていません。");
    return;
  }
  logInfo("reserveNotification() @ 通知を予約。title: " + title + ", message: " + message +
          ", delaySec: " + std::to_string(delaySec));
  // The values are logged first, so a refusal can be matched to them. A delay of 0 is refused; 1
  // is the shortest accepted.
  if (title.empty() || message.empty() || delaySec <= 0) {
    logWarning("reserveNotification() @ パラメータに不備があります。");
    return;
  }
  rt::LocalNotifications::Notification n;
  // Any non-zero 32-bit value: 1 to 2^32 - 1, kept as a signed integer.
  n.id = static_cast<std::int32_t>(corvalt::Random::rangeUint(1, 4294967295.0));
  n.channelId = channelId;
  n.icon = ICON;
  n.alert = title;
  n.title = title;
  n.body = message;
  n.delaySec = delaySec;
  ext().schedule(std::move(n));
}

void MyNotifications::cancelReservedNotifications() {
  if (!_useNotification) {
    // Logged at debug level, not as the warning reserveNotification() gives, because this runs at
    // every resume, also while the service is off.
    logDebug("cancelReservedNotifications() @ 通知機能が有効化されていません。");
    return;
  }
  if (!supported_) {
    logDebug("cancelReservedNotifications() @ この端末はサポートされていません。");
    return;
  }
  logDebug("cancelReservedNotifications() @ 通知をすべてキャンセルします。");
  ext().cancelAll();
  if (corvalt::Device::isAndroid()) ext().setBadgeNumber(0);
}

bool MyNotifications::hasAuthorisation() const {
  // The order matters: the extension is asked only when the service is in use on a supported
  // device.
  return _useNotification && supported_ && ext().hasAuthorisation();
}

bool MyNotifications::canOpenDeviceSettings() const {
  // Does not depend on initialize(), so the settings can be offered while the service is still
  // off.
  return supported_ && ext().canOpenDeviceSettings;
}

void MyNotifications::openDeviceSettings() {
  if (!supported_) {
    logWarning("openDeviceSettings() @ この端末はサポートされていません。");
    return;
  }
  if (!ext().canOpenDeviceSettings) {
    logWarning("openDeviceSettings() @ サポートされていない機能です。");
    return;
  }
  ext().openDeviceSettings();
}

void MyNotifications::dispose() {
  // Listeners exist only once the service is in use. The destructor calls stopListening() again
  // and then finds an empty list.
  if (_useNotification) stopListening();
  SystemBaseClass::dispose();
}

void MyNotifications::stopListening() {
  for (const auto& [type, id] : listeners_) ext().removeEventListener(type, id);
  // An empty list also lets a later initialize() attach the listeners anew.
  listeners_.clear();
}

}  // namespace game
