// Any level parses, no value holds a comma, and the clean values (no key text, no blanks at
// their ends) written back as a level with blanks around its commas parse to the same values.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/jp/kestrova/max/MaxEvent.h"

namespace {

using game::MaxEvent;

constexpr std::array<const char*, 9> kKeys = {"AdUnitID",   "AdNetworkName", "Placement",
                                              "CreativeId", "DspName",       "AdFormat",
                                              "Revenue",    "ErrorCode",     "ErrorMessage"};

std::array<std::string*, 9> fields(MaxEvent::Fields& f) {
  return {&f.adUnitID, &f.adNetworkName, &f.placement, &f.creativeId,  &f.dspName,
          &f.adFormat, &f.revenue,       &f.errorCode, &f.errorMessage};
}

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool clean(const std::string& v) {
  if (v.empty() || blank(v.front()) || blank(v.back())) return false;
  for (const char* key : kKeys)
    if (v.find(std::string(key) + ":") != std::string::npos) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string level(reinterpret_cast<const char*>(data), size);
  MaxEvent::Fields parsed = MaxEvent::parseLevel(level);
  MaxEvent::Fields expected;
  std::string written;
  auto in = fields(parsed);
  auto out = fields(expected);
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (in[i]->find(',') != std::string::npos) std::abort();
    if (!clean(*in[i])) continue;
    *out[i] = *in[i];
    if (!written.empty()) written += " , ";
    written += std::string(kKeys[i]) + ":" + *in[i];
  }
  MaxEvent::Fields again = MaxEvent::parseLevel(written);
  auto back = fields(again);
  for (std::size_t i = 0; i < kKeys.size(); ++i)
    if (*back[i] != *out[i]) std::abort();
  return 0;
}
