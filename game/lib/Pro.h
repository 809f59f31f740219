#pragma once
// The program-wide holder of game-level objects and small shared rules: the player state, the
// silhouette colour transforms, the cafe floor's seat lookups and standard heights, the data
// files' line-break marks, values handed from one scene to the next, the last login, the
// interstitial guard flags, the two server-clock rules and the debug report of a bad stored coin
// value. The application object makes one during start-up and keeps it as `pro`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/app/Date.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/value/Value.h"

namespace rt {
class DisplayObject;
}

namespace game {

class Main;
class StatusManager;

class Pro {
 public:
  // The silhouette colour of locked things.
  static constexpr std::uint32_t COLOR_DARK_BLUE_HASH = 0x1C3C73;

  // Keeps the application object and builds the player state, which loads itself from the
  // store or takes the defaults of a new game.
  explicit Pro(Main* main);
  ~Pro();
  Pro(const Pro&) = delete;
  Pro& operator=(const Pro&) = delete;

  Main* main;
  std::shared_ptr<StatusManager> statusManager;

  // Every pixel in the dark blue, alpha kept; and the identity.
  rt::ColorTransform shadowColorTransform;
  rt::ColorTransform defaultColorTransform;

  // Stage whose facility list the main screen opens on arrival; 0 = none.
  std::int32_t listOpenNo = 0;
  // 1: the main screen is entered from the title and queues the login and idle bonuses.
  std::int32_t titleSceneToMainScene = 0;
  // First-time mark and one-shot guard of the scene-change interstitial.
  bool isFinishedFirstTimeInterstitial = true;
  bool isGurdInterStatial = false;
  // Server instant of the last successful login; none before it.
  std::optional<rt::Date> loginAt;

  void changeShadow(rt::DisplayObject& clip) const;
  void endShadow(rt::DisplayObject& clip) const;

  // The cafe floor's 14 seats.
  std::int32_t searchSeatType(std::int32_t seat) const;
  std::int32_t searchWaiterCharacterNo(std::int32_t seat) const;
  std::int32_t searchSeatCarryIsLeftOrRight(std::int32_t seat) const;
  std::int32_t searchSeatCarryIsUpOrDown(std::int32_t seat) const;

  // Every "@" and then every "＠" of a data-file text becomes a carriage return.
  static std::string kaigyo_henkan(const std::string& text);

  // Standard heights of the cafe area, which grows by one block of 384 from stage 10 on.
  double carrtBottomStdY() const;
  double takeOutAreaStdY() const;
  double takeOutAreaDistrictSoundStdY() const;
  double takeOutAreaDistrictVisibleStdY() const;
  double areaScrollMinStdY() const;

  // Milliseconds from prevTime (epoch milliseconds) to server now; 0 for a stamp before 1970 or
  // in the future. Throws rt::Error while no server time has arrived.
  double getElapsedServerTime(double prevTime) const;
  // True when the server day has changed since the last login (only after the first capsule
  // tutorial).
  bool compareLoginTime() const;

  // Reports a stored coin value that is not a number (value: none = missing).
  static void sendDataLoadDebug(const std::string& name, const std::optional<rt::Value>& value);

 private:
  // 1 up to stage 9, 2 from stage 10.
  double areaBlocks() const;
};

}  // namespace game
