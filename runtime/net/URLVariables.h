#pragma once
// Name/value pairs in form encoding (application/x-www-form-urlencoded), in the
// order they were set or decoded.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/net/FormEncoding.h"

namespace rt {

class URLVariables {
 public:
  URLVariables() = default;
  // Decodes source when it is not empty (see decode).
  explicit URLVariables(std::string_view source);

  // Adds the pairs of a form-encoded text: pairs split at "&", each name=value,
  // "+" read as a blank and %XX as a byte. Empty segments are skipped. A segment
  // without "=" is not form encoding: throws rt::ArgumentError and keeps the
  // variables as they were.
  void decode(std::string_view source);
  // The form-encoded text: every byte outside A-Z a-z 0-9 - _ . ~ written as %XX
  // (UTF-8 bytes), so servers read back exactly what was set ("+" and "&" included).
  std::string toString() const;

  // Replaces the first pair of that name, keeping its place, or appends one.
  void set(const std::string& name, std::string value);
  // The value of the first pair of that name; nullptr when absent.
  const std::string* get(const std::string& name) const;
  std::string getOr(const std::string& name, const std::string& fallback = "") const;
  bool has(const std::string& name) const { return get(name) != nullptr; }
  bool erase(const std::string& name);

  // Every pair in order; a name decoded twice appears twice.
  const FormPairs& pairs() const { return pairs_; }
  std::size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }

  bool operator==(const URLVariables&) const = default;

 private:
  FormPairs pairs_;
};

}  // namespace rt
