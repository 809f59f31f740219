#include "runtime/assets/JsonReader.h"

#include <cmath>
#include <limits>

namespace rt::assets {

Json parseStrict(const std::string& text, const std::string& file, Diagnostics& diag) {
  struct Level {
    bool object;
    std::set<std::string> keys;
    std::string key;
  };
  std::vector<Level> stack;
  std::string duplicate;
  auto pathOf = [&] {
    std::string p;
    for (const auto& l : stack) {
      if (!l.object || &l == &stack.back()) continue;
      if (!p.empty()) p += ".";
      p += l.key;
    }
    return p;
  };
  auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        stack.push_back({true, {}, {}});
        break;
      case Json::parse_event_t::array_start:
        stack.push_back({false, {}, {}});
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!stack.empty()) stack.pop_back();
        break;
      case Json::parse_event_t::key: {
        auto& l = stack.back();
        l.key = parsed.get<std::string>();
        if (!l.keys.insert(l.key).second && duplicate.empty()) {
          const std::string at = pathOf();
          duplicate = "key \"" + l.key + "\" appears twice" + (at.empty() ? "" : " in " + at);
        }
        break;
      }
      default:
        break;
    }
    return true;
  };
  Json j;
  try {
    j = Json::parse(text, callback);
  } catch (const Json::parse_error& e) {
    diag.error(file, std::string("not readable as JSON: ") + e.what());
    return Json(Json::value_t::discarded);
  }
  if (!duplicate.empty()) diag.error(file, duplicate);
  return j;
}

std::optional<std::uint32_t> parseColor(const std::string& text, bool withAlpha) {
  const std::size_t digits = text.size() - 1;
  if (text.empty() || text[0] != '#' || !(digits == 6 || (withAlpha && digits == 8)))
    return std::nullopt;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  if (withAlpha && digits == 6) v |= 0xFF000000u;
  return v;
}

std::string describe(const Json& v) {
  std::string s = v.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

ObjectReader::ObjectReader(const Json& object, Diagnostics& diag, std::string where)
    : object_(object), diag_(diag), where_(std::move(where)) {}

bool ObjectReader::has(const std::string& key) const {
  return object_.is_object() && object_.contains(key);
}

const Json* ObjectReader::get(const std::string& key) {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  read_.insert(key);
  return &*it;
}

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
  if (s.find("${") != std::string::npos) {
    errorAt(key, "unknown parameter in " + describe(*v));
    return std::nullopt;
  }
  return s;
}

std::optional<std::uint32_t> ObjectReader::color(const std::string& key, bool withAlpha) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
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
  if (v->is_string() && v->get<std::string>().find("${") != std::string::npos)
    typeError(key, *v, "");
  else
    errorAt(key, "expected one of " + list + ", found " + describe(*v));
  return std::nullopt;
}

void ObjectReader::finish() {
  if (!object_.is_object()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (it.key() == "//" || read_.count(it.key())) continue;
    error("unknown key \"" + it.key() + "\"");
  }
}

}  // namespace rt::assets
