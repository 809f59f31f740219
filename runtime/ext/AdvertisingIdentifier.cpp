/*
 * Answers permission and identifier requests through the run loop: a call updates its counter and
 * copies the chosen answer at once, then posts a task that dispatches the event. Changing the
 * settings after a call therefore affects later requests only.
 */
#include "runtime/ext/AdvertisingIdentifier.h"

#include <memory>

#include "runtime/stage/RunLoop.h"

namespace rt {

AdvertisingIdentifier& AdvertisingIdentifier::service() {
  static AdvertisingIdentifier s;
  return s;
}

void AdvertisingIdentifier::requestAuthorisation(
    std::function<void(const std::string& status)> completion) {
  const bool ask = status_ == NOT_DETERMINED;
  if (ask) ++prompts_;
  RunLoop::current().post([this, ask, answer = promptAnswer, completion = std::move(completion)] {
    // Checked again because two requests can both be posted while the status is undecided: once
    // the first task settles it, the second raises no event and only passes the status on.
    if (ask && status_ == NOT_DETERMINED) {
      status_ = answer;
      auto e = std::make_shared<AdvertisingIdentifierEvent>(
          AdvertisingIdentifierEvent::AUTHORISATION_CHANGED);
      e->status = answer;
      dispatchEvent(e);
    }
    if (completion) completion(status_);
  });
}

void AdvertisingIdentifier::getAdvertisingId() {
  ++fetches_;
  RunLoop::current().post([this, id = nextIdentifier, limit = limitAdTracking] {
    if (!id) {
      auto e = std::make_shared<AdvertisingIdentifierEvent>(AdvertisingIdentifierEvent::ERROR);
      e->errorCode = "unavailable";
      e->message = "no advertising identifier on this device";
      dispatchEvent(e);
      return;
    }
    auto e = std::make_shared<AdvertisingIdentifierEvent>(AdvertisingIdentifierEvent::COMPLETE);
    e->advertisingId = *id;
    e->isLimitAdTrackingEnabled = limit;
    dispatchEvent(e);
  });
}

// Repeats the initial values given in the header, so the two must change together.
void AdvertisingIdentifier::reset() {
  promptAnswer = AUTHORISED;
  nextIdentifier = std::string(ZERO_ID);
  limitAdTracking = false;
  status_ = AUTHORISED;
  prompts_ = fetches_ = 0;
  removeAllEventListeners();
}

}  // namespace rt
