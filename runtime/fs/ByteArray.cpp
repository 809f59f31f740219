/*
 * Reads and writes binary values at one cursor, position_, in a byte order that may change between
 * calls. Reads of numbers and text get their bytes from take, which checks the bounds and moves
 * the cursor, while all writes end in the raw writeBytes, which grows the array. Multi-byte
 * numbers pass through a 64-bit word as plain bits and are narrowed or bit-cast at either end.
 */
#include "runtime/fs/ByteArray.h"

#include <bit>
#include <cstring>

#include "runtime/fs/IOError.h"
#include "runtime/fs/ObjectEncoding.h"
#include "runtime/value/Errors.h"

namespace rt {

void ByteArray::setLength(std::size_t n) {
  data_.resize(n, 0);
  if (position_ > n) position_ = n;
}

void ByteArray::clear() {
  data_.clear();
  // vector::clear keeps the capacity, so this asks for the memory to be given back as well. The
  // byte order stays as it was set.
  data_.shrink_to_fit();
  position_ = 0;
}

const std::uint8_t* ByteArray::take(std::size_t n) {
  // The check comes before the position moves, so a failed read can be repeated once more bytes
  // are there. The returned pointer holds only until data_ is next resized.
  if (bytesAvailable() < n) throw EOFError("End of file was encountered.");
  const std::uint8_t* p = data_.data() + position_;
  position_ += n;
  return p;
}

std::uint64_t ByteArray::readOrdered(std::size_t n) {
  const std::uint8_t* p = take(n);
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // With n = 2 and the bytes 12 34 in hex, big endian shifts by 8 and then 0, giving 1234;
    // little endian shifts by 0 and then 8, giving 3412.
    const std::size_t shift = endian_ == Endian::BigEndian ? 8 * (n - 1 - i) : 8 * i;
    bits |= static_cast<std::uint64_t>(p[i]) << shift;
  }
  return bits;
}

void ByteArray::writeOrdered(std::uint64_t bits, std::size_t n) {
  // Sized for the widest value, so n must not exceed 8.
  std::uint8_t buf[8];
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t shift = endian_ == Endian::BigEndian ? 8 * (n - 1 - i) : 8 * i;
    buf[i] = static_cast<std::uint8_t>(bits >> shift);
  }
  writeBytes(buf, n);
}

bool ByteArray::readBoolean() { return *take(1) != 0; }
// The step through int8_t extends the sign: the byte FF reads as -1 here and as 255 in
// readUnsignedByte.
std::int32_t ByteArray::readByte() { return static_cast<std::int8_t>(*take(1)); }
std::uint32_t ByteArray::readUnsignedByte() { return *take(1); }
std::int32_t ByteArray::readShort() { return static_cast<std::int16_t>(readOrdered(2)); }
std::uint32_t ByteArray::readUnsignedShort() { return static_cast<std::uint16_t>(readOrdered(2)); }
std::int32_t ByteArray::readInt() { return static_cast<std::int32_t>(readOrdered(4)); }
std::uint32_t ByteArray::readUnsignedInt() { return static_cast<std::uint32_t>(readOrdered(4)); }
double ByteArray::readFloat() {
  return std::bit_cast<float>(static_cast<std::uint32_t>(readOrdered(4)));
}
double ByteArray::readDouble() { return std::bit_cast<double>(readOrdered(8)); }

std::string ByteArray::readUTF() {
  // Kept so that a text cut short also gives back its two length bytes, which have been consumed
  // by the time the shortage shows.
  const std::size_t start = position_;
  const std::size_t n = readUnsignedShort();
  if (bytesAvailable() < n) {
    position_ = start;
    throw EOFError("End of file was encountered.");
  }
  return readUTFBytes(n);
}

std::string ByteArray::readUTFBytes(std::size_t length) {
  const std::uint8_t* p = take(length);
  return std::string(reinterpret_cast<const char*>(p), length);
}

void ByteArray::readBytes(ByteArray& dest, std::size_t offset, std::size_t length) {
  if (length == 0) length = bytesAvailable();
  const std::uint8_t* p = take(length);
  // Copied out first: dest may be this array, and growing it would move the bytes.
  const Bytes chunk(p, p + length);
  // dest is never shortened: bytes beyond the copied range stay, and a gap between its old end and
  // offset is filled with zeros.
  if (dest.data_.size() < offset + length) dest.data_.resize(offset + length, 0);
  if (length > 0) std::memcpy(dest.data_.data() + offset, chunk.data(), length);
}

Value ByteArray::readObject() { return fs::decodeValue(data_.data(), data_.size(), position_); }

void ByteArray::writeBoolean(bool b) { writeOrdered(b ? 1 : 0, 1); }
void ByteArray::writeByte(std::int32_t b) { writeOrdered(static_cast<std::uint8_t>(b), 1); }
void ByteArray::writeShort(std::int32_t s) { writeOrdered(static_cast<std::uint16_t>(s), 2); }
void ByteArray::writeInt(std::int32_t i) { writeOrdered(static_cast<std::uint32_t>(i), 4); }
void ByteArray::writeUnsignedInt(std::uint32_t u) { writeOrdered(u, 4); }
void ByteArray::writeFloat(double f) {
  writeOrdered(std::bit_cast<std::uint32_t>(static_cast<float>(f)), 4);
}
void ByteArray::writeDouble(double d) { writeOrdered(std::bit_cast<std::uint64_t>(d), 8); }

void ByteArray::writeUTF(std::string_view text) {
  // The length prefix has 16 bits, so 65536 would otherwise be stored as 0.
  if (text.size() > 0xFFFF) throw RangeError("writeUTF: text longer than 65535 bytes");
  writeOrdered(text.size(), 2);
  writeUTFBytes(text);
}

void ByteArray::writeUTFBytes(std::string_view text) { writeBytes(text.data(), text.size()); }

void ByteArray::writeBytes(const ByteArray& source, std::size_t offset, std::size_t length) {
  if (offset > source.length()) throw RangeError("writeBytes: offset beyond the source");
  if (length == 0) length = source.length() - offset;
  // Written as a subtraction because offset + length could wrap around; the first check keeps the
  // difference from going below zero.
  if (length > source.length() - offset) throw RangeError("writeBytes: range beyond the source");
  if (&source == this) {
    // A write at the position may move the storage or overlap the range being read, so copying
    // from itself goes through a separate buffer.
    const Bytes copy(data_.begin() + static_cast<std::ptrdiff_t>(offset),
                     data_.begin() + static_cast<std::ptrdiff_t>(offset + length));
    writeBytes(copy.data(), copy.size());
    return;
  }
  writeBytes(source.data_.data() + offset, length);
}

void ByteArray::writeBytes(const void* data, std::size_t size) {
  if (size == 0) return;
  // A position set past the end leaves a gap of zeros: length 2, position 5 and size 3 give length
  // 8, with bytes 2 to 4 zero.
  if (data_.size() < position_ + size) data_.resize(position_ + size, 0);
  std::memcpy(data_.data() + position_, data, size);
  position_ += size;
}

void ByteArray::writeObject(const Value& value) {
  const Bytes encoded = fs::encodeValue(value);
  writeBytes(encoded.data(), encoded.size());
}

}  // namespace rt
