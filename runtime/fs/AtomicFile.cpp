/*
 * Replaces whole files by writing a temporary neighbour and renaming it over the target, and holds
 * the POSIX helpers for reading, syncing, renaming and removing. An AtomicWriter is open while fd_
 * is not negative: write may be called repeatedly, and commit or abort ends it. Failed system
 * calls become IOError through errnoError, so errno is saved before any cleanup that could
 * overwrite it. Opens, reads, writes and fsyncs that a signal interrupts are retried.
 */
#include "runtime/fs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/fs/File.h"
#include "runtime/fs/IOError.h"
#include "runtime/fs/Path.h"

namespace rt::fs {

IOError errnoError(int err, const std::string& what, const std::string& path) {
  // Codes not listed below, such as EIO, keep this general id; the message still carries the
  // system's own text.
  int id = IOError::IO_FAILURE;
  switch (err) {
    case ENOENT:
      id = IOError::NOT_FOUND;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      id = IOError::ACCESS_DENIED;
      break;
    case EEXIST:
    case ENOTEMPTY:
      id = IOError::ALREADY_EXISTS;
      break;
    case ENOSPC:
    case EDQUOT:
      id = IOError::NO_SPACE;
      break;
    case EISDIR:
    case ENOTDIR:
      id = IOError::WRONG_KIND;
      break;
    default:
      break;
  }
  return IOError(what + " failed for " + path + ": " + std::strerror(err), id);
}

namespace {

int openForSync(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw errnoError(errno, "open", path);
  return fd;
}

// Closes fd itself before throwing, so callers close it only after a normal return.
void fsyncFd(int fd, const std::string& path) {
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    throw errnoError(err, "fsync", path);
  }
}

}  // namespace

std::string tempPathFor(const std::string& path) { return path + ".toffil-tmp"; }

AtomicWriter::AtomicWriter(std::string path, Durability durability)
    : path_(std::move(path)), temp_(tempPathFor(path_)), durability_(durability) {
  // Checked before the disk is touched, so a refused target leaves no temporary file.
  File::refuseWriteInApplicationDirectory(path_);
  removeIfExists(temp_);
  // O_EXCL after the unlink: a stray name is never followed or reused.
  do {
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) throw errnoError(errno, "create", temp_);
}

AtomicWriter::~AtomicWriter() { abort(); }

void AtomicWriter::write(const void* data, std::size_t size) {
  if (fd_ < 0) throw IOError("write to a finished file: " + path_, IOError::IO_FAILURE);
  const auto* p = static_cast<const std::uint8_t*>(data);
  // write(2) may take fewer bytes than it was given: if 4 of 10 are accepted, p moves on by 4 and
  // the next round offers the remaining 6.
  while (size > 0) {
    const ssize_t n = ::write(fd_, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      // This finishes the writer: fd_ becomes -1, so a later write or commit throws.
      abort();
      throw errnoError(err, "write", path_);
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

void AtomicWriter::commit() {
  if (fd_ < 0) throw IOError("commit of a finished file: " + path_, IOError::IO_FAILURE);
  const bool synced = durability_ == Durability::Synced;
  int rc = 0;
  if (synced) {
    do {
      rc = ::fsync(fd_);
    } while (rc != 0 && errno == EINTR);
  }
  if (rc != 0) {
    const int err = errno;
    abort();
    throw errnoError(err, "fsync", path_);
  }
  rc = ::close(fd_);
  // Cleared before the result is checked, so the destructor cannot close the descriptor a second
  // time. abort does nothing from here on, which is why the failure paths below remove the
  // temporary file themselves.
  fd_ = -1;
  if (rc != 0 && errno != EINTR) {
    const int err = errno;
    removeIfExists(temp_);
    throw errnoError(err, "close", path_);
  }
  if (::rename(temp_.c_str(), path_.c_str()) != 0) {
    const int err = errno;
    removeIfExists(temp_);
    throw errnoError(err, "rename", path_);
  }
  // The target already holds the new bytes here, so an error from this step does not mean that the
  // old file is still in place.
  if (synced) syncDirectory(parentOf(path_));
}

void AtomicWriter::abort() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
}

void writeFileAtomic(const std::string& path, const void* data, std::size_t size,
                     Durability durability) {
  AtomicWriter writer(path, durability);
  writer.write(data, size);
  writer.commit();
}

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
  const int fd = openForSync(path, O_RDONLY);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    throw errnoError(err, "stat", path);
  }
  // open(2) accepts a folder for reading, so folders are turned away here and reported as
  // WRONG_KIND.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw errnoError(EISDIR, "read", path);
  }
  std::vector<std::uint8_t> out;
  // The size is only a hint for the allocation. The loop runs until read returns 0, so a file that
  // grows meanwhile is still read to its end.
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      throw errnoError(err, "read", path);
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return out;
}

std::string readFileText(const std::string& path) {
  const auto bytes = readFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void syncFile(const std::string& path) {
  const int fd = openForSync(path, O_RDONLY);
  fsyncFd(fd, path);
  ::close(fd);
}

void syncDirectory(const std::string& dir) {
  const int fd = openForSync(dir, O_RDONLY | O_DIRECTORY);
  fsyncFd(fd, dir);
  ::close(fd);
}

void renameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throw errnoError(errno, "rename", from);
}

bool removeIfExists(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw errnoError(errno, "delete", path);
}

}  // namespace rt::fs
