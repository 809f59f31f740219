#pragma once
// Stand-in for the platform's analytics SDK. The desktop sends nothing anywhere:
// unsupported unless a test switches it on, and then it records the events logged.
#include <string>
#include <vector>

#include "runtime/value/Value.h"

namespace rt {

class Analytics {
 public:
  struct Logged {
    std::string name;
    Object params;
  };

  static Analytics& service();

  bool isSupported = false;

  // False (nothing changes) when unsupported.
  bool initialize();
  bool isInitialized() const { return initialized_; }
  // Recorded only once initialised.
  void logEvent(const std::string& name, Object params = {});
  const std::vector<Logged>& events() const { return events_; }
  void reset();

 private:
  bool initialized_ = false;
  std::vector<Logged> events_;
};

}  // namespace rt
