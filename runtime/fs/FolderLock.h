#pragma once
// An advisory lock on a folder, held for as long as the object lives: a lock file in the folder
// carries a flock(2) lock, so a second process asking for the same folder is told it is taken.
// The kernel drops the lock when the holder exits, however it ends, so a crash never leaves a
// stale lock behind.
#include <string>

namespace rt::fs {

class FolderLock {
 public:
  enum class State { Held, Taken, Failed };

  // Tries once, without waiting. fileName is the lock file made in folder.
  FolderLock(const std::string& folder, const std::string& fileName);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // Held: the lock file. Taken or Failed: what went wrong, in the system's words.
  const std::string& what() const { return what_; }

 private:
  int fd_ = -1;
  State state_ = State::Failed;
  std::string what_;
};

}  // namespace rt::fs
