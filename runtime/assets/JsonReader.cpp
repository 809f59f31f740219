/*
 * Parses JSON text while watching for repeated keys, then reads objects key by key with type
 * checks that report to Diagnostics. parseStrict runs the library's event parser over
 * StrictBuilder: malformed text gives a discarded value, while a repeated key is reported and the
 * document still returned. ObjectReader's typed readers return nothing both for an absent key and
 * for an unsuitable value, but report only the second. Their lookups mark entries as read, so
 * finish has to come last: it reports the keys that were not asked for.
 */
#include "runtime/assets/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "runtime/value/Hex.h"

namespace rt::assets {

namespace {

// Builds the document straight from the parser's events (as the library's own DOM builder does,
// a repeated key keeping its first place and its last value) and notes the first key repeated
// within one object. Small objects are searched in place; a large one keeps a set of its keys.
// An object's entries gather in a plain vector and move into the object once it closes: the
// object's own entries have constant keys, so growing it would copy every value read so far.
class StrictBuilder {
 public:
  explicit StrictBuilder(Json& root) : root_(root) {}

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(Json::number_integer_t v) { return put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(v); }
  bool string(Json::string_t& v) { return put(std::move(v)); }
  bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) {
    Json* at = open(Json::value_t::object);
    levels_.push_back({at, true, {}, 0, {}});
    return true;
  }
  bool start_array(std::size_t) {
    Json* at = open(Json::value_t::array);
    levels_.push_back({at, false, {}, 0, {}});
    return true;
  }
  bool end_object() {
    Level& l = levels_.back();
    // Appending through the underlying vector skips the key search the ordered map's own insertion
    // makes; key() has already made the names unique.
    auto& object = static_cast<Json::object_t::Container&>(*l.json->get_ptr<Json::object_t*>());
    object.reserve(l.entries.size());
    for (auto& e : l.entries) object.emplace_back(std::move(e.first), std::move(e.second));
    levels_.pop_back();
    return true;
  }
  bool end_array() {
    levels_.pop_back();
    return true;
  }
  // Finds or adds the entry the next value goes into. The place starts as entries.size(), meaning
  // not found. In {"a":1,"b":2,"a":3} the second "a" finds place 0, so the object ends as a = 3, b
  // = 2.
  bool key(Json::string_t& k) {
    Level& l = levels_.back();
    auto& entries = l.entries;
    std::size_t at = entries.size();
    if (entries.size() < kSmall) {
      for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first == k) at = i;
    } else {
      // The first key read once 16 entries exist indexes them all. From then on the emplace below
      // keeps the index in step, as a new key is stored with the place it is about to take.
      if (l.keys.empty())
        for (std::size_t i = 0; i < entries.size(); ++i) l.keys.emplace(entries[i].first, i);
      auto [it, added] = l.keys.emplace(k, entries.size());
      if (!added) at = it->second;
    }
    if (at < entries.size()) {
      // Only the first repeat in the document is kept, so parseStrict reports at most one.
      if (duplicate_.empty()) {
        const std::string path = pathOf();
        duplicate_ = "key \"" + k + "\" appears twice" + (path.empty() ? "" : " in " + path);
      }
      entries[at].second = nullptr;
    } else {
      entries.emplace_back(std::move(k), nullptr);
    }
    l.last = at;
    return true;
  }
  // Rethrows the error as its concrete type, chosen by the hundreds digit of its id: 101 gives 1,
  // a parse_error, and 302 gives 3, a type_error. Throwing the base reference itself would slice
  // the object, and the catch in parseStrict would no longer match.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    switch ((ex.id / 100) % 100) {
      case 1:
        throw *static_cast<const Json::parse_error*>(&ex);
      case 2:
        throw *static_cast<const Json::invalid_iterator*>(&ex);
      case 3:
        throw *static_cast<const Json::type_error*>(&ex);
      case 4:
        throw *static_cast<const Json::out_of_range*>(&ex);
      default:
        throw *static_cast<const Json::other_error*>(&ex);
    }
  }

  const std::string& duplicate() const { return duplicate_; }

 private:
  static constexpr std::size_t kSmall = 16;
  // One object or array still open; the innermost is at the back of levels_.
  struct Level {
    // Points into the parent's entries or array. It stays valid because the parent gains nothing
    // until this level closes.
    Json* json;
    bool object;
    std::vector<std::pair<std::string, Json>> entries;  // objects, until they close
    std::size_t last;                                   // the entry the latest key names
    std::unordered_map<std::string, std::size_t> keys;  // large objects only
  };

  // Where the next value goes: the document, the array's end, or the latest key's entry.
  Json& slot() {
    if (levels_.empty()) return root_;
    Level& l = levels_.back();
    if (!l.object) {
      l.json->get_ptr<Json::array_t*>()->emplace_back();
      return l.json->get_ptr<Json::array_t*>()->back();
    }
    return l.entries[l.last].second;
  }
  template <class V>
  bool put(V&& v) {
    slot() = Json(std::forward<V>(v));
    return true;
  }
  // Puts an empty container where the next value belongs. The caller must push the new level only
  // afterwards, since slot() looks at the innermost one.
  Json* open(Json::value_t type) {
    Json& s = slot();
    s = Json(type);
    return &s;
  }
  // The keys leading to the object being read (array places are not named).
  std::string pathOf() const {
    std::string p;
    // The innermost level is left out, as it is the object whose key repeats. For
    // {"a":{"b":[{"c":1,"c":2}]}} the path is "a.b".
    for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
      const Level& l = levels_[i];
      if (!l.object) continue;
      if (!p.empty()) p += ".";
      p += l.entries[l.last].first;
    }
    return p;
  }

  Json& root_;
  std::vector<Level> levels_;
  std::string duplicate_;
};

}  // namespace

Json parseStrict(const std::string& text, const std::string& file, Diagnostics& diag) {
  Json j;
  StrictBuilder builder(j);
  try {
    Json::sax_parse(text, &builder);
  } catch (const Json::parse_error& e) {
    diag.error(file, std::string("not readable as JSON: ") + e.what());
    // A discarded value is not an object, so an ObjectReader over it finds no keys and finish
    // reports none.
    return Json(Json::value_t::discarded);
  }
  if (!builder.duplicate().empty()) diag.error(file, builder.duplicate());
  return j;
}

std::optional<std::uint32_t> parseColor(const std::string& text, bool withAlpha) {
  // Wraps round to a huge number for an empty text, which the test below turns away before using
  // it.
  const std::size_t digits = text.size() - 1;
  if (text.empty() || text[0] != '#' || !(digits == 6 || (withAlpha && digits == 8)))
    return std::nullopt;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int d = hexValue(text[i]);
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  // Six digits mean fully opaque where alpha is allowed: "#102030" gives 0xFF102030, but
  // 0x00102030 without withAlpha.
  if (withAlpha && digits == 6) v |= 0xFF000000u;
  return v;
}

std::string describe(const Json& v) {
  std::string s = v.dump();
  // A dump of 50 bytes becomes its first 37 and three dots, 40 in all; one of exactly 40 stays
  // whole.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// read_ holds one flag per entry in the object's own order, so get and finish can index it by
// place. A value that is not an object has no flags, and both return before touching them.
ObjectReader::ObjectReader(const Json& object, Diagnostics& diag, std::string where)
    : object_(object),
      diag_(diag),
      where_(std::move(where)),
      read_(object.is_object() ? object.size() : 0, false) {}

// Does not mark the key as read, so a key that is only tested here is still reported by finish.
bool ObjectReader::has(const std::string& key) const {
  return object_.is_object() && object_.contains(key);
}

const Json* ObjectReader::get(const std::string& key) {
  if (!object_.is_object()) return nullptr;
  const auto& entries = entriesOf(object_);
  auto it =
      std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
  if (it == entries.end()) return nullptr;
  // Marked before any type check, so a value of the wrong kind is not reported a second time as an
  // unknown key.
  read_[static_cast<std::size_t>(it - entries.begin())] = true;
  return &it->second;
}

// A text containing "${" is reported as an unknown parameter, so "${n}" where a number is wanted
// does not read as a plain type mistake.
void ObjectReader::typeError(const std::string& key, const Json& v, const char* wanted) {
  if (v.is_string() && v.get<std::string>().find("${") != std::string::npos) {
    errorAt(key, "unknown parameter in " + describe(v));
    return;
  }
  errorAt(key, std::string("expected ") + wanted + ", found " + describe(v));
}

std::optional<double> ObjectReader::number(const std::string& key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_number() || !std::isfinite(v->get<double>())) {
    typeError(key, *v, "a number");
    return std::nullopt;
  }
  return v->get<double>();
}

std::optional<int> ObjectReader::integer(const std::string& key, int lo, int hi) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_number()) {
    typeError(key, *v, "a whole number");
    return std::nullopt;
  }
  const double d = v->get<double>();
  // Reading as a double lets 3.0 pass as 3 while 3.5 fails the floor test. The range test must
  // precede the cast, which is undefined for values an int cannot hold.
  if (d != std::floor(d) || d < lo || d > hi) {
    errorAt(key, "expected a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + ", found " + describe(*v));
    return std::nullopt;
  }
  return static_cast<int>(d);
}

std::optional<bool> ObjectReader::boolean(const std::string& key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) {
    typeError(key, *v, "true or false");
    return std::nullopt;
  }
  return v->get<bool>();
}

std::optional<std::string> ObjectReader::string(const std::string& key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    typeError(key, *v, "a text");
    return std::nullopt;
  }
  auto s = v->get<std::string>();
  // Such a value has the right type and would not reach typeError, so the placeholder test is
  // repeated here.
  if (s.find("${") != std::string::npos) {
    errorAt(key, "unknown parameter in " + describe(*v));
    return std::nullopt;
  }
  return s;
}

std::optional<std::uint32_t> ObjectReader::color(const std::string& key, bool withAlpha) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  // A text that is no colour falls through to the same error as a value of another type.
  if (v->is_string()) {
    if (auto c = parseColor(v->get<std::string>(), withAlpha)) return c;
  }
  typeError(key, *v, withAlpha ? "a colour \"#RRGGBB\" or \"#AARRGGBB\"" : "a colour \"#RRGGBB\"");
  return std::nullopt;
}

std::optional<std::string> ObjectReader::oneOf(const std::string& key,
                                               const std::vector<std::string>& words) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (v->is_string()) {
    const auto s = v->get<std::string>();
    for (const auto& w : words)
      if (s == w) return s;
  }
  std::string list;
  for (const auto& w : words) list += (list.empty() ? "" : ", ") + w;
  // The empty wanted text is never shown, because typeError takes its unknown-parameter branch for
  // such a value.
  if (v->is_string() && v->get<std::string>().find("${") != std::string::npos)
    typeError(key, *v, "");
  else
    errorAt(key, "expected one of " + list + ", found " + describe(*v));
  return std::nullopt;
}

void ObjectReader::finish() {
  if (!object_.is_object()) return;
  const auto& entries = entriesOf(object_);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // An entry named "//" is passed over, so an object can carry a note under that key.
    if (read_[i] || entries[i].first == "//") continue;
    error("unknown key \"" + entries[i].first + "\"");
  }
}

}  // namespace rt::assets
