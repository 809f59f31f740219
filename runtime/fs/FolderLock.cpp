#include "runtime/fs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt::fs {

FolderLock::FolderLock(const std::string& folder, const std::string& fileName) {
  const std::string path = folder + "/" + fileName;
  // Close-on-exec: a program the game starts must not keep the folder locked after it ends.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    what_ = path + ": " + std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    what_ = path;
    return;
  }
  const int err = errno;
  state_ = err == EWOULDBLOCK ? State::Taken : State::Failed;
  what_ = path + ": " + std::strerror(err);
  ::close(fd_);
  fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace rt::fs
