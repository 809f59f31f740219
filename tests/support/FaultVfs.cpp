/*
 * Wraps SQLite's default VFS so that tests can make file operations fail on demand. SQLite calls
 * the v functions for the file system and the x functions for an open file; each finds its
 * FaultVfs, and writes, truncates, syncs, deletes and reads first ask FaultVfsAccess whether to
 * fail. If not, the call goes on to the real VFS. Two kinds of fault exist side by side: a counted
 * one set by arm(), and standing result codes set by the fail functions. Counters and faults
 * belong to the FaultVfs, so all files opened through it share them.
 */
#include "tests/support/FaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace testsupport {

// What SQLite holds a pointer to while the VFS is registered, so it lives on the heap at a fixed
// address. owner leads back from a callback to the object with the fault settings.
struct FaultVfs::Registration {
  sqlite3_vfs vfs;
  sqlite3_vfs* real;
  FaultVfs* owner;
};

namespace {

using FaultVfsData = FaultVfs::Registration;

// Our file object; the real VFS's file object follows it in the same allocation.
struct FaultFile {
  // Must stay the first member: SQLite knows only a sqlite3_file*, and ff() casts that to the
  // whole object.
  sqlite3_file base;
  FaultVfs* owner;
  const char* path;  // SQLite keeps the name alive while the file is open; null for temp files
  // The real file begins right after this struct, in space that szOsFile asks SQLite to allocate.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* ff(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }

}  // namespace

// Gives the plain callback functions their way to the fault state. A result of SQLITE_OK means go
// on to the real VFS.
struct FaultVfsAccess {
  // The counted fault: true when this operation is the armed one (or past it, persistent).
  static bool counted(FaultVfs& v, const char* what, const char* path) {
    // Counts even when nothing is armed, so a run after arm(0) tells how many operations there are
    // to fail in turn.
    ++v.count_;
    if (v.failAt_ <= 0) return false;
    // With failAt_ 3, Once fails the third operation alone; the other mode fails the third and all
    // after it.
    const bool fail = v.mode_ == FaultMode::Once ? v.count_ == v.failAt_ : v.count_ >= v.failAt_;
    // Only the first failure since arm() is named, by operation and bare file name: a write to
    // "/tmp/a.db" gives "write a.db".
    if (fail && !v.fired_) {
      v.fired_ = true;
      const char* slash = path ? std::strrchr(path, '/') : nullptr;
      v.lastFailure_ = std::string(what) + " " + (slash ? slash + 1 : (path ? path : "?"));
    }
    return fail;
  }
  static int write(FaultVfs& v, const char* path) {
    // The counted fault comes first and returns early, so such a write neither adds to writes_ nor
    // uses up the allowance below.
    if (counted(v, "write", path)) return SQLITE_IOERR_WRITE;
    ++v.writes_;
    if (v.writeCode_ == 0) return SQLITE_OK;
    // After failWrites(code, 2) two writes pass and the third gets the code, as do later ones
    // until it is changed or healed.
    if (v.writesLeft_ > 0) {
      --v.writesLeft_;
      return SQLITE_OK;
    }
    return v.writeCode_;
  }
  static int truncate(FaultVfs& v, const char* path) {
    return counted(v, "truncate", path) ? SQLITE_IOERR_TRUNCATE : SQLITE_OK;
  }
  static int remove(FaultVfs& v, const char* path) {
    return counted(v, "delete", path) ? SQLITE_IOERR_DELETE : SQLITE_OK;
  }
  static int sync(FaultVfs& v, const char* path) {
    if (counted(v, "sync", path)) return SQLITE_IOERR_FSYNC;
    // Raised before the standing code is returned, so a sync refused by failSyncs() still counts
    // here.
    ++v.syncs_;
    return v.syncCode_;
  }
  // Reads are outside the counted sequence; only the standing code can fail them.
  static int read(FaultVfs& v) { return v.readCode_; }
};

namespace {

int xClose(sqlite3_file* f) {
  sqlite3_file* r = ff(f)->real();
  // The real file has no methods if its open did not get far enough to need a close.
  return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  if (int rc = FaultVfsAccess::read(*ff(f)->owner)) return rc;
  return ff(f)->real()->pMethods->xRead(ff(f)->real(), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  // The fault returns before the real file is touched, so a failed write leaves no partial data
  // behind.
  if (int rc = FaultVfsAccess::write(*ff(f)->owner, ff(f)->path)) return rc;
  return ff(f)->real()->pMethods->xWrite(ff(f)->real(), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (int rc = FaultVfsAccess::truncate(*ff(f)->owner, ff(f)->path)) return rc;
  return ff(f)->real()->pMethods->xTruncate(ff(f)->real(), size);
}
int xSync(sqlite3_file* f, int flags) {
  if (int rc = FaultVfsAccess::sync(*ff(f)->owner, ff(f)->path)) return rc;
  return ff(f)->real()->pMethods->xSync(ff(f)->real(), flags);
}
// From here to xDeviceCharacteristics calls pass straight through, with no fault and no count.
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return ff(f)->real()->pMethods->xFileSize(ff(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) {
  return ff(f)->real()->pMethods->xLock(ff(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) {
  return ff(f)->real()->pMethods->xUnlock(ff(f)->real(), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return ff(f)->real()->pMethods->xCheckReservedLock(ff(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return ff(f)->real()->pMethods->xFileControl(ff(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return ff(f)->real()->pMethods->xSectorSize(ff(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return ff(f)->real()->pMethods->xDeviceCharacteristics(ff(f)->real());
}

// Shared memory is passed through so that a WAL store (the server's) can count its syncs here;
// the save store uses a rollback journal. Version 2: no memory mapping, so every page goes
// through xRead/xWrite.
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return ff(f)->real()->pMethods->xShmMap(ff(f)->real(), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return ff(f)->real()->pMethods->xShmLock(ff(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { ff(f)->real()->pMethods->xShmBarrier(ff(f)->real()); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return ff(f)->real()->pMethods->xShmUnmap(ff(f)->real(), deleteFlag);
}

// Filled by position, so the order must match sqlite3_io_methods. The two nulls at the end are the
// memory-mapping calls, which SQLite uses only from version 3.
const sqlite3_io_methods kMethods = {2,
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
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     nullptr,
                                     nullptr};

FaultVfsData* data(sqlite3_vfs* v) { return static_cast<FaultVfsData*>(v->pAppData); }

int vOpen(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  FaultVfsData* d = data(v);
  FaultFile* file = ff(f);
  // Clears our part only; the real file's part behind it is left to the real xOpen.
  std::memset(file, 0, sizeof(FaultFile));
  file->owner = d->owner;
  file->path = name;
  const int rc = d->real->xOpen(d->real, name, file->real(), flags, outFlags);
  // SQLite calls xClose after a failed open too when pMethods is set, so ours is set just when the
  // real file has methods to close with.
  file->base.pMethods = file->real()->pMethods ? &kMethods : nullptr;
  return rc;
}
int vDelete(sqlite3_vfs* v, const char* name, int syncDir) {
  // A failed delete returns before the real one, so the file is still there, as after a true I/O
  // error.
  if (int rc = FaultVfsAccess::remove(*data(v)->owner, name)) return rc;
  return data(v)->real->xDelete(data(v)->real, name, syncDir);
}
int vAccess(sqlite3_vfs* v, const char* name, int flags, int* out) {
  return data(v)->real->xAccess(data(v)->real, name, flags, out);
}
int vFullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
  return data(v)->real->xFullPathname(data(v)->real, name, n, out);
}
void* vDlOpen(sqlite3_vfs* v, const char* name) {
  return data(v)->real->xDlOpen(data(v)->real, name);
}
void vDlError(sqlite3_vfs* v, int n, char* msg) { data(v)->real->xDlError(data(v)->real, n, msg); }
void (*vDlSym(sqlite3_vfs* v, void* h, const char* sym))(void) {
  return data(v)->real->xDlSym(data(v)->real, h, sym);
}
void vDlClose(sqlite3_vfs* v, void* h) { data(v)->real->xDlClose(data(v)->real, h); }
int vRandomness(sqlite3_vfs* v, int n, char* out) {
  return data(v)->real->xRandomness(data(v)->real, n, out);
}
int vSleep(sqlite3_vfs* v, int us) { return data(v)->real->xSleep(data(v)->real, us); }
int vCurrentTime(sqlite3_vfs* v, double* out) {
  return data(v)->real->xCurrentTime(data(v)->real, out);
}
int vGetLastError(sqlite3_vfs* v, int n, char* out) {
  // The real VFS may leave this callback null; 0 is answered then.
  return data(v)->real->xGetLastError ? data(v)->real->xGetLastError(data(v)->real, n, out) : 0;
}
int vCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
  return data(v)->real->xCurrentTimeInt64(data(v)->real, out);
}

}  // namespace

FaultVfs::FaultVfs(std::string name, bool asDefault) : name_(std::move(name)) {
  sqlite3_initialize();
  // Must be looked up before ours is registered: as the default, ours would find itself here and
  // each call would recurse without end.
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  if (!real) throw std::runtime_error("no default SQLite VFS");
  reg_ = std::make_unique<Registration>();
  Registration* d = reg_.get();
  d->real = real;
  d->owner = this;
  sqlite3_vfs& v = d->vfs;
  // Never above 2, so SQLite does not look for the version 3 system-call members, which are not
  // filled in; a version 1 VFS stays at 1.
  v.iVersion = real->iVersion >= 2 ? 2 : 1;
  // Room for both file objects in one allocation: with 8-byte pointers FaultFile takes 24 bytes,
  // so a real size of 120 gives 144.
  v.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
  v.mxPathname = real->mxPathname;
  // SQLite keeps this pointer rather than a copy, so name_ must not change while registered.
  v.zName = name_.c_str();
  v.pAppData = d;
  v.xOpen = vOpen;
  v.xDelete = vDelete;
  v.xAccess = vAccess;
  v.xFullPathname = vFullPathname;
  v.xDlOpen = vDlOpen;
  v.xDlError = vDlError;
  v.xDlSym = vDlSym;
  v.xDlClose = vDlClose;
  v.xRandomness = vRandomness;
  v.xSleep = vSleep;
  v.xCurrentTime = vCurrentTime;
  v.xGetLastError = vGetLastError;
  if (v.iVersion >= 2) v.xCurrentTimeInt64 = vCurrentTimeInt64;
  if (sqlite3_vfs_register(&d->vfs, asDefault ? 1 : 0) != SQLITE_OK) {
    throw std::runtime_error("cannot register VFS " + name_);
  }
}

// Runs before reg_ and name_ are freed, so SQLite's list never points at freed memory. Connections
// opened through this VFS must be closed by then, as their files still use it.
FaultVfs::~FaultVfs() { sqlite3_vfs_unregister(&reg_->vfs); }

void FaultVfs::failWrites(int code, int afterWrites) {
  writeCode_ = code;
  writesLeft_ = afterWrites;
}
void FaultVfs::failSyncs(int code) { syncCode_ = code; }
void FaultVfs::failReads(int code) { readCode_ = code; }
// Starts a new count, so nth is relative to this call; 0 or less disarms it but goes on counting.
// The standing codes are not touched.
void FaultVfs::arm(int nth, FaultMode mode) {
  count_ = 0;
  failAt_ = nth;
  mode_ = mode;
  fired_ = false;
  lastFailure_.clear();
}
// Clears the standing codes and the write allowance only; a fault set by arm() stays as it is.
void FaultVfs::heal() {
  writeCode_ = syncCode_ = readCode_ = 0;
  writesLeft_ = 0;
}

}  // namespace testsupport
