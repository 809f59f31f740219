/*
 * Values are written by a recursive encode() and read back by its mirror image, decode(), which
 * takes its input through a bounds-checked Reader. The two must change together: the same tags,
 * field widths and depth limit appear on both sides. The public functions wrap them with the
 * header, and they undo or withhold their effect on the caller's buffer or position when something
 * throws.
 */
#include "runtime/fs/ObjectEncoding.h"

#include <bit>
#include <cstring>
#include <string>

#include "runtime/fs/IOError.h"
#include "runtime/value/Errors.h"

namespace rt::fs {

namespace {

constexpr std::uint8_t kMagic[3] = {'T', 'V', 'O'};

// Seven bits go into each byte, lowest group first, with the high bit set on all but the last. 300
// becomes AC 02: the low seven bits 2C plus 80, then 300 >> 7 = 2. Zero still takes one byte.
void putVarint(Bytes& out, std::uint64_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(n));
}

// Shifting instead of copying memory puts the low byte first whatever the host's byte order.
void putLE(Bytes& out, std::uint64_t bits, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void putString(Bytes& out, const std::string& s) {
  putVarint(out, s.size());
  out.insert(out.end(), s.begin(), s.end());
}

// The top value has depth 0, so depth 256 is still written and 257 throws. decode() applies the
// same limit, so nesting accepted here is also accepted on reading.
void encode(Bytes& out, const Value& v, int depth) {
  if (depth > kMaxDepth) throw ArgumentError("value nested too deeply to serialise");
  // The tag is the enumerator's number, so reordering Kind would change the meaning of data
  // already written.
  out.push_back(static_cast<std::uint8_t>(v.kind()));
  switch (v.kind()) {
    case Kind::Undefined:
    case Kind::Null:
      break;
    case Kind::Boolean:
      out.push_back(v.asBool() ? 1 : 0);
      break;
    case Kind::Int:
      putLE(out, static_cast<std::uint32_t>(v.toInt32()), 4);
      break;
    case Kind::Uint:
      putLE(out, v.toUint32(), 4);
      break;
    case Kind::Number:
      // The bits are copied without conversion, so negative zero and NaN come through unchanged.
      putLE(out, std::bit_cast<std::uint64_t>(v.asNumber()), 8);
      break;
    case Kind::String:
      putString(out, v.asString());
      break;
    case Kind::Array:
      putVarint(out, v.list().size());
      for (const Value& e : v.list()) encode(out, e, depth + 1);
      break;
    case Kind::Vector:
      // Stored apart from the elements' own tags, so an empty vector keeps its element kind.
      out.push_back(static_cast<std::uint8_t>(v.elementKind()));
      putVarint(out, v.list().size());
      for (const Value& e : v.list()) encode(out, e, depth + 1);
      break;
    case Kind::Object:
      putVarint(out, v.object().size());
      for (const auto& [key, member] : v.object()) {
        putString(out, key);
        encode(out, member, depth + 1);
      }
      break;
    case Kind::Bytes:
      putVarint(out, v.bytes().size());
      out.insert(out.end(), v.bytes().begin(), v.bytes().end());
      break;
  }
}

// A cursor over memory it does not own, which must outlive it. pos must not exceed size at
// construction; otherwise remaining() would wrap round to a huge number and the bounds checks
// would pass.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size, std::size_t pos)
      : data_(data), size_(size), pos_(pos) {}
  std::size_t pos() const { return pos_; }
  std::size_t remaining() const { return size_ - pos_; }

  std::uint8_t byte() {
    need(1);
    return data_[pos_++];
  }
  std::uint64_t le(int bytes) {
    need(static_cast<std::size_t>(bytes));
    std::uint64_t n = 0;
    // Widened to 64 bits before the shift, since shifting a promoted int by 32 or more is
    // undefined.
    for (int i = 0; i < bytes; ++i) n |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += static_cast<std::size_t>(bytes);
    return n;
  }
  std::uint64_t varint() {
    std::uint64_t n = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = byte();
      // Only the shortest form is accepted, so every value has exactly one encoding.
      if (shift > 0 && b == 0) malformed("length field not in its shortest form");
      // Nine bytes supply 63 bits, so the tenth may add only bit 63. A larger byte would lose bits
      // or ask for an eleventh.
      if (shift == 63 && b > 1) malformed("length field too long");
      n |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return n;
    }
    malformed("length field too long");
  }
  // A count of items that each take at least minBytes: refused when the input cannot hold them.
  std::size_t count(std::size_t minBytes) {
    const std::uint64_t n = varint();
    // Dividing avoids the overflow that n * minBytes could have with a huge n. With 10 bytes left
    // and minBytes 2, a count of 5 passes and 6 is refused. minBytes must not be zero.
    if (n > remaining() / minBytes) {
      throw EOFError("serialised value is truncated (a count exceeds the data)");
    }
    return static_cast<std::size_t>(n);
  }
  std::string string() {
    // count(1) has already proved that n bytes remain, so the copy needs no further check.
    const std::size_t n = count(1);
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }
  Bytes bytes() {
    const std::size_t n = count(1);
    Bytes b(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return b;
  }

  [[noreturn]] static void malformed(const std::string& why) {
    throw IOError("malformed serialised value: " + why, IOError::MALFORMED_DATA);
  }

 private:
  void need(std::size_t n) {
    if (remaining() < n) throw EOFError("serialised value is truncated");
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_;
};

bool isVectorElementKind(Kind k) {
  return k == Kind::Int || k == Kind::Uint || k == Kind::Number || k == Kind::Boolean ||
         k == Kind::String || k == Kind::Vector;
}

Value decode(Reader& r, int depth) {
  if (depth > kMaxDepth) Reader::malformed("nested too deeply");
  const std::uint8_t tag = r.byte();
  // Checked before the cast, so the switch sees only numbers up to the last Kind.
  if (tag > static_cast<std::uint8_t>(Kind::Bytes)) Reader::malformed("unknown tag");
  switch (static_cast<Kind>(tag)) {
    case Kind::Undefined:
      return Value();
    case Kind::Null:
      return Value::null();
    case Kind::Boolean: {
      const std::uint8_t b = r.byte();
      // Other nonzero bytes are refused instead of read as true, which keeps one encoding per
      // value.
      if (b > 1) Reader::malformed("Boolean byte out of range");
      return Value(b == 1);
    }
    case Kind::Int:
      return Value(static_cast<std::int32_t>(static_cast<std::uint32_t>(r.le(4))));
    case Kind::Uint:
      return Value(static_cast<std::uint32_t>(r.le(4)));
    case Kind::Number:
      return Value(std::bit_cast<double>(r.le(8)));
    case Kind::String:
      return Value(r.string());
    case Kind::Array: {
      // An element takes at least its tag byte, so the count, and with it the reserve below, is
      // bounded by the remaining input.
      const std::size_t n = r.count(1);
      Array elements;
      elements.reserve(n);
      for (std::size_t i = 0; i < n; ++i) elements.push_back(decode(r, depth + 1));
      return Value(std::move(elements));
    }
    case Kind::Vector: {
      const auto elementKind = static_cast<Kind>(r.byte());
      if (!isVectorElementKind(elementKind)) Reader::malformed("bad vector element kind");
      const std::size_t n = r.count(1);
      Array elements;
      elements.reserve(n);
      for (std::size_t i = 0; i < n; ++i) {
        Value e = decode(r, depth + 1);
        // A String or Vector element may be null, which arrives with the Null tag instead of the
        // declared kind. The numeric and Boolean kinds have no such exception.
        const bool nullable = elementKind == Kind::String || elementKind == Kind::Vector;
        if (e.kind() != elementKind && !(nullable && e.isNull())) {
          Reader::malformed("vector element of the wrong kind");
        }
        elements.push_back(std::move(e));
      }
      return Value::vector(elementKind, std::move(elements));
    }
    case Kind::Object: {
      const std::size_t n = r.count(2);  // an empty key and an undefined value: two bytes
      Object object;
      for (std::size_t i = 0; i < n; ++i) {
        std::string key = r.string();
        // Tested before the member's value is decoded, so a repeated key stops the read at once.
        if (object.has(key)) Reader::malformed("duplicate key");
        object.set(key, decode(r, depth + 1));
      }
      return Value(std::move(object));
    }
    case Kind::Bytes:
      return Value(r.bytes());
  }
  Reader::malformed("unknown tag");
}

}  // namespace

void appendEncoded(Bytes& out, const Value& value) {
  // Remembers where the caller's data ends, so a value that fails halfway can be cut off again,
  // header included.
  const std::size_t start = out.size();
  out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
  out.push_back(kEncodingVersion);
  try {
    encode(out, value, 0);
  } catch (...) {
    out.resize(start);
    throw;
  }
}

Bytes encodeValue(const Value& value) {
  Bytes out;
  appendEncoded(out, value);
  return out;
}

Value decodeValue(const std::uint8_t* data, std::size_t size, std::size_t& pos) {
  // Guards the Reader's precondition. pos equal to size passes here and fails as truncated at the
  // first header byte.
  if (pos > size) throw EOFError("read position beyond the data");
  Reader r(data, size, pos);
  for (std::uint8_t m : kMagic) {
    if (r.byte() != m) Reader::malformed("not a serialised value (bad header)");
  }
  const std::uint8_t version = r.byte();
  if (version != kEncodingVersion) {
    Reader::malformed("unsupported version " + std::to_string(version));
  }
  Value v = decode(r, 0);
  // The Reader advances its own copy of the position; the caller's is assigned only once the whole
  // value has decoded.
  pos = r.pos();
  return v;
}

Value decodeValue(const Bytes& bytes) {
  std::size_t pos = 0;
  Value v = decodeValue(bytes.data(), bytes.size(), pos);
  // The other overload allows further data after the value, so that several can follow one
  // another; here the value must fill the input.
  if (pos != bytes.size()) {
    throw IOError("malformed serialised value: trailing bytes", IOError::MALFORMED_DATA);
  }
  return v;
}

}  // namespace rt::fs
