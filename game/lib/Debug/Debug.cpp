/*
 * Forwards each debug call to the one simulator that the application object owns, looking it up
 * again every time, so no state is kept here. Without an application object or a simulator the
 * lookup gives null and the call is dropped; `useBalanceDebugger` therefore has to run before the
 * others have any effect.
 */
#include "game/lib/Debug/Debug.h"

#include <memory>

#include "game/Main.h"
#include "game/corvalt/debug/LogViewer.h"
#include "game/lib/Debug/BalanceDebugger.h"

namespace game {

BalanceDebugger* Debug::balanceDebugger() {
  Main* main = Main::getInstance();
  // A borrowed pointer: the application object keeps the ownership.
  return main ? main->balanceDebugger.get() : nullptr;
}

void Debug::useBalanceDebugger() {
  Main* main = Main::getInstance();
  // Only a debug build makes the simulator; its panel needs the log viewer switched on.
  if (!main || !main->DEBUG_MODE || main->balanceDebugger) return;
  corvalt::LogViewer::setDebugBuild(true);
  main->balanceDebugger = std::make_shared<BalanceDebugger>(main);
}

void Debug::autoPlay(std::int32_t days) {
  if (auto* d = balanceDebugger()) d->autoPlay(days);
}

void Debug::setUp() {
  if (auto* d = balanceDebugger()) d->setUp();
}

void Debug::resetPlayData() {
  if (auto* d = balanceDebugger()) d->resetPlayData();
}

void Debug::loggingPlayData() {
  if (auto* d = balanceDebugger()) d->loggingPlayData();
}

void Debug::sharePlayLogs() {
  if (auto* d = balanceDebugger()) d->sharePlayLogs();
}

}  // namespace game
