#pragma once
// Object serialisation: our own compact binary form of rt::Value, used by ByteArray and
// FileStream readObject/writeObject. Nothing outside the program reads it; it only has to give
// back an equal value (same kinds, same numbers bit for bit, same key order).
//
// Layout of one serialised value: the header "TVO" + version byte 1, then the value:
//   tag byte = the Kind's index (Undefined 0 … Bytes 10), followed by
//   Boolean: one byte 0/1 · Int, Uint: 4 bytes little-endian · Number: 8 bytes (IEEE bits, LE)
//   String, Bytes: length (unsigned LEB128, shortest form) + the bytes
//   Array: count + the elements · Vector: element-kind byte + count + the elements (each tagged)
//   Object: count + for each member: key length + key bytes + value
// Decoding refuses anything that is not exactly this (wrong header, unknown tag, a count or
// length beyond the remaining bytes, nesting deeper than kMaxDepth, a vector element of the
// wrong kind) with rt::IOError, and never reserves more than the input could hold.
#include <cstddef>
#include <cstdint>

#include "runtime/value/Value.h"

namespace rt::fs {

inline constexpr int kMaxDepth = 256;
inline constexpr std::uint8_t kEncodingVersion = 1;

// Appends the header and the value to out. rt::ArgumentError for a value nested too deeply.
void appendEncoded(Bytes& out, const Value& value);
Bytes encodeValue(const Value& value);

// Reads one header + value from data[pos…size) and moves pos past it. On failure pos is left
// unchanged and rt::IOError is thrown (END_OF_FILE when the data stops early, MALFORMED_DATA
// for anything else).
Value decodeValue(const std::uint8_t* data, std::size_t size, std::size_t& pos);
// Exactly one value; trailing bytes are refused.
Value decodeValue(const Bytes& bytes);

}  // namespace rt::fs
