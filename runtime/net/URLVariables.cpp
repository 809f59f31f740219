/*
 * Keeps form variables as one ordered list of pairs that lookups scan from the front, so the first
 * pair of a name wins.
 */
#include "runtime/net/URLVariables.h"

#include "runtime/value/Errors.h"

namespace rt {

URLVariables::URLVariables(std::string_view source) {
  if (!source.empty()) decode(source);
}

void URLVariables::decode(std::string_view source) {
  auto added = decodeForm(source, BareNames::Refuse);
  if (!added)
    throw ArgumentError(
        "Error #2101: The String passed to URLVariables.decode() must be a URL-encoded query "
        "string containing name/value pairs.");
  // Appended without merging names: decoding a=1 and then a=2 keeps both, and get finds 1.
  for (auto& p : *added) pairs_.push_back(std::move(p));
}

std::string URLVariables::toString() const { return encodeForm(pairs_); }

void URLVariables::set(const std::string& name, std::string value) {
  for (auto& p : pairs_) {
    if (p.first == name) {
      p.second = std::move(value);
      return;
    }
  }
  pairs_.emplace_back(name, std::move(value));
}

// The pointer leads into pairs_, so a later decode, set or erase can leave it dangling.
const std::string* URLVariables::get(const std::string& name) const {
  for (const auto& p : pairs_)
    if (p.first == name) return &p.second;
  return nullptr;
}

std::string URLVariables::getOr(const std::string& name, const std::string& fallback) const {
  const std::string* v = get(name);
  return v ? *v : fallback;
}

// Removes every pair of that name, duplicates included, where set touches just the first.
bool URLVariables::erase(const std::string& name) {
  return std::erase_if(pairs_, [&](const auto& p) { return p.first == name; }) > 0;
}

}  // namespace rt
