#pragma once
// The server analytics queue: checks and queues event names, sends them one at a time (one
// taken per displayed frame) to the maker's game server, retries every 30 s without limit,
// sends unique events and first-time stage events once per install, and keeps its waiting
// queue (written on suspend) and its sent lists in the save store. The desktop build never
// sends: its events count as delivered.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/corvalt/utility/FrameSubscription.h"
#include "game/system/MyAnalyticsEvent.h"
#include "game/system/SystemBaseClass.h"

namespace game {

class ApiHelper;

class MyAnalytics : public SystemBaseClass {
 public:
  explicit MyAnalytics(bool enableDebugLog = false);
  ~MyAnalytics() override;

  // Virtual: test doubles record the events instead of queueing them.
  virtual void sendEvent(const std::string& eventName);
  void sendEventUnique(const std::string& eventName);
  virtual void sendStageEvent(std::int32_t stageNo, bool isClearEvent, bool sendTotalEvent);

  // Inactive: the request in flight is aborted, its event goes back to the head, and the whole
  // queue is written with a flush.
  void onDeactivate() override;
  void exit() override;

  // The request of an event, as sent but for "rnd".
  std::string eventUrl(const MyAnalyticsEvent& event) const;
  static bool isValidName(const std::string& name);

  void DEBUG_validateTest();
  std::string DEBUG_getSendingEventName() const;
  std::size_t DEBUG_getWaitingQueueCount() const { return waitingQueue.size(); }
  const std::vector<std::string>& DEBUG_getSentUniqueEventList() const {
    return sentUniqueEventList;
  }
  const std::vector<std::string>& DEBUG_getSentUniqueStageEventList() const {
    return sentUniqueStageEventList;
  }
  std::vector<std::string>& DEBUG_delSentUniqueEventList();
  std::vector<std::string>& DEBUG_delSentUniqueStageEventList();

  std::deque<MyAnalyticsEvent> waitingQueue;
  std::optional<MyAnalyticsEvent> currentSendingEvent;
  std::vector<std::string> sentUniqueEventList;
  std::vector<std::string> sentUniqueStageEventList;
  bool isProduction;

 private:
  void queue(const std::string& given, const char* logName, bool unique);
  void sendEventLoop();
  void onDelivered();
  void saveWaitingEventQueue();
  std::vector<std::string> loadList(const std::string& key) const;
  void saveList(const std::string& key, const std::vector<std::string>& list);

  std::unique_ptr<ApiHelper> _api;
  corvalt::FrameSubscription _frame;
};

}  // namespace game
