/*
 * Keeps the application's state and turns SIGINT and SIGTERM into exit requests. The signal
 * handler only sets a flag; a poller on the run loop sees it, clears it and calls requestExit,
 * which dispatches EXITING and, unless a listener prevented it, records the code for the driver.
 * Nothing here ends the process itself.
 */
#include "runtime/app/NativeApplication.h"

#include <csignal>
#include <memory>

#include "runtime/stage/CurrentLoopPoller.h"
#include "runtime/stage/RunLoop.h"

#ifndef TOFFIL_VERSION
#define TOFFIL_VERSION "0"
#endif

namespace rt {
namespace {

// A handler may write this type at any moment; dispatching events from inside the handler would
// not be async-signal-safe.
volatile std::sig_atomic_t g_exitSignal = 0;

extern "C" void onExitSignal(int) { g_exitSignal = 1; }

CurrentLoopPoller& signalPoller() {
  static CurrentLoopPoller poller([] {
    if (g_exitSignal) {
      // Cleared before the request, so a signal arriving while listeners run is kept for a later
      // poll.
      g_exitSignal = 0;
      NativeApplication::nativeApplication().requestExit(0);
    }
  });
  return poller;
}

}  // namespace

namespace {
std::string defaultXml() {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<application>\n  <id>toffil</id>\n"
             "  <filename>toffil</filename>\n  <name>toffil</name>\n  <versionNumber>") +
         TOFFIL_VERSION + "</versionNumber>\n</application>\n";
}
}  // namespace

NativeApplication::NativeApplication() {
  descriptor_.id = "toffil";
  descriptor_.versionNumber = TOFFIL_VERSION;
  descriptor_.name = "toffil";
  descriptor_.filename = "toffil";
  descriptor_.xml = defaultXml();
}

NativeApplication& NativeApplication::nativeApplication() {
  static NativeApplication app;
  return app;
}

void NativeApplication::activate() {
  if (active_) return;
  // Changed before the dispatch, so listeners see the new state and a nested activate() returns at
  // once.
  active_ = true;
  dispatchEvent(Event::ACTIVATE);
}

void NativeApplication::deactivate() {
  if (!active_) return;
  active_ = false;
  dispatchEvent(Event::DEACTIVATE);
}

bool NativeApplication::requestExit(int code) {
  const bool go = dispatchEvent(std::make_shared<Event>(Event::EXITING, false, true));
  if (go) exit(code);
  return go;
}

void NativeApplication::exit(int code) {
  exitRequested_ = true;
  exitCode_ = code;
}

void NativeApplication::setSystemIdleMode(const std::string& mode) {
  idleMode_ = mode;
  if (idleHandler_) idleHandler_(idleMode_);
}

// The new handler is not told the current mode; it hears only later setSystemIdleMode calls.
void NativeApplication::setIdleModeHandler(std::function<void(const std::string&)> handler) {
  idleHandler_ = std::move(handler);
}

void NativeApplication::installSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = onExitSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  signalPoller().ensure();
}

// The signal handlers stay installed; only a pending signal is dropped.
void NativeApplication::reset() {
  removeAllEventListeners();
  active_ = true;
  exitRequested_ = false;
  exitCode_ = 0;
  idleMode_ = SystemIdleMode::NORMAL;
  idleHandler_ = nullptr;
  descriptor_.xml = defaultXml();
  g_exitSignal = 0;
}

}  // namespace rt
