#pragma once
// FileStream: reads or writes one file as a stream of bytes, texts and serialised values.
// Read mode loads the whole file at open. Write and Append collect the bytes and publish them
// at close() with an atomic write (runtime/fs/AtomicFile.h), so a crash or a failure never
// leaves a half-written file; a stream dropped without close() leaves the file as it was.
// Append rewrites the old content followed by the new.
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/fs/ByteArray.h"
#include "runtime/fs/File.h"
#include "runtime/value/Value.h"

namespace rt {

enum class FileMode { Read, Write, Append };

class FileStream {
 public:
  FileStream() = default;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // rt::IOError when the file cannot be read (Read) or lies in the application folder (writes).
  void open(const File& file, FileMode mode);
  // Publishes what was written (Write, Append); rt::IOError when that fails. Nothing when closed.
  void close();
  bool isOpen() const { return open_; }

  std::size_t bytesAvailable() const { return buffer_.bytesAvailable(); }
  std::size_t position() const { return buffer_.position(); }
  void setPosition(std::size_t p) { buffer_.setPosition(p); }

  std::string readUTFBytes(std::size_t length);
  std::string readUTF();
  void readBytes(ByteArray& dest, std::size_t offset = 0, std::size_t length = 0);
  Value readObject();

  void writeUTFBytes(std::string_view text);
  void writeUTF(std::string_view text);
  void writeBytes(const ByteArray& source, std::size_t offset = 0, std::size_t length = 0);
  void writeObject(const Value& value);

 private:
  void requireReading() const;
  void requireWriting() const;

  File file_;
  FileMode mode_ = FileMode::Read;
  bool open_ = false;
  ByteArray buffer_;
};

}  // namespace rt
