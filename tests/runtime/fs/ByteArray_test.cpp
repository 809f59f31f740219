/*
 * Checks a growable byte buffer whose reads and writes share one position. Each read or write
 * moves that position on by the bytes it handled, so the tests set it back before reading what
 * they wrote. Failed reads leave it where it was, and multi-byte numbers follow the chosen byte
 * order.
 */
#include "runtime/fs/ByteArray.h"

#include <gtest/gtest.h>

#include "runtime/fs/IOError.h"

namespace {

using rt::ByteArray;
using rt::Endian;

TEST(FsByteArray, NumbersAreLaidOutInTheChosenByteOrder) {
  struct Case {
    Endian endian;
    rt::Bytes expected;
  };
  // As 16 bits -2 is FFFE, and 1.5 as a 32-bit float is 3FC00000. Little endian reverses the bytes
  // within each number, not the order of the numbers.
  for (const Case& k :
       {Case{Endian::BigEndian, {0xFF, 0xFE, 0x12, 0x34, 0x56, 0x78, 0x3F, 0xC0, 0, 0}},
        Case{Endian::LittleEndian, {0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0, 0, 0xC0, 0x3F}}}) {
    ByteArray b;
    b.setEndian(k.endian);
    b.writeShort(-2);
    b.writeInt(0x12345678);
    b.writeFloat(1.5);
    EXPECT_EQ(b.data(), k.expected);
    b.setPosition(0);
    EXPECT_EQ(b.readShort(), -2);
    b.setPosition(0);
    EXPECT_EQ(b.readUnsignedShort(), 0xFFFEu);
    EXPECT_EQ(b.readInt(), 0x12345678);
    EXPECT_EQ(b.readFloat(), 1.5);
    EXPECT_EQ(b.bytesAvailable(), 0u);
  }
}

TEST(FsByteArray, ScalarsAndTextsRoundTrip) {
  ByteArray b;
  b.writeBoolean(true);
  b.writeByte(-1);
  b.writeUnsignedInt(4000000000u);
  b.writeDouble(-0.1);
  b.writeUTF("日本");
  b.writeUTFBytes("tail");
  // The 2 + 6 is writeUTF: a two-byte length, then two characters of three UTF-8 bytes each.
  // writeUTFBytes adds no length, so "tail" takes 4.
  EXPECT_EQ(b.length(), 1 + 1 + 4 + 8 + 2 + 6 + 4u);
  b.setPosition(0);
  EXPECT_TRUE(b.readBoolean());
  b.setPosition(1);
  EXPECT_EQ(b.readUnsignedByte(), 255u);
  // Goes back to read the same byte again: FF is 255 unsigned and -1 signed.
  b.setPosition(1);
  EXPECT_EQ(b.readByte(), -1);
  EXPECT_EQ(b.readUnsignedInt(), 4000000000u);
  EXPECT_EQ(b.readDouble(), -0.1);
  EXPECT_EQ(b.readUTF(), "日本");
  EXPECT_EQ(b.readUTFBytes(4), "tail");
  // The length prefix has 16 bits, so a text can hold at most 65535 bytes.
  EXPECT_THROW(b.writeUTF(std::string(70000, 'a')), rt::RangeError);
}

TEST(FsByteArray, ReadingPastTheEndThrowsAndKeepsThePosition) {
  ByteArray b;
  b.writeShort(5);  // a UTF length of 5 with no text behind it
  b.setPosition(0);
  EXPECT_THROW(b.readInt(), rt::EOFError);
  EXPECT_EQ(b.position(), 0u);
  // The length itself can be read, but the five bytes it promises are missing. The position must
  // return to before the length, not stay at 2.
  EXPECT_THROW(b.readUTF(), rt::EOFError);
  EXPECT_EQ(b.position(), 0u);
  // The position may lie beyond the end. bytesAvailable then gives 0 instead of wrapping below
  // zero.
  b.setPosition(10);
  EXPECT_EQ(b.bytesAvailable(), 0u);
  EXPECT_THROW(b.readBoolean(), rt::EOFError);
}

TEST(FsByteArray, WritesOverwriteAndExtendAtThePosition) {
  ByteArray b(rt::Bytes{1, 2, 3, 4});
  b.setPosition(2);
  b.writeUTFBytes("abc");
  EXPECT_EQ(b.data(), (rt::Bytes{1, 2, 'a', 'b', 'c'}));
  b.setLength(7);
  EXPECT_EQ(b.data(), (rt::Bytes{1, 2, 'a', 'b', 'c', 0, 0}));
  b.setLength(2);
  // The position was 5 after the write, and shortening the buffer pulls it back to the new end.
  EXPECT_EQ(b.position(), 2u);

  ByteArray src(rt::Bytes{9, 8, 7, 6});
  ByteArray dst;
  dst.writeBytes(src, 1, 2);
  EXPECT_EQ(dst.data(), (rt::Bytes{8, 7}));
  // Offset 3 plus 2 bytes ends at 5, past the 4 in the source. The next call fails on the offset
  // alone.
  EXPECT_THROW(dst.writeBytes(src, 3, 2), rt::RangeError);
  EXPECT_THROW(dst.writeBytes(src, 5), rt::RangeError);
  dst.writeBytes(dst);  // from itself: the bytes as they were before the write
  EXPECT_EQ(dst.data(), (rt::Bytes{8, 7, 8, 7}));

  src.setPosition(1);
  ByteArray out(rt::Bytes{0});
  // The 2 is an offset into out, which has one byte, so the gap is filled with a zero. With no
  // length given, everything from position 1 on is copied.
  src.readBytes(out, 2);
  EXPECT_EQ(out.data(), (rt::Bytes{0, 0, 8, 7, 6}));
  src.setPosition(0);
  src.readBytes(src, 3, 1);  // into itself
  EXPECT_EQ(src.data(), (rt::Bytes{9, 8, 7, 9}));
}

}  // namespace
