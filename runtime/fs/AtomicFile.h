#pragma once
// Crash-safe writes. Every file the program writes outside SQLite goes through here: the bytes
// go to a temporary file in the target's folder, which is fsynced and renamed over the target,
// and then the folder is fsynced so the rename itself is durable. A crash at any step leaves
// either the old file or the new one, never a mix; at most the temporary file is left behind,
// and the next write to the same target replaces it.
//
// Files that are only for people to look at (pictures for review, screenshots) may skip the
// syncs: they still appear whole under their name, but a crash may lose the newest ones.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt::fs {

// The temporary name beside path that atomic writes use.
std::string tempPathFor(const std::string& path);

// Synced: the new file survives a crash once commit returns. Unsynced: the rename keeps a reader
// from ever seeing half a file, but nothing waits on the disk.
enum class Durability { Synced, Unsynced };

class AtomicWriter {
 public:
  // Opens a fresh temporary file for path (any stray one is removed first). Throws rt::IOError,
  // also for a target inside the read-only application folder.
  explicit AtomicWriter(std::string path, Durability durability = Durability::Synced);
  // An uncommitted write is dropped: the temporary file is removed and the target is untouched.
  ~AtomicWriter();
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  void write(const void* data, std::size_t size);
  void write(std::string_view text) { write(text.data(), text.size()); }
  // fsync, rename over the target, fsync of the folder (only the rename when unsynced). The
  // writer is finished afterwards.
  void commit();
  // Drops the temporary file; the target is untouched.
  void abort();

  const std::string& path() const { return path_; }
  bool open() const { return fd_ >= 0; }

 private:
  std::string path_;
  std::string temp_;
  Durability durability_;
  int fd_ = -1;
};

void writeFileAtomic(const std::string& path, const void* data, std::size_t size,
                     Durability durability = Durability::Synced);
inline void writeFileAtomic(const std::string& path, std::string_view text,
                            Durability durability = Durability::Synced) {
  writeFileAtomic(path, text.data(), text.size(), durability);
}
inline void writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            Durability durability = Durability::Synced) {
  writeFileAtomic(path, bytes.data(), bytes.size(), durability);
}

// Whole-file reads; rt::IOError when the file cannot be read.
std::vector<std::uint8_t> readFileBytes(const std::string& path);
std::string readFileText(const std::string& path);

// fsync of a file that is already written and closed, and of a folder (after a rename in it).
void syncFile(const std::string& path);
void syncDirectory(const std::string& dir);

// rename(2) with the IOError mapping; the caller syncs the folder.
void renameFile(const std::string& from, const std::string& to);
// unlink(2) that ignores a missing file; false when there was nothing to remove.
bool removeIfExists(const std::string& path);

}  // namespace rt::fs
