/*
 * Answers each accepted subscription by posting one event to the run loop, carrying either the
 * token or a failure code.
 */
#include "runtime/ext/RemoteNotifier.h"

#include <memory>

#include "runtime/stage/RunLoop.h"

namespace rt {

RemoteNotifier& RemoteNotifier::service() {
  static RemoteNotifier s;
  return s;
}

void RemoteNotifier::subscribe() {
  if (supportedNotificationStyles.empty()) return;
  ++subscriptions_;
  // The token is copied at this point, so changing nextToken afterwards does not alter an answer
  // already queued.
  RunLoop::current().post([this, token = nextToken] {
    if (token.empty()) {
      auto e = std::make_shared<RemoteNotificationEvent>(RemoteNotificationEvent::STATUS);
      e->code = "RemoteNotifier.token.failed";
      dispatchEvent(e);
      return;
    }
    auto e = std::make_shared<RemoteNotificationEvent>(RemoteNotificationEvent::TOKEN);
    e->token = token;
    dispatchEvent(e);
  });
}

void RemoteNotifier::reset() {
  supportedNotificationStyles.clear();
  nextToken = "desktop-apns-token";
  subscriptions_ = 0;
  removeAllEventListeners();
}

}  // namespace rt
