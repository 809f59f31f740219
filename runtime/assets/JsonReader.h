#pragma once
// Strict reading of the library's JSON (internal to runtime/assets): every problem becomes one
// line naming where it is, unknown keys included, so a typo never passes silently.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rt::assets {

using Json = nlohmann::ordered_json;

// An object's entries in their order, by index (j must be an object).
inline const Json::object_t::Container& entriesOf(const Json& j) {
  return *j.get_ptr<const Json::object_t*>();
}

// Collects problems; the loader throws them all at once.
class Diagnostics {
 public:
  void error(const std::string& where, const std::string& message) {
    lines_.push_back(where.empty() ? message : where + ": " + message);
  }
  bool empty() const { return lines_.empty(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Parses JSON, reporting a key repeated within one object (which plain parsing keeps quietly).
// Returns a discarded value when the text is unreadable (the problem is reported).
Json parseStrict(const std::string& text, const std::string& file, Diagnostics& diag);

// "#RRGGBB" (opaque) or "#AARRGGBB".
std::optional<std::uint32_t> parseColor(const std::string& text, bool withAlpha);

// Reads one JSON object: typed getters report wrong types, finish() reports unread keys.
// A key "//" is a comment and always allowed.
class ObjectReader {
 public:
  ObjectReader(const Json& object, Diagnostics& diag, std::string where);

  const std::string& where() const { return where_; }
  Diagnostics& diag() { return diag_; }
  bool has(const std::string& key) const;
  // Marks the key read and returns its value (null when absent).
  const Json* get(const std::string& key);
  std::optional<double> number(const std::string& key);
  // An integer within [lo, hi].
  std::optional<int> integer(const std::string& key, int lo, int hi);
  std::optional<bool> boolean(const std::string& key);
  std::optional<std::string> string(const std::string& key);
  // A colour "#RRGGBB" as 0xRRGGBB (or "#AARRGGBB" with withAlpha).
  std::optional<std::uint32_t> color(const std::string& key, bool withAlpha = false);
  // One of the given words.
  std::optional<std::string> oneOf(const std::string& key, const std::vector<std::string>& words);
  void error(const std::string& message) { diag_.error(where_, message); }
  void errorAt(const std::string& key, const std::string& message) {
    diag_.error(where_, "\"" + key + "\": " + message);
  }
  // Reports every key not read.
  void finish();

 private:
  void typeError(const std::string& key, const Json& v, const char* wanted);

  const Json& object_;
  Diagnostics& diag_;
  std::string where_;
  std::vector<bool> read_;  // by the object's entries, in order
};

// A short description of a JSON value for messages.
std::string describe(const Json& v);

}  // namespace rt::assets
