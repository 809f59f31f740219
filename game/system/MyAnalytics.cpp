/*
 * Event names enter a waiting queue, and a per-frame callback takes them from its head one at a
 * time. The taken event sits in currentSendingEvent until the API helper reports success, and
 * while it is set no other event leaves the queue. Delivery records once-only events in two sent
 * lists, which the loop consults before each send. All three lists live in the save store as
 * comma-joined text and are read back in the constructor. Going inactive returns the unfinished
 * event to the queue before that queue is saved.
 */
#include "game/system/MyAnalytics.h"

#include <algorithm>
#include <regex>

#include "game/Main.h"
#include "game/corvalt/utility/Device.h"
#include "game/corvalt/utility/Str.h"
#include "game/system/ServerAccess/ApiHelper.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/net/URLVariables.h"
#include "runtime/value/Language.h"

namespace game {

namespace {

constexpr const char* kWaitingKey = "System.SendWaitingEvents";
constexpr const char* kSentUniqueKey = "System.SentUniqueEvents";
constexpr const char* kSentStageKey = "System.SentUniqueStageEvents";

// The comma is the only separator and nothing is escaped, so an entry must not contain one. Names
// that pass isValidName cannot, and neither can the '*' and '#' marks put before them.
std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : ",") + s;
  return out;
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

MyAnalytics::MyAnalytics(bool enableDebugLog)
    : SystemBaseClass("MyAnalytics", enableDebugLog),
      isProduction(corvalt::Device::isIos() || corvalt::Device::isAndroid()),
      _api(std::make_unique<ApiHelper>("MyAnalytics_API", enableDebugLog)) {
  // The handler captures this, so the destructor has to dispose of the helper before the members
  // it uses are gone.
  _api->successHandler = [this](const std::string&) { onDelivered(); };
  sentUniqueEventList = loadList(kSentUniqueKey);
  sentUniqueStageEventList = loadList(kSentStageKey);
  // Each stored entry carries its kind as a mark, so "*A,#F001B,C" restores a unique event, a
  // stage event and a plain one, in their old order.
  for (const auto& text : loadList(kWaitingKey))
    waitingQueue.push_back(MyAnalyticsEvent::createFrom(text));
  // Started last, so the first tick already finds the sent lists and the restored queue in place.
  _frame.start([this] { sendEventLoop(); });
}

MyAnalytics::~MyAnalytics() {
  // The frame callback stops first, so that no tick can reach the helper once it is disposed of.
  _frame.reset();
  if (_api) _api->dispose();
}

bool MyAnalytics::isValidName(const std::string& name) {
  // The pattern is compiled once, on first use. The "+" makes an empty name invalid, and a single
  // character outside letters, digits and hyphen rejects the whole name.
  static const std::regex pattern("^[a-zA-Z0-9-]+$");
  return std::regex_match(name, pattern);
}

void MyAnalytics::queue(const std::string& given, const char* logName, bool unique) {
  // Underscores become hyphens before the check, so "Stage_Clear_001" is queued as
  // "Stage-Clear-001", while "event 01" still fails on its space and is dropped with a warning.
  const std::string name = corvalt::Str::replaceAll(given, "_", "-");
  logInfo(std::string(logName) + "() @ Event: " + name);
  if (!isValidName(name)) {
    logWarning(std::string(logName) +
               "() @ 使用不可の文字が含まれているためイベントのため送信しません。 Event: " + name);
    return;
  }
  waitingQueue.emplace_back(name, unique);
}

void MyAnalytics::sendEvent(const std::string& eventName) { queue(eventName, "sendEvent", false); }

void MyAnalytics::sendEventUnique(const std::string& eventName) {
  queue(eventName, "sendEventUnique", true);
}

// Stage events go straight into the queue without the name check, as their names are built here
// from fixed parts and a number. They are marked as stage events, not unique ones: the word
// "First" in the name is what later limits a stage event to one delivery, so "Total" events go out
// every time.
void MyAnalytics::sendStageEvent(std::int32_t stageNo, bool isClearEvent, bool sendTotalEvent) {
  const std::string nnn = corvalt::Str::zeroPadding(stageNo, 3);
  const std::string end = isClearEvent ? "-Clear" : "-Begin";
  waitingQueue.emplace_back("Stage-First-" + nnn + end, false, true);
  if (sendTotalEvent) waitingQueue.emplace_back("Stage-Total-" + nnn + end, false, true);
}

std::string MyAnalytics::eventUrl(const MyAnalyticsEvent& event) const {
  const Main* app = Main::getInstance();
  const std::string domain = app != nullptr ? app->domain : "";
  const std::string origin = domain.find("://") != std::string::npos ? domain : "https://" + domain;
  const std::int32_t appId = app != nullptr ? app->appID : 225;
  const std::string vNo =
      rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber;
  const std::int32_t kubun =
      rt::toInt32(getFromDB("System.EventUserKubun", rt::Value(0)).toNumber());
  std::string url = origin +
                    "/api_v1/send_event_ver2.php?app_id=" + rt::urlEncode(std::to_string(appId)) +
                    "&os=" + (corvalt::Device::isIos() ? "1" : "2") +
                    "&v_no=" + rt::urlEncode(vNo) + "&event_user_kubun=" + std::to_string(kubun);
  // The install date is added only when the stored "install" value equals 1; otherwise the
  // parameter is left out altogether rather than sent empty.
  if (getFromDB("install", rt::Value(0)).toNumber() == 1)
    url +=
        "&install_date=" + rt::urlEncode(getFromDB("install_date_label", rt::Value("")).toString());
  return url + "&prefix=" + rt::urlEncode(event.eventName);
}

void MyAnalytics::sendEventLoop() {
  if (isDisposed) return;
  if (!isActive) {
    logDebug("sendEventLoop() @ 非アクティブのためスキップ。");
    return;
  }
  // One event in flight at a time: the next is taken only after onDelivered or onDeactivate has
  // cleared currentSendingEvent.
  if (currentSendingEvent || waitingQueue.empty()) return;
  // Copied before the pop, which destroys the element at the head.
  MyAnalyticsEvent event = waitingQueue.front();
  waitingQueue.pop_front();
  // Duplicates are caught here and not when queued. If the same unique event is queued twice
  // before either is sent, the first delivery enters its name in the sent list and the second is
  // then dropped at this point. First-time stage events are compared by short name, for example
  // "F001B", because that is the form their list holds.
  const bool sentUnique = event.isUnique && contains(sentUniqueEventList, event.eventName);
  const bool sentStage = event.isStageEvent && event.eventName.find("First") != std::string::npos &&
                         contains(sentUniqueStageEventList, event.shortName);
  // A dropped event uses up this frame's turn; the next one waits for the next tick.
  if (sentUnique || sentStage) {
    logDebug("sendEventLoop() @ すでに送信済みのユニークイベントのため送信しません。 Event: " +
             event.eventName);
    return;
  }
  // Must be set before the request starts or onDelivered is called, since onDelivered ignores a
  // success when no event is in flight.
  currentSendingEvent = event;
  _api->setUrl(eventUrl(event), true, 30, 30, true);
  if (!isProduction) {
    logInfo("iOS または Android 環境ではないので実際には送信しません。");
    // Off the mobile platforms the event takes the same path as a real success, so the sent lists
    // fill up and are saved there too.
    onDelivered();
    return;
  }
  _api->sendRequest();
}

void MyAnalytics::onDelivered() {
  // A success that arrives after onDeactivate has put the event back finds nothing in flight and
  // must not record it as sent.
  if (!currentSendingEvent) return;
  const MyAnalyticsEvent event = *currentSendingEvent;
  logInfo("イベント送信完了 @ Event: " + event.toLogString());
  if (event.isUnique) {
    if (contains(sentUniqueEventList, event.eventName)) {
      logDebug("addSentUniqueEventList() @ 既に含まれているので追加しない。");
    } else {
      logDebug("addSentUniqueEventList() @ Event: " + event.eventName);
      // The list is saved at once with each new name, without waiting for the app to go inactive
      // as the waiting queue does.
      sentUniqueEventList.push_back(event.eventName);
      saveList(kSentUniqueKey, sentUniqueEventList);
    }
  }
  if (event.isStageEvent && event.eventName.find("First") != std::string::npos) {
    if (contains(sentUniqueStageEventList, event.shortName)) {
      logDebug("addSentUniqueStageEventList() @ 既に含まれているので追加しない。");
    } else {
      logDebug("addSentUniqueStageEventList() @ Event: " + event.shortName);
      sentUniqueStageEventList.push_back(event.shortName);
      saveList(kSentStageKey, sentUniqueStageEventList);
    }
  }
  // Cleared last, so the loop cannot take another event until the sent lists include this one.
  currentSendingEvent.reset();
}

void MyAnalytics::onDeactivate() {
  SystemBaseClass::onDeactivate();
  if (isDisposed) return;
  // The order matters: abort the request, return its event to the head, then save. With A in
  // flight and B and C waiting, the stored text is "A,B,C"; saving earlier would lose A from it.
  _api->abortRequest();
  if (currentSendingEvent) {
    waitingQueue.push_front(*currentSendingEvent);
    currentSendingEvent.reset();
  }
  saveWaitingEventQueue();
}

void MyAnalytics::saveWaitingEventQueue() {
  std::vector<std::string> texts;
  // toString adds the mark that createFrom needs to restore the kind of event.
  for (const auto& e : waitingQueue) texts.push_back(e.toString());
  const std::string text = joined(texts);
  logDebug("saveWaitingEventQueue() @ " + text);
  setForDB(kWaitingKey, rt::Value(text), true);
}

std::vector<std::string> MyAnalytics::loadList(const std::string& key) const {
  const rt::Value stored = getFromDB(key, rt::Value(""));
  const std::string text = stored.isString() ? stored.asString() : stored.toString();
  std::vector<std::string> out;
  std::size_t start = 0;
  // Empty pieces are skipped and an empty text gives an empty list. For "A,,B" the first pass
  // takes "A" and moves start to 2, the second finds the comma at 2 and takes nothing, and the
  // third finds none, so min() ends the piece at the text's length and "B" is taken.
  while (start <= text.size() && !text.empty()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

void MyAnalytics::saveList(const std::string& key, const std::vector<std::string>& list) {
  setForDB(key, rt::Value(joined(list)), true);
}

void MyAnalytics::exit() {
  // Same order as in the destructor: no tick may run between disposing of the helper and the end
  // of the base class's exit.
  _frame.reset();
  if (_api) _api->dispose();
  SystemBaseClass::exit();
}

// --- Debug -----------------------------------------------------------------------------------

void MyAnalytics::DEBUG_validateTest() {
  // These names go to isValidName directly, without the underscore replacement in queue(), so
  // "Stage_Clear_001" logs false here although sendEvent would accept it.
  for (const char* name :
       {"StageClear_001", "Stage_Clear_001", "Stage-Clear-001", "event 01", "event&01", "event@01"})
    logInfo(std::string("DEBUG_validateTest() @ ") + name + " => " +
            (isValidName(name) ? "true" : "false"));
}

std::string MyAnalytics::DEBUG_getSendingEventName() const {
  return currentSendingEvent ? currentSendingEvent->eventName : "";
}

std::vector<std::string>& MyAnalytics::DEBUG_delSentUniqueEventList() {
  logInfo("DEBUG_delSentUniqueEventList() @ 送信済みユニークイベントリスト初期化");
  // Empties only the list in memory; the stored text stays until the next newly delivered unique
  // event rewrites it. The returned reference is the live list.
  sentUniqueEventList.clear();
  return sentUniqueEventList;
}

std::vector<std::string>& MyAnalytics::DEBUG_delSentUniqueStageEventList() {
  logInfo("DEBUG_delSentUniqueStageEventList() @ 送信済みステージイベントリスト初期化");
  // As with the unique list, the store is not written here.
  sentUniqueStageEventList.clear();
  return sentUniqueStageEventList;
}

}  // namespace game
