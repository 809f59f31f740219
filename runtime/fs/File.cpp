/*
 * Puts file system operations on top of a normalised path, and supplies the application folder,
 * the storage folder and the free-space figure, each of which process-wide settings can replace. A
 * File holds no open handle and caches nothing, so each query asks the disk again and the answer
 * can change between two calls. Copying, deleting and createDirectory first pass
 * refuseWriteInApplicationDirectory. Copies then go through the atomic writer, and failed system
 * calls are mostly reported through errnoError.
 */
#include "runtime/fs/File.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/IOError.h"
#include "runtime/fs/Path.h"

#ifndef TOFFIL_DEFAULT_ASSETS_DIR
#define TOFFIL_DEFAULT_ASSETS_DIR "assets"
#endif

namespace rt {

namespace {

// An empty folder string means that the default applies, an unset freeSpace that the real disk is
// asked, and an errno of 0 that no failure is forced.
struct Settings {
  std::string applicationDir;
  std::string storageDir;
  std::optional<std::uint64_t> freeSpace;
  int freeSpaceErrno = 0;
};

// Built on first use, so it is ready even for a setter called while other static objects are being
// initialised.
Settings& settings() {
  static Settings s;
  return s;
}

std::string defaultStorageDir() {
  // XDG: a relative $XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return fs::normalize(std::string(xdg) + "/toffil");
  }
  // $HOME counts only when it is absolute; next comes the user database, and /tmp is the last
  // resort.
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    home = "/tmp";
  }
  return fs::normalize(home + "/.local/share/toffil");
}

// stat follows symbolic links, so a link to a folder counts as a folder and a dangling link as
// missing.
bool statPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// The path's segments must all be inside base's (both normalised and absolute).
bool isInside(const std::string& path, const std::string& base) {
  if (base.empty()) return false;
  if (path == base) return true;
  // The root needs its own case because it already ends in a slash: for /etc, the character after
  // the prefix is e, and the test below would fail.
  if (base == "/") return true;
  // The slash test keeps out siblings that share the prefix: with base /a/app, /a/app/x is inside
  // but /a/apple is not.
  return path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
         path[base.size()] == '/';
}

std::string absoluteOf(const std::string& path) {
  // absolute works from the current working folder and does not need the path to exist. If it
  // fails, the path is normalised as given.
  std::error_code ec;
  auto abs = std::filesystem::absolute(path, ec);
  return fs::normalize(ec ? path : abs.string());
}

}  // namespace

File::File(std::string nativePath) : path_(fs::normalize(nativePath)) {}

File File::applicationDirectory() {
  const auto& dir = settings().applicationDir;
  return File(dir.empty() ? std::string(TOFFIL_DEFAULT_ASSETS_DIR) : dir);
}

std::string File::applicationStorageDirectoryPath() {
  const auto& dir = settings().storageDir;
  return File(dir.empty() ? defaultStorageDir() : dir).nativePath();
}

File File::applicationStorageDirectory() {
  File folder(applicationStorageDirectoryPath());
  std::error_code ec;
  std::filesystem::create_directories(folder.nativePath(),
                                      ec);  // a failure shows at the first write
  return folder;
}

// Kept absolute, so a later change of the working folder cannot move them.
void File::setApplicationDirectory(std::string path) {
  // An empty path brings the default folder back.
  settings().applicationDir = path.empty() ? std::string() : absoluteOf(path);
}

void File::setApplicationStorageDirectory(std::string path) {
  settings().storageDir = path.empty() ? std::string() : absoluteOf(path);
}

void File::setFreeSpaceOverride(std::optional<std::uint64_t> bytes) {
  settings().freeSpace = bytes;
}

void File::setFreeSpaceFailure(int errnoValue) { settings().freeSpaceErrno = errnoValue; }

void File::refuseWriteInApplicationDirectory(const std::string& path) {
  // The default assets folder may be relative, so both sides are made absolute before they are
  // compared.
  const std::string appDir = absoluteOf(applicationDirectory().nativePath());
  if (isInside(absoluteOf(path), appDir)) {
    throw IOError("the application folder is read-only: " + path, IOError::ACCESS_DENIED);
  }
}

File File::resolvePath(std::string_view path) const {
  // An absolute argument replaces this path instead of being appended to it.
  if (!path.empty() && path.front() == '/') return File(std::string(path));
  if (path_.empty()) return File(std::string(path));
  return File(path_ + "/" + std::string(path));
}

std::string File::name() const { return fs::baseName(path_); }

File File::parent() const { return File(fs::parentOf(path_)); }

bool File::exists() const {
  struct stat st {};
  return !path_.empty() && statPath(path_, st);
}

bool File::isDirectory() const {
  struct stat st {};
  return !path_.empty() && statPath(path_, st) && S_ISDIR(st.st_mode);
}

std::uint64_t File::size() const {
  struct stat st {};
  if (!statPath(path_, st)) throw fs::errnoError(errno, "size", path_);
  return static_cast<std::uint64_t>(st.st_size);
}

double File::modificationDate() const {
  struct stat st {};
  if (!statPath(path_, st)) throw fs::errnoError(errno, "modificationDate", path_);
  // Milliseconds since the Unix epoch, with the nanoseconds cut down to whole milliseconds: 5 s
  // and 1999999 ns give 5001.
  return static_cast<double>(st.st_mtim.tv_sec) * 1000.0 +
         static_cast<double>(st.st_mtim.tv_nsec / 1000000);
}

std::uint64_t File::spaceAvailable() const {
  // The forced failure is tested first, so it wins over an override when both are set.
  if (settings().freeSpaceErrno != 0)
    throw fs::errnoError(settings().freeSpaceErrno, "statvfs", path_);
  if (settings().freeSpace) return *settings().freeSpace;
  // The path itself may not exist yet (a save file before its first run): ask its folder.
  std::string probe = path_.empty() ? std::string(".") : absoluteOf(path_);
  // The loop climbs to the nearest ancestor that exists: for /d/new/save with only /d present, the
  // free space of /d is reported. Making the path absolute first lets the climb end at the root.
  struct stat st {};
  while (!statPath(probe, st) && probe != "/") probe = fs::parentOf(probe);
  struct statvfs vfs {};
  if (::statvfs(probe.c_str(), &vfs) != 0) throw fs::errnoError(errno, "statvfs", probe);
  // f_bavail leaves out the blocks reserved for privileged users, and it counts in units of
  // f_frsize: 1000 blocks of 4096 give 4096000 bytes. Both are widened first so that the product
  // is formed in 64 bits.
  return static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
}

void File::copyTo(const File& destination, bool overwrite) const {
  refuseWriteInApplicationDirectory(destination.nativePath());
  if (isDirectory()) throw fs::errnoError(EISDIR, "copyTo", path_);
  if (!overwrite && destination.exists()) {
    throw IOError("copyTo: the destination exists: " + destination.nativePath(),
                  IOError::ALREADY_EXISTS);
  }
  // Copying a file onto itself changes nothing. Without overwrite, an existing file has already
  // thrown above.
  if (absoluteOf(path_) == absoluteOf(destination.nativePath())) return;
  // The source is held whole in memory before the destination is touched, so a failed read leaves
  // the old destination in place. The copy is a newly created file and does not take over the
  // source's permissions.
  const auto bytes = fs::readFileBytes(path_);
  fs::writeFileAtomic(destination.nativePath(), bytes);
}

void File::deleteFile() const {
  refuseWriteInApplicationDirectory(path_);
  struct stat st {};
  if (!statPath(path_, st)) throw fs::errnoError(errno, "deleteFile", path_);
  // Tested here because the error that unlink gives for a folder differs between systems; this way
  // it is reported as WRONG_KIND.
  if (S_ISDIR(st.st_mode)) throw fs::errnoError(EISDIR, "deleteFile", path_);
  if (::unlink(path_.c_str()) != 0) throw fs::errnoError(errno, "deleteFile", path_);
}

void File::deleteDirectory(bool deleteContents) const {
  refuseWriteInApplicationDirectory(path_);
  struct stat st {};
  if (!statPath(path_, st)) throw fs::errnoError(errno, "deleteDirectory", path_);
  if (!S_ISDIR(st.st_mode)) throw fs::errnoError(ENOTDIR, "deleteDirectory", path_);
  if (deleteContents) {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    // The error can come partway through, so some of the contents may already be gone when this
    // throws.
    if (ec) throw fs::errnoError(ec.value(), "deleteDirectory", path_);
  } else if (::rmdir(path_.c_str()) != 0) {
    // A folder that still has contents fails with ENOTEMPTY or EEXIST, and errnoError maps both to
    // ALREADY_EXISTS.
    throw fs::errnoError(errno, "deleteDirectory", path_);
  }
}

void File::createDirectory() const {
  refuseWriteInApplicationDirectory(path_);
  std::error_code ec;
  // Missing parents are created too, and a folder that already exists is not an error.
  std::filesystem::create_directories(path_, ec);
  if (ec) throw fs::errnoError(ec.value(), "createDirectory", path_);
  if (!isDirectory()) throw fs::errnoError(ENOTDIR, "createDirectory", path_);
}

std::vector<File> File::getDirectoryListing() const {
  DIR* dir = ::opendir(path_.c_str());
  if (!dir) throw fs::errnoError(errno, "getDirectoryListing", path_);
  std::vector<File> out;
  // readdir promises no order, so a caller that needs a stable listing must sort it.
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // Leaving these two out keeps a caller that walks down the tree from circling back to this
    // folder or its parent.
    if (name == "." || name == "..") continue;
    out.push_back(resolvePath(name));
  }
  ::closedir(dir);
  return out;
}

}  // namespace rt
