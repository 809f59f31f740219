#pragma once
// The install ping: tells the game server once per install ("ini") and then once per local
// calendar day of use ("act") that the game was started. The reply is not read; a completed
// request is what counts, and only then are the keys written:
//   "install" 1 after the first completed ping (absent before),
//   "install_date_label" the local date of that ping, "active_label" of the latest one
//   (both "yyyy-MM-dd").
// A failed or timed-out ping (30 s) stores nothing, so the next start sends it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {
class URLLoader;
class Timer;
}  // namespace rt

namespace game {

class BaseSharedObject;

class MyDB {
 public:
  static constexpr double TIMEOUT_MS = 30000;

  MyDB();
  ~MyDB();
  MyDB(const MyDB&) = delete;
  MyDB& operator=(const MyDB&) = delete;

  // Sends the ping that is due, if any; returns at once while one of this object is in flight.
  // Reads the host, the app prefix and the app number of the application object.
  void _install(std::shared_ptr<BaseSharedObject> so);

  bool isInFlight() const { return inFlight_ != 0; }
  // Called once a sent ping has ended: answered (its keys written and flushed), failed or
  // timed out.
  std::function<void()> onSettled;
  // Today's label on the device's local clock.
  static std::string todayLabel();

 private:
  void send(const std::string& mode, std::int32_t os, const std::string& installDate);
  void onComplete();
  // Ends the ping without storing anything.
  void end();

  std::int32_t inFlight_ = 0;
  std::shared_ptr<BaseSharedObject> so_;
  std::unique_ptr<rt::URLLoader> loader_;
  std::unique_ptr<rt::Timer> timer_;
};

}  // namespace game
