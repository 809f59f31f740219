#pragma once
// rt::File: a path in the file system and the operations on it. A File opens whatever path it
// is given; code that builds a path from a name it did not choose uses fs::resolveInside.
//
// Two folders are known to the program:
//   applicationDirectory()         the installed assets (data files, the master database);
//                                  read-only: every write through the runtime is refused.
//   applicationStorageDirectory()  the save folder, created on first use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class File {
 public:
  File() = default;
  explicit File(std::string nativePath);

  // The install's assets: the --data-dir setting, else the build's default assets folder.
  static File applicationDirectory();
  // The save folder: the --save-dir setting, else $XDG_DATA_HOME/toffil, else
  // ~/.local/share/toffil. Created when missing.
  static File applicationStorageDirectory();
  // Its path, without making the folder.
  static std::string applicationStorageDirectoryPath();
  // The settings behind the two folders ("" restores the default).
  static void setApplicationDirectory(std::string path);
  static void setApplicationStorageDirectory(std::string path);

  // Fakes the free space every spaceAvailable() reports, for tests (nullopt ends it).
  static void setFreeSpaceOverride(std::optional<std::uint64_t> bytes);
  // Makes every spaceAvailable() fail as statvfs does with this errno, for tests (0 ends it).
  static void setFreeSpaceFailure(int errnoValue);
  // Throws rt::IOError (access denied) when path lies in the application folder.
  static void refuseWriteInApplicationDirectory(const std::string& path);

  // A relative path is joined to this one (".." resolved on the text); an absolute one replaces it.
  File resolvePath(std::string_view path) const;
  const std::string& nativePath() const { return path_; }
  std::string name() const;
  File parent() const;

  bool exists() const;
  bool isDirectory() const;
  // Size in bytes and modification time in ms since the epoch; rt::IOError when missing.
  std::uint64_t size() const;
  double modificationDate() const;
  // Free bytes for an unprivileged writer on the device holding this path (or its nearest
  // existing folder).
  std::uint64_t spaceAvailable() const;

  // Copies a file atomically (temporary file beside the destination, fsync, rename). Throws
  // rt::IOError when the destination exists and overwrite is false. Never use it on an open
  // SQLite database: copy those with rt::sql::backupDatabase.
  void copyTo(const File& destination, bool overwrite = false) const;
  // Removes a file; rt::IOError when it is missing or is a folder.
  void deleteFile() const;
  // Removes a folder, with everything in it when deleteContents, else only when it is empty.
  void deleteDirectory(bool deleteContents = false) const;
  // Creates the folder and any missing parents; nothing when it exists.
  void createDirectory() const;
  // The entries directly inside this folder, in the order the file system lists them.
  std::vector<File> getDirectoryListing() const;

  bool operator==(const File& other) const { return path_ == other.path_; }

 private:
  std::string path_;
};

}  // namespace rt
