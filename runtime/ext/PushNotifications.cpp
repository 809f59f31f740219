/*
 * Answers permission and registration requests with results chosen beforehand, sent as events from
 * the run loop. The request itself only raises a counter; status_ and token_ change in the posted
 * task, before the event that reports them, so a listener reading the service sees the new value.
 */
#include "runtime/ext/PushNotifications.h"

#include <memory>

#include "runtime/stage/RunLoop.h"

namespace rt {

PushNotifications& PushNotifications::service() {
  static PushNotifications s;
  return s;
}

void PushNotifications::setup(const std::string& serviceKind, bool, bool,
                              std::vector<std::string> channelIds,
                              std::vector<std::string> categoryIds) {
  if (!isSupported) return;
  setUp_ = true;
  kind_ = serviceKind;
  channels_ = std::move(channelIds);
  categories_ = std::move(categoryIds);
}

void PushNotifications::requestAuthorisation() {
  if (!isSupported) return;
  // Counted and answered even when the status is already decided.
  ++prompts_;
  RunLoop::current().post([this, answer = promptAnswer] {
    status_ = answer;
    auto e = std::make_shared<PushEvent>(PushEvent::AUTHORISATION_CHANGED);
    e->status = answer;
    dispatchEvent(e);
  });
}

void PushNotifications::registerForNotifications() {
  if (!isSupported) return;
  ++registrations_;
  RunLoop::current().post([this, token = nextToken] {
    dispatchEvent(std::make_shared<PushEvent>(PushEvent::REGISTERING));
    // A failed registration leaves token_ as an earlier success set it.
    if (token.empty()) {
      auto e = std::make_shared<PushEvent>(PushEvent::REGISTER_FAILED);
      e->code = "unavailable";
      e->data = "no push service on this device";
      dispatchEvent(e);
      return;
    }
    // Registering twice with the same token raises TOKEN_CHANGED once, the first time, but
    // REGISTER_SUCCESS both times.
    if (token != token_) {
      token_ = token;
      auto changed = std::make_shared<PushEvent>(PushEvent::TOKEN_CHANGED);
      changed->token = token;
      dispatchEvent(changed);
    }
    auto ok = std::make_shared<PushEvent>(PushEvent::REGISTER_SUCCESS);
    ok->token = token;
    dispatchEvent(ok);
  });
}

void PushNotifications::reset() {
  isSupported = false;
  canOpenDeviceSettings = false;
  promptAnswer = AUTHORISED;
  nextToken = "desktop-stand-in-token";
  setUp_ = false;
  kind_.clear();
  channels_.clear();
  categories_.clear();
  settingsOpened_ = 0;
  status_ = NOT_DETERMINED;
  // With the token forgotten, the next successful registration raises TOKEN_CHANGED again.
  token_.clear();
  prompts_ = registrations_ = 0;
  removeAllEventListeners();
}

}  // namespace rt
