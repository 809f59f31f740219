#pragma once
// A fault-injecting SQLite VFS for tests: it forwards everything to the default VFS and, when
// armed, makes writes, syncs or reads fail with a chosen result code. Open a connection through
// it with rt::sql::OpenOptions{.vfs = vfs.name()}. One instance per name at a time.
#include <memory>
#include <string>

namespace testsupport {

class FaultVfs {
 public:
  explicit FaultVfs(std::string name = "toffil-fault");
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  const std::string& name() const { return name_; }

  // Every write after the next `afterWrites` successful ones fails with code
  // (SQLITE_IOERR_WRITE, SQLITE_FULL, ...).
  void failWrites(int code, int afterWrites = 0);
  void failSyncs(int code);
  void failReads(int code);
  // Ends every fault.
  void heal();

  int writes() const { return writes_; }
  int syncs() const { return syncs_; }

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
};

}  // namespace testsupport
