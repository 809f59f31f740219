#include "tests/support/FaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace testsupport {

struct FaultVfs::Registration {
  sqlite3_vfs vfs;
  sqlite3_vfs* real;
  FaultVfs* owner;
};

namespace {

using FaultVfsData = FaultVfs::Registration;

// Our file object; the real VFS's file object follows it in the same allocation.
struct FaultFile {
  sqlite3_file base;
  FaultVfs* owner;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* ff(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }

}  // namespace

struct FaultVfsAccess {
  static int write(FaultVfs& v) {
    ++v.writes_;
    if (v.writeCode_ == 0) return SQLITE_OK;
    if (v.writesLeft_ > 0) {
      --v.writesLeft_;
      return SQLITE_OK;
    }
    return v.writeCode_;
  }
  static int sync(FaultVfs& v) {
    ++v.syncs_;
    return v.syncCode_;
  }
  static int read(FaultVfs& v) { return v.readCode_; }
};

namespace {

int xClose(sqlite3_file* f) {
  sqlite3_file* r = ff(f)->real();
  return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  if (int rc = FaultVfsAccess::read(*ff(f)->owner)) return rc;
  return ff(f)->real()->pMethods->xRead(ff(f)->real(), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  if (int rc = FaultVfsAccess::write(*ff(f)->owner)) return rc;
  return ff(f)->real()->pMethods->xWrite(ff(f)->real(), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return ff(f)->real()->pMethods->xTruncate(ff(f)->real(), size);
}
int xSync(sqlite3_file* f, int flags) {
  if (int rc = FaultVfsAccess::sync(*ff(f)->owner)) return rc;
  return ff(f)->real()->pMethods->xSync(ff(f)->real(), flags);
}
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

// Version 1 only: no shared memory, so WAL is unavailable through this VFS (the save store
// uses a rollback journal anyway).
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

FaultVfsData* data(sqlite3_vfs* v) { return static_cast<FaultVfsData*>(v->pAppData); }

int vOpen(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  FaultVfsData* d = data(v);
  FaultFile* file = ff(f);
  std::memset(file, 0, sizeof(FaultFile));
  file->owner = d->owner;
  const int rc = d->real->xOpen(d->real, name, file->real(), flags, outFlags);
  file->base.pMethods = file->real()->pMethods ? &kMethods : nullptr;
  return rc;
}
int vDelete(sqlite3_vfs* v, const char* name, int syncDir) {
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
  return data(v)->real->xGetLastError ? data(v)->real->xGetLastError(data(v)->real, n, out) : 0;
}

}  // namespace

FaultVfs::FaultVfs(std::string name) : name_(std::move(name)) {
  sqlite3_initialize();
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  if (!real) throw std::runtime_error("no default SQLite VFS");
  reg_ = std::make_unique<Registration>();
  Registration* d = reg_.get();
  d->real = real;
  d->owner = this;
  sqlite3_vfs& v = d->vfs;
  v.iVersion = 1;
  v.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
  v.mxPathname = real->mxPathname;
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
  if (sqlite3_vfs_register(&d->vfs, 0) != SQLITE_OK) {
    throw std::runtime_error("cannot register VFS " + name_);
  }
}

FaultVfs::~FaultVfs() { sqlite3_vfs_unregister(&reg_->vfs); }

void FaultVfs::failWrites(int code, int afterWrites) {
  writeCode_ = code;
  writesLeft_ = afterWrites;
}
void FaultVfs::failSyncs(int code) { syncCode_ = code; }
void FaultVfs::failReads(int code) { readCode_ = code; }
void FaultVfs::heal() {
  writeCode_ = syncCode_ = readCode_ = 0;
  writesLeft_ = 0;
}

}  // namespace testsupport
