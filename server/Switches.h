#pragma once
// What tests (and a developer at the console) can change in the server's answers: faults per
// path, for a number of requests or until cleared, and the content the server hands out.
// Thread-safe: handlers read while a test writes.
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value/Value.h"

namespace server {

// One fault, applied to the answer a path would have given.
struct Fault {
  // The HTTP status in place of the answer's; 0 keeps it.
  int status = 0;
  // The whole body in place of the answer's ("" for an empty body, any text for one that is
  // not JSON or not a form).
  std::optional<std::string> body;
  // JSON answers: this "code" in place of the answer's (a number, or a text such as "200").
  std::optional<rt::Value> code;
  // Form answers: this "result" in place of the answer's; an empty text leaves "result" out.
  std::optional<std::string> result;
  // JSON answers: members left out, by dotted path ("data", "data.user_info").
  std::vector<std::string> without;
  // The answer waits until Switches::releaseHeld() (or the server stops).
  bool hold = false;
  // The connection ends after the headers, before the body.
  bool disconnect = false;

  static Fault maintenance();  // HTTP 503 with an empty body
  static Fault httpStatus(int status, std::optional<std::string> body = std::nullopt);
  static Fault jsonCode(rt::Value code);
  static Fault makerResult(std::string result);  // "NG0", "NG5", "NG1"; "" for none
  static Fault replaceBody(std::string body);
  static Fault withoutMember(std::string dottedPath);
  static Fault held();
  static Fault dropped();
};

// A page the house ads show: its <title> and the address its link leads to.
struct HousePage {
  std::string title;
  std::string link;
};

// Ad-unit ids the server hands out (the same for every platform).
struct AdUnits {
  std::string rewarded;
  std::string interstitial;
  std::string banner;
  std::string mrec;
};

// The content of the answers, as a live server's operators would set it.
struct Content {
  std::string update = "none";  // the login's "update": "none", "optional", "required"
  int sendDebug = 0;            // the app launch's "send_debug"
  std::string reviewVersion;    // "sinsei_v_no": the version under store review
  std::optional<AdUnits> adUnits = AdUnits{"local-rewarded", "local-interstitial", "local-banner",
                                           "local-mrec"};  // none: empty reply
  std::string attribution = "1";  // the attribution switch's whole reply ("", "0", "1")
  HousePage fullScreenAd{"トフィルー", "https://127.0.0.1/app_cm/jump"};
  HousePage appWall{"アプリ一覧", "https://127.0.0.1/prof/jump"};
};

class Switches {
 public:
  // The fault acts on the next `times` requests of the path (a negative count: until cleared).
  void set(const std::string& path, Fault fault, int times = -1);
  void clear(const std::string& path);
  void clearAll();
  // Takes one use of the path's fault; nullopt when none is set.
  std::optional<Fault> take(const std::string& path);

  // Held answers: wait() blocks a handler until releaseHeld() or shutdown().
  void waitWhileHeld();
  void releaseHeld();
  void shutdown();
  int heldCount() const;

  Content content() const;
  void setContent(Content content);
  // Changes part of the content in one step: switches.editContent([](Content& c) { ... }).
  template <typename F>
  void editContent(F&& edit) {
    std::lock_guard lock(mutex_);
    edit(content_);
  }

 private:
  struct Entry {
    Fault fault;
    int remaining;
  };
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, Entry> faults_;
  Content content_;
  long releaseGeneration_ = 0;
  int held_ = 0;
  bool shutdown_ = false;
};

}  // namespace server
