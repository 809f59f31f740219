/*
 * Passes SQLite's file and directory operations on to the default VFS, but asks
 * FaultVfs::shouldFail before each write, truncate, sync and delete whether to return an I/O error
 * instead. SQLite reaches the wrappers through g_vfs and, for an open file, through kMethods. The
 * first call of FaultVfs::instance() sets g_base and registers g_vfs, so it has to come before the
 * connection under test is opened. The counter and the fault plan live in that single instance, so
 * operations on the database and on its journal share one sequence.
 */
#include "tests/game/system/FaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace storetest {
namespace {

sqlite3_vfs* g_base = nullptr;
// SQLite keeps the pointer it gets at registration, so this needs static storage.
sqlite3_vfs g_vfs;

// SQLite allocates this struct from szOsFile; the base VFS's own file is a separate allocation,
// because its size is known only at run time.
struct FaultFile {
  sqlite3_file base;  // must come first: SQLite sees this struct as a sqlite3_file
  sqlite3_file* real;
  // Borrowed from SQLite, which keeps the name valid until xClose; null for a temporary file.
  const char* path;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }
const char* pathOf(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->path; }

// Frees the handle that xOpen allocated, but not f, whose memory is SQLite's. Closing is neither
// counted nor made to fail.
int xClose(sqlite3_file* f) {
  auto* ff = reinterpret_cast<FaultFile*>(f);
  const int rc = ff->real->pMethods ? ff->real->pMethods->xClose(ff->real) : SQLITE_OK;
  sqlite3_free(ff->real);
  return rc;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return real(f)->pMethods->xRead(real(f), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  // The error returns before the base is called, so a failed write changes nothing in the file;
  // partial writes are not simulated.
  if (FaultVfs::instance().shouldFail("write", pathOf(f))) return SQLITE_IOERR_WRITE;
  return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (FaultVfs::instance().shouldFail("truncate", pathOf(f))) return SQLITE_IOERR_TRUNCATE;
  return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  if (FaultVfs::instance().shouldFail("sync", pathOf(f))) return SQLITE_IOERR_FSYNC;
  return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1 methods only: no shared memory (the store keeps the rollback journal) and no
// memory mapping, so every page goes through xRead/xWrite.
const sqlite3_io_methods kMethods = {1,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* ff = reinterpret_cast<FaultFile*>(f);
  // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
  // real file is open.
  ff->base.pMethods = nullptr;
  ff->path = name;
  ff->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_base->szOsFile));
  if (ff->real == nullptr) return SQLITE_NOMEM;
  // Zeroed so that the pMethods test after a failed open reads null unless the base set it.
  std::memset(ff->real, 0, static_cast<std::size_t>(g_base->szOsFile));
  const int rc = g_base->xOpen(g_base, name, ff->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    if (ff->real->pMethods) ff->real->pMethods->xClose(ff->real);
    sqlite3_free(ff->real);
    ff->real = nullptr;
    return rc;
  }
  ff->base.pMethods = &kMethods;
  return SQLITE_OK;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  // An injected failure leaves the file in place. For a rollback journal that is deleted at
  // commit, the transaction is then not committed.
  if (FaultVfs::instance().shouldFail("delete", name)) return SQLITE_IOERR_DELETE;
  return g_base->xDelete(g_base, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_base->xAccess(g_base, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_base->xFullPathname(g_base, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return g_base->xDlOpen(g_base, name); }
void xDlError(sqlite3_vfs*, int n, char* msg) { g_base->xDlError(g_base, n, msg); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
  return g_base->xDlSym(g_base, h, sym);
}
void xDlClose(sqlite3_vfs*, void* h) { g_base->xDlClose(g_base, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return g_base->xRandomness(g_base, n, out); }
int xSleep(sqlite3_vfs*, int us) { return g_base->xSleep(g_base, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return g_base->xCurrentTime(g_base, t); }
int xGetLastError(sqlite3_vfs*, int n, char* msg) {
  return g_base->xGetLastError ? g_base->xGetLastError(g_base, n, msg) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
  return g_base->xCurrentTimeInt64(g_base, t);
}

}  // namespace

FaultVfs& FaultVfs::instance() {
  // Runs once, on the first call, and again on the next call if it throws. The instance is never
  // deleted, so files closed during process exit can still reach it.
  static FaultVfs* vfs = [] {
    sqlite3_initialize();
    // Must be read before the registration below: afterwards the default is g_vfs itself and every
    // forwarded call would recurse.
    g_base = sqlite3_vfs_find(nullptr);
    if (g_base == nullptr) throw std::runtime_error("no default SQLite VFS");
    std::memset(&g_vfs, 0, sizeof g_vfs);
    // Version 2 is what makes SQLite look at xCurrentTimeInt64.
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile));
    g_vfs.mxPathname = g_base->mxPathname;
    g_vfs.zName = "toffil-fault";
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    g_vfs.xDlOpen = xDlOpen;
    g_vfs.xDlError = xDlError;
    g_vfs.xDlSym = xDlSym;
    g_vfs.xDlClose = xDlClose;
    g_vfs.xRandomness = xRandomness;
    g_vfs.xSleep = xSleep;
    g_vfs.xCurrentTime = xCurrentTime;
    g_vfs.xGetLastError = xGetLastError;
    g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 1 makes this the default for later opens; connections already open keep their VFS.
    if (sqlite3_vfs_register(&g_vfs, 1) != SQLITE_OK)
      throw std::runtime_error("cannot register the fault VFS");
    return new FaultVfs();
  }();
  return *vfs;
}

// After arm(3, Once) two operations pass, the third fails and the fourth passes; with Persistent
// the fourth fails too.
void FaultVfs::arm(int nth, FaultMode mode) {
  count_ = 0;
  failAt_ = nth;
  mode_ = mode;
  fired_ = false;
  lastFailure_.clear();
}

void FaultVfs::disarm() { failAt_ = 0; }

bool FaultVfs::shouldFail(const char* what, const char* path) {
  // Counts while disarmed as well, so a run without faults can measure how many operations there
  // are to fail.
  ++count_;
  if (failAt_ <= 0) return false;
  const bool fail = mode_ == FaultMode::Once ? count_ == failAt_ : count_ >= failAt_;
  // Keeps only the first failure since arm(); in Persistent mode later ones would hide where the
  // trouble began.
  if (fail && !fired_) {
    fired_ = true;
    // Keeps the file name only: "write" on "/tmp/save.db" becomes "write save.db", and a null path
    // becomes "?".
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    lastFailure_ = std::string(what) + " " + (slash ? slash + 1 : (path ? path : "?"));
  }
  return fail;
}

}  // namespace storetest
