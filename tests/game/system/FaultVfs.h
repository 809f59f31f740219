#pragma once
// A fault-injecting SQLite VFS over the default one, registered as the new default so that the
// store opens through it without knowing. It counts every write, sync, truncate and delete of
// every file (database and journal) and can make the Nth of them fail, once or from then on.
#include <string>

namespace storetest {

enum class FaultMode {
  Once,        // only the Nth operation fails; later ones succeed
  Persistent,  // the Nth and every later operation fail (a dead disk)
};

class FaultVfs {
 public:
  // Registers the VFS as the process's default on first use.
  static FaultVfs& instance();

  // Counts from zero again and makes the nth counted operation from now (1-based) fail.
  void arm(int nth, FaultMode mode);
  // No more failures; the count goes on.
  void disarm();
  // Operations counted since the last arm() or resetCount().
  int count() const { return count_; }
  void resetCount() { count_ = 0; }
  // Whether a failure was injected since the last arm().
  bool fired() const { return fired_; }
  // Operation names as they were counted, for failure messages ("write db", "sync journal").
  const std::string& lastFailure() const { return lastFailure_; }

  // Called by the file methods; true when this operation must fail.
  bool shouldFail(const char* what, const char* path);

 private:
  FaultVfs() = default;
  int count_ = 0;
  int failAt_ = 0;
  FaultMode mode_ = FaultMode::Once;
  bool fired_ = false;
  std::string lastFailure_;
};

}  // namespace storetest
