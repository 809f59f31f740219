#pragma once
// A fault-injecting SQLite VFS for tests: it forwards everything to the default VFS and, when
// told, makes operations fail. Two ways to arm it:
// - by kind: writes (after some successful ones), syncs or reads fail with a chosen result code;
// - by count: every write, sync, truncate and delete of every file (database and journal) is
//   counted, and the Nth from now fails, once or from then on (a dead disk), with the matching
//   I/O error.
// Open a connection through it with rt::sql::OpenOptions().useVfs(vfs.name()), or register it
// as the process's default so that code which opens files by itself goes through it. One
// instance per name at a time.
#include <memory>
#include <string>

namespace testsupport {

enum class FaultMode {
  Once,        // only the Nth operation fails; later ones succeed
  Persistent,  // the Nth and every later operation fail
};

class FaultVfs {
 public:
  explicit FaultVfs(std::string name = "toffil-fault", bool asDefault = false);
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  const std::string& name() const { return name_; }

  // Every write after the next `afterWrites` successful ones fails with code
  // (SQLITE_IOERR_WRITE, SQLITE_FULL, ...).
  void failWrites(int code, int afterWrites = 0);
  void failSyncs(int code);
  void failReads(int code);
  // Ends every fault by kind.
  void heal();

  int writes() const { return writes_; }
  int syncs() const { return syncs_; }

  // Counts from zero again and makes the nth counted operation from now (1-based) fail.
  void arm(int nth, FaultMode mode);
  // No more counted failures; the count goes on.
  void disarm() { failAt_ = 0; }
  // Operations counted since the last arm() or resetCount().
  int count() const { return count_; }
  void resetCount() { count_ = 0; }
  // Whether a counted failure was injected since the last arm().
  bool fired() const { return fired_; }
  // The first counted failure since arm(), as the operation and the file's name ("write
  // toffil.db", "sync toffil.db-journal").
  const std::string& lastFailure() const { return lastFailure_; }

 private:
  friend struct FaultVfsAccess;

 public:
  struct Registration;  // the registered sqlite3_vfs

 private:
  std::string name_;
  std::unique_ptr<Registration> reg_;
  int writeCode_ = 0;
  int writesLeft_ = 0;
  int syncCode_ = 0;
  int readCode_ = 0;
  int writes_ = 0;
  int syncs_ = 0;
  int count_ = 0;
  int failAt_ = 0;
  FaultMode mode_ = FaultMode::Once;
  bool fired_ = false;
  std::string lastFailure_;
};

}  // namespace testsupport
