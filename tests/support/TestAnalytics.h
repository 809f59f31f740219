#pragma once
// An analytics queue for tests: records each event instead of queueing it, and hooks the system
// layer in when the application object has none (events reach the queue through it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/system/MyAnalytics.h"

namespace game {
class Main;
}

namespace testsupport {

class TestAnalytics : public game::MyAnalytics {
 public:
  void sendEvent(const std::string& eventName) override { eventSink->push_back(eventName); }
  // Recorded as "stage/clear/total", e.g. "3/Begin/total".
  void sendStageEvent(std::int32_t stageNo, bool isClearEvent, bool sendTotalEvent) override {
    stageSink->push_back(std::to_string(stageNo) + (isClearEvent ? "/Clear" : "/Begin") +
                         (sendTotalEvent ? "/total" : ""));
  }

  // A recording queue on the application object's system layer (built when missing); the
  // events go to the given lists when they are set (a fixture that outlives the queue), else to
  // the queue's own.
  static std::shared_ptr<TestAnalytics> install(game::Main& main,
                                                std::vector<std::string>* events = nullptr,
                                                std::vector<std::string>* stageEvents = nullptr);

  std::vector<std::string> events;
  std::vector<std::string> stageEvents;
  std::vector<std::string>* eventSink = &events;
  std::vector<std::string>* stageSink = &stageEvents;
};

}  // namespace testsupport
