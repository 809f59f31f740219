/*
 * Draws random bytes from the kernel and builds integers, bounded integers and UUIDs on them;
 * every value here comes through secureRandom, which throws rather than return a partly filled
 * buffer.
 */
#include "runtime/value/Crypto.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/value/Errors.h"
#include "runtime/value/Hex.h"

namespace rt {

namespace {
// For kernels without getrandom (before 3.17), the same pool through the device file.
void fromDevice(unsigned char* p, std::size_t n) {
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw Error(std::string("no random source: ") + std::strerror(errno));
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    // A signal interrupted the read before any byte arrived; try again.
    if (got < 0 && errno == EINTR) continue;
    // End of file counts as failure too, since a read that keeps giving 0 would loop forever. The
    // descriptor has no owning object, so it is closed before the throw.
    if (got <= 0) {
      ::close(fd);
      throw Error("reading /dev/urandom failed");
    }
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  ::close(fd);
}
}  // namespace

void secureRandom(void* out, std::size_t size) {
  auto* p = static_cast<unsigned char*>(out);
  while (size > 0) {
    const ssize_t got = ::getrandom(p, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      // p and size have already moved past whatever was filled, so the device supplies just the
      // rest.
      if (errno == ENOSYS) return fromDevice(p, size);
      throw Error(std::string("getrandom failed: ") + std::strerror(errno));
    }
    // getrandom may return fewer bytes than asked for, hence the loop.
    p += got;
    size -= static_cast<std::size_t>(got);
  }
}

std::uint32_t secureRandomUint() {
  std::uint32_t v;
  secureRandom(&v, sizeof v);
  return v;
}

// For bound 3, limit is 1: only v = 0 is drawn again, and the 2^32 - 1 values left divide evenly
// among 0, 1 and 2.
std::uint32_t secureRandomBelow(std::uint32_t bound) {
  if (bound <= 1) return 0;
  // Reject the top sliver that would make small results more likely.
  const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;  // 2^32 mod bound
  for (;;) {
    const std::uint32_t v = secureRandomUint();
    if (v >= limit) return v % bound;
  }
}

std::string uuid4() {
  unsigned char b[16];
  secureRandom(b, sizeof b);
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Hyphens go before bytes 4, 6, 8 and 10, giving groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    appendHexByte(out, b[i]);
  }
  return out;
}

}  // namespace rt
