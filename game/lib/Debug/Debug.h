#pragma once
// The switchboard every caller of the debug tools goes through. Every call does nothing while
// no balance simulator exists, which is always the case in a release build: only
// `useBalanceDebugger` makes one, and only while the debug switch is on.
#include <cstdint>

namespace game {

class BalanceDebugger;
class Main;

class Debug {
 public:
  Debug() = delete;

  // Makes the application's single simulator when there is none (debug switch on only).
  static void useBalanceDebugger();
  // Simulates `days` plays (the count is of plays: three make one simulated day).
  static void autoPlay(std::int32_t days = 1);
  static void setUp();
  static void resetPlayData();
  // Counts one play of real play and writes its row.
  static void loggingPlayData();
  static void sharePlayLogs();

  // The application's simulator, or null.
  static BalanceDebugger* balanceDebugger();
};

}  // namespace game
