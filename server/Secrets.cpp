/*
 * Draws random text, hashes text and passwords through OpenSSL, compares secrets and masks them in
 * query strings. The functions share no state and do not call one another, so they can be used in
 * any order. Hashes come back in two forms: hexadecimal text from sha256Hex, raw bytes from
 * pbkdf2.
 */
#include "server/Secrets.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

#include "runtime/value/Crypto.h"
#include "runtime/value/Hex.h"
#include "server/Decode.h"

namespace server {

// The alphabet must not be empty unless length is 0, since each draw indexes into it.
std::string randomText(std::string_view alphabet, std::size_t length) {
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i)
    out.push_back(alphabet[rt::secureRandomBelow(static_cast<std::uint32_t>(alphabet.size()))]);
  return out;
}

std::string sha256Hex(std::string_view text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  std::string out;
  for (const unsigned char c : digest) rt::appendHexByte(out, c);
  return out;
}

// The result is binary and may contain zero bytes, so use its size, not a terminator. Throwing on
// failure keeps the zero-filled buffer from passing as a hash.
std::string pbkdf2(std::string_view password, std::string_view salt, int iterations) {
  std::string out(32, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(),
                        static_cast<int>(out.size()),
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return out;
}

// Differences gather in diff with no early exit; unequal lengths set it from the start, so a
// matching prefix cannot make the texts equal.
bool constantTimeEquals(std::string_view a, std::string_view b) {
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i)
    diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
  return diff == 0;
}

std::string maskQuery(std::string_view rawQuery) {
  // The player id is the whole credential of the login, so it counts as a secret too.
  static constexpr std::string_view secret[] = {"password",  "backup_id",  "savekey",
                                                "rand_id",   "jsonStr",    "token",
                                                "old_token", "zq_user_id", "registration_id"};
  std::string out;
  std::size_t start = 0;
  // The <= admits a last empty segment: "a=1&" has size 4, and start reaches 4, which keeps the
  // trailing '&'.
  while (start <= rawQuery.size()) {
    std::size_t end = rawQuery.find('&', start);
    if (end == std::string_view::npos) end = rawQuery.size();
    const std::string_view segment = rawQuery.substr(start, end - start);
    if (start > 0) out.push_back('&');
    const std::size_t eq = segment.find('=');
    bool masked = false;
    if (eq != std::string_view::npos) {
      // Only the name is decoded, for the comparison; the output keeps its spelling as sent.
      const auto pairs = decodeForm(segment.substr(0, eq));
      const std::string name = pairs.empty() ? std::string() : pairs.front().first;
      for (const auto s : secret)
        if (name == s) masked = true;
    }
    // eq + 1 keeps the '=', so "token=abc" becomes "token=***". A segment without '=' is copied
    // unchanged.
    if (masked)
      out.append(segment.substr(0, eq + 1)).append("***");
    else
      out.append(segment);
    start = end + 1;
  }
  return out;
}

}  // namespace server
