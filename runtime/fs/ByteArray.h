#pragma once
// ByteArray: a growable block of bytes with a read/write position and a byte order, as the
// language has it. Writes at the position overwrite and extend; reads past the end throw
// rt::EOFError and leave the position where it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/value/Value.h"

namespace rt {

enum class Endian { BigEndian, LittleEndian };

class ByteArray {
 public:
  ByteArray() = default;
  explicit ByteArray(Bytes bytes) : data_(std::move(bytes)) {}

  std::size_t length() const { return data_.size(); }
  // Growing pads with zero bytes; shrinking pulls the position back to the new end.
  void setLength(std::size_t n);
  std::size_t position() const { return position_; }
  void setPosition(std::size_t p) { position_ = p; }
  std::size_t bytesAvailable() const {
    return position_ < data_.size() ? data_.size() - position_ : 0;
  }
  Endian endian() const { return endian_; }
  void setEndian(Endian e) { endian_ = e; }
  void clear();

  const Bytes& data() const { return data_; }
  Bytes& data() { return data_; }
  std::uint8_t operator[](std::size_t i) const { return data_.at(i); }

  bool readBoolean();
  std::int32_t readByte();
  std::uint32_t readUnsignedByte();
  std::int32_t readShort();
  std::uint32_t readUnsignedShort();
  std::int32_t readInt();
  std::uint32_t readUnsignedInt();
  double readFloat();
  double readDouble();
  // A 16-bit length in the array's byte order, then that many UTF-8 bytes.
  std::string readUTF();
  std::string readUTFBytes(std::size_t length);
  // Copies length bytes (0: all that are available) into dest at offset; dest grows as needed.
  void readBytes(ByteArray& dest, std::size_t offset = 0, std::size_t length = 0);
  // One serialised value (see runtime/fs/ObjectEncoding.h).
  Value readObject();

  void writeBoolean(bool b);
  void writeByte(std::int32_t b);
  void writeShort(std::int32_t s);
  void writeInt(std::int32_t i);
  void writeUnsignedInt(std::uint32_t u);
  void writeFloat(double f);
  void writeDouble(double d);
  // rt::RangeError when the text is longer than 65535 bytes.
  void writeUTF(std::string_view text);
  void writeUTFBytes(std::string_view text);
  // Writes length bytes (0: through the end) of source from offset; rt::RangeError when the
  // range lies outside source.
  void writeBytes(const ByteArray& source, std::size_t offset = 0, std::size_t length = 0);
  void writeBytes(const void* data, std::size_t size);
  void writeObject(const Value& value);

  // The whole content as text.
  std::string toString() const { return std::string(data_.begin(), data_.end()); }

 private:
  const std::uint8_t* take(std::size_t n);
  std::uint64_t readOrdered(std::size_t n);
  void writeOrdered(std::uint64_t bits, std::size_t n);

  Bytes data_;
  std::size_t position_ = 0;
  Endian endian_ = Endian::BigEndian;
};

}  // namespace rt
