#pragma once
// The application object: life-cycle events, the exit request, the idle mode and
// the application descriptor. One per process (nativeApplication()).
//
// Drivers raise the life cycle: the window driver from focus changes and the
// close button, the headless driver from its script, and installSignalHandlers()
// turns SIGINT and SIGTERM into an exit request on the next tick. ACTIVATE and
// DEACTIVATE are sent only on a change (the application starts active). EXITING is
// cancelable: a listener that prevents it keeps the application running. exit()
// only records the request; the driver reads exitRequested() after each tick and
// stops.
#include <functional>
#include <string>

#include "runtime/events/Event.h"

namespace rt {

struct SystemIdleMode {
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* KEEP_AWAKE = "keepAwake";
};

struct ApplicationDescriptor {
  std::string id;
  std::string versionNumber;  // the build's project version
  std::string name;
  std::string filename;
  // The descriptor file as text (what code that reads the descriptor itself looks into).
  std::string xml;
};

class NativeApplication : public EventDispatcher {
 public:
  static NativeApplication& nativeApplication();

  const ApplicationDescriptor& applicationDescriptor() const { return descriptor_; }
  const std::string& applicationID() const { return descriptor_.id; }
  // Tests give the descriptor file another text; reset() restores the build's.
  void setDescriptorXml(std::string xml) { descriptor_.xml = std::move(xml); }

  // Life cycle, raised by the drivers.
  void activate();
  void deactivate();
  bool active() const { return active_; }
  // Sends EXITING; unless a listener prevented it, records exit(code). True when
  // the exit stands.
  bool requestExit(int code = 0);

  // Records an exit request for the driver; the calling code runs on.
  void exit(int code = 0);
  bool exitRequested() const { return exitRequested_; }
  int exitCode() const { return exitCode_; }

  const std::string& systemIdleMode() const { return idleMode_; }
  void setSystemIdleMode(const std::string& mode);
  // The window driver applies the mode (e.g. the screen saver); called on each change.
  void setIdleModeHandler(std::function<void(const std::string&)> handler);

  // SIGINT and SIGTERM become requestExit() on the next tick of the run loop that
  // is current when this is called (call it once the loop exists).
  static void installSignalHandlers();

  // Back to a fresh start: active, no exit request, normal idle mode, no listeners.
  void reset();

 private:
  NativeApplication();

  ApplicationDescriptor descriptor_;
  bool active_ = true;
  bool exitRequested_ = false;
  int exitCode_ = 0;
  std::string idleMode_ = SystemIdleMode::NORMAL;
  std::function<void(const std::string&)> idleHandler_;
};

}  // namespace rt
