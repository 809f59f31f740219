/*
 * All reading and writing goes through an in-memory buffer; the disk is touched only in open() and
 * close(). The mode decides which half of the methods is usable, and each of them checks it first.
 */
#include "runtime/fs/FileStream.h"

#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/IOError.h"

namespace rt {

void FileStream::open(const File& file, FileMode mode) {
  // Reopening publishes what the previous file collected, so a failure of that write surfaces
  // here, before the new file is touched.
  if (open_) close();
  buffer_ = ByteArray();
  if (mode != FileMode::Read) File::refuseWriteInApplicationDirectory(file.nativePath());
  if (mode == FileMode::Read || (mode == FileMode::Append && file.exists())) {
    buffer_ = ByteArray(fs::readFileBytes(file.nativePath()));
  }
  // Writes start at the end of the old content instead of overwriting it from position zero.
  if (mode == FileMode::Append) buffer_.setPosition(buffer_.length());
  file_ = file;
  mode_ = mode;
  // Set last: if the refusal or the read throws, the stream stays closed.
  open_ = true;
}

void FileStream::close() {
  if (!open_) return;
  // Cleared before the write, so a failed publish leaves a closed, empty stream and a second
  // close() does not retry it.
  open_ = false;
  Bytes content = std::move(buffer_.data());
  buffer_ = ByteArray();
  if (mode_ != FileMode::Read) fs::writeFileAtomic(file_.nativePath(), content);
}

void FileStream::requireReading() const {
  if (!open_ || mode_ != FileMode::Read) {
    throw IOError("the file stream is not open for reading", IOError::IO_FAILURE);
  }
}

void FileStream::requireWriting() const {
  if (!open_ || mode_ == FileMode::Read) {
    throw IOError("the file stream is not open for writing", IOError::IO_FAILURE);
  }
}

std::string FileStream::readUTFBytes(std::size_t length) {
  requireReading();
  return buffer_.readUTFBytes(length);
}

std::string FileStream::readUTF() {
  requireReading();
  return buffer_.readUTF();
}

void FileStream::readBytes(ByteArray& dest, std::size_t offset, std::size_t length) {
  requireReading();
  buffer_.readBytes(dest, offset, length);
}

Value FileStream::readObject() {
  requireReading();
  return buffer_.readObject();
}

void FileStream::writeUTFBytes(std::string_view text) {
  requireWriting();
  buffer_.writeUTFBytes(text);
}

void FileStream::writeUTF(std::string_view text) {
  requireWriting();
  buffer_.writeUTF(text);
}

void FileStream::writeBytes(const ByteArray& source, std::size_t offset, std::size_t length) {
  requireWriting();
  buffer_.writeBytes(source, offset, length);
}

void FileStream::writeObject(const Value& value) {
  requireWriting();
  buffer_.writeObject(value);
}

}  // namespace rt
