/*
 * Turns placeholders in a JSON tree into argument values, and expands numbered name patterns into
 * lists of names. Substitution walks the tree recursively, and each text holding "${" goes through
 * a small left-to-right evaluator whose outcome is a value, an unknown name or an error. Unknown
 * names leave the placeholder as written, so a later pass with other arguments can fill it; errors
 * go to the diagnostics and the walk carries on. Patterns are cut once into tokens, which are then
 * rendered for each combination of variable values. The two halves share the identifier rules but
 * no state.
 */
#include "runtime/assets/Params.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>

#include "runtime/value/Language.h"

namespace rt::assets {
namespace {

// The cast matters: the cctype functions are undefined for negative values, which a plain char
// holding a UTF-8 byte can be.
bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Unknown (a name without an argument) is kept apart from Bad because the callers report just Bad;
// message is set for Bad alone.
struct Evaluated {
  enum class State { Ok, Unknown, Bad } state = State::Ok;
  Json value;
  std::string message;
};

// Whole results become JSON integers, so 4 + 1 gives 5 and not 5.0. The limit of 9e15 lies below
// 2^53, where a double still holds every whole number exactly and the cast cannot overflow.
Json numberJson(double d) {
  if (d == std::floor(d) && std::fabs(d) < 9e15) return Json(static_cast<long long>(d));
  return Json(d);
}

// A parameter name alone gives its value as it is; sums and differences give numbers.
Evaluated evaluate(const std::string& rawExpr, const Json& args) {
  const std::string expr = trim(rawExpr);
  Evaluated r;
  // True when the whole expression is one identifier. That case skips the arithmetic, so a string,
  // array or object argument can be passed through with its type.
  bool allIdent = !expr.empty() && identStart(expr[0]);
  for (char c : expr) allIdent = allIdent && identChar(c);
  if (allIdent) {
    if (!args.is_object() || !args.contains(expr)) {
      r.state = Evaluated::State::Unknown;
      return r;
    }
    r.value = args[expr];
    return r;
  }
  double total = 0;
  int sign = 1;
  std::size_t i = 0;
  // Terms and signs must alternate, and this flag says which comes next. With a = 10 and b = 3,
  // "a-b+2" adds 10, then -3, then 2, and gives 9. A leading sign is refused, because a term is
  // expected first.
  bool expectTerm = true;
  while (i < expr.size()) {
    const char c = expr[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (expectTerm) {
      double term = 0;
      if (identStart(c)) {
        std::size_t j = i;
        while (j < expr.size() && identChar(expr[j])) ++j;
        const std::string name = expr.substr(i, j - i);
        // One unknown name ends the whole evaluation: "n+k" with just n given is left entirely as
        // written, not half filled.
        if (!args.is_object() || !args.contains(name)) {
          r.state = Evaluated::State::Unknown;
          return r;
        }
        const Json& v = args[name];
        if (!v.is_number()) {
          r.state = Evaluated::State::Bad;
          r.message = "parameter " + name + " is not a number in \"${" + rawExpr + "}\"";
          return r;
        }
        term = v.get<double>();
        i = j;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        std::size_t j = i;
        while (j < expr.size() && std::isdigit(static_cast<unsigned char>(expr[j]))) ++j;
        term = std::stod(expr.substr(i, j - i));
        i = j;
      } else {
        r.state = Evaluated::State::Bad;
        r.message = "cannot read \"${" + rawExpr + "}\"";
        return r;
      }
      total += sign * term;
      expectTerm = false;
    } else {
      if (c != '+' && c != '-') {
        r.state = Evaluated::State::Bad;
        r.message = "cannot read \"${" + rawExpr + "}\"";
        return r;
      }
      sign = c == '+' ? 1 : -1;
      expectTerm = true;
      ++i;
    }
  }
  // Still waiting for a term here means the expression was empty or ended in a sign, as in "n+".
  if (expectTerm) {
    r.state = Evaluated::State::Bad;
    r.message = "cannot read \"${" + rawExpr + "}\"";
    return r;
  }
  r.value = numberJson(total);
  return r;
}

// The form a value takes inside a longer text: strings go in without quotes, and whatever is not a
// string, number or boolean goes in as JSON.
std::string asText(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return numberToString(v.get<double>());
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

Json substituteString(const std::string& s, const Json& args, const std::string& where,
                      Diagnostics& diag) {
  if (s.find("${") == std::string::npos) return s;
  // A whole-text placeholder keeps the argument's type.
  if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}' && s.find('}') == s.size() - 1) {
    auto e = evaluate(s.substr(2, s.size() - 3), args);
    if (e.state == Evaluated::State::Ok) return e.value;
    if (e.state == Evaluated::State::Bad) diag.error(where, e.message);
    return s;
  }
  // Copies plain text and placeholder values in turn: "w${n+1}.png" with n = 4 appends "w", "5"
  // and ".png". Inserted values are not scanned again, so a "${" inside an argument stays as it is
  // in this pass.
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto open = s.find("${", i);
    if (open == std::string::npos) {
      out += s.substr(i);
      break;
    }
    const auto close = s.find('}', open);
    // A "${" that is not closed is ordinary text, copied with the rest of the string.
    if (close == std::string::npos) {
      out += s.substr(i);
      break;
    }
    out += s.substr(i, open - i);
    auto e = evaluate(s.substr(open + 2, close - open - 2), args);
    if (e.state == Evaluated::State::Ok) {
      out += asText(e.value);
    } else {
      if (e.state == Evaluated::State::Bad) diag.error(where, e.message);
      out += s.substr(open, close - open + 1);
    }
    i = close + 1;
  }
  return out;
}

// Most of a declaration has no placeholder at all: such a part is copied whole rather than
// rebuilt value by value. Gives nothing when j holds no placeholder (j stands as it is).
std::optional<Json> substituted(const Json& j, const Json& args, const std::string& where,
                                Diagnostics& diag) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s.find("${") == std::string::npos) return std::nullopt;
    return substituteString(s, args, where, diag);
  }
  if (j.is_array()) {
    std::optional<Json> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto e = substituted(j[i], args, where, diag);
      // The first changed element starts the copy, and the unchanged ones before it are caught up
      // here. For ["a", "${n}", "c"] that happens at index 1, after which every element is
      // appended as the loop reaches it.
      if (e && !out) {
        out = Json::array();
        out->get_ptr<Json::array_t*>()->reserve(j.size());
        for (std::size_t k = 0; k < i; ++k) out->push_back(j[k]);
      }
      if (out) out->push_back(e ? std::move(*e) : j[i]);
    }
    return out;
  }
  if (j.is_object()) {
    const auto& entries = entriesOf(j);
    std::optional<Json> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string& rawKey = entries[i].first;
      const bool keyHas = rawKey.find("${") != std::string::npos;
      auto v = substituted(entries[i].second, args, where, diag);
      if ((keyHas || v) && !out) {
        // The entries before this one are unchanged, and a file's keys are unique.
        out = Json::object();
        out->get_ptr<Json::object_t*>()->reserve(entries.size());  // growing copies the values
        for (std::size_t k = 0; k < i; ++k) (*out)[entries[k].first] = entries[k].second;
      }
      if (!out) continue;
      std::string k = rawKey;
      if (keyHas) {
        Json key = substituteString(rawKey, args, where, diag);
        // Object keys must be text, so a key "${n}" with n = 3, which evaluates to a number,
        // becomes "3".
        k = key.is_string() ? key.get<std::string>() : asText(key);
      }
      // Distinct raw keys can meet after substitution, such as "${a}" and "${b}" with equal
      // arguments. The clash is reported, and the later value replaces the earlier one.
      if (out->contains(k)) diag.error(where, "key \"" + k + "\" appears twice after substitution");
      (*out)[k] = v ? std::move(*v) : entries[i].second;
    }
    return out;
  }
  return std::nullopt;
}

}  // namespace

Json substitute(const Json& j, const Json& args, const std::string& where, Diagnostics& diag) {
  // An empty result means nothing changed, so the caller gets a plain copy of j. Arguments that
  // are not an object count as naming nothing.
  auto out = substituted(j, args, where, diag);
  return out ? std::move(*out) : j;
}

namespace {
struct Token {
  std::string literal;  // text before the variable
  std::string var;      // empty for the tail
  int width = 0;
};

// Cuts "meal{n:03}.png" into the literal "meal" with variable n and width 3, then a tail with the
// literal ".png". The tail is added even when its literal is empty. On failure problem holds a
// phrase that the caller puts into its own message.
std::optional<std::vector<Token>> tokenize(const std::string& pattern, std::string& problem) {
  std::vector<Token> out;
  std::string lit;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '{') {
      if (pattern[i] == '}') {
        problem = "a \"}\" without its \"{\"";
        return std::nullopt;
      }
      lit += pattern[i];
      continue;
    }
    const auto close = pattern.find('}', i);
    if (close == std::string::npos) {
      problem = "a \"{\" without its \"}\"";
      return std::nullopt;
    }
    std::string inner = pattern.substr(i + 1, close - i - 1);
    Token t;
    t.literal = lit;
    lit.clear();
    const auto colon = inner.find(':');
    // Without a colon the count is npos, so the whole inner text is the name.
    t.var = inner.substr(0, colon);
    if (t.var.empty() || !identStart(t.var[0])) {
      problem = "a bad variable \"{" + inner + "}\"";
      return std::nullopt;
    }
    for (char c : t.var)
      if (!identChar(c)) {
        problem = "a bad variable \"{" + inner + "}\"";
        return std::nullopt;
      }
    if (colon != std::string::npos) {
      const std::string spec = inner.substr(colon + 1);
      // The leading 0 is required and at least one digit must follow: "03" gives width 3, while
      // "3" and "0" are refused.
      if (spec.size() < 2 || spec[0] != '0') {
        problem = "a bad width \"{" + inner + "}\" (write {n:03})";
        return std::nullopt;
      }
      for (std::size_t k = 1; k < spec.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(spec[k]))) {
          problem = "a bad width \"{" + inner + "}\" (write {n:03})";
          return std::nullopt;
        }
      t.width = std::stoi(spec.substr(1));
    }
    out.push_back(t);
    // The loop's own increment then steps past the closing brace.
    i = close;
  }
  Token tail;
  tail.literal = lit;
  out.push_back(tail);
  return out;
}

// The width counts digits without the sign: at width 3, 7 gives "007" and -5 gives "-005". A
// number longer than the width is kept whole.
std::string render(const std::vector<Token>& tokens, const std::map<std::string, long>& vars) {
  std::string out;
  for (const auto& t : tokens) {
    out += t.literal;
    if (t.var.empty()) continue;
    auto it = vars.find(t.var);
    if (it == vars.end()) {
      out += "{" + t.var + "}";
      continue;
    }
    std::string n = std::to_string(std::labs(it->second));
    while (static_cast<int>(n.size()) < t.width) n = "0" + n;
    if (it->second < 0) n = "-" + n;
    out += n;
  }
  return out;
}
}  // namespace

// Unlike expandPattern this reports nothing: text that does not parse as a pattern, for instance
// with a stray brace, comes back unchanged.
std::string fillPattern(const std::string& text, const std::map<std::string, long>& vars) {
  std::string problem;
  auto tokens = tokenize(text, problem);
  if (!tokens) return text;
  return render(*tokens, vars);
}

// Any problem is reported and gives an empty list, so a caller gets the full expansion or nothing.
// Each result carries its variable values, which fillPattern can use to fill other texts to match.
std::vector<PatternName> expandPattern(const std::string& pattern, const Json* range,
                                       const std::string& where, Diagnostics& diag) {
  std::string problem;
  auto tokens = tokenize(pattern, problem);
  if (!tokens) {
    diag.error(where, "name pattern has " + problem);
    return {};
  }
  std::vector<std::string> used;
  for (const auto& t : *tokens)
    if (!t.var.empty()) used.push_back(t.var);
  if (!range) {
    if (!used.empty()) {
      diag.error(where, "name pattern needs a \"range\"");
      return {};
    }
    return {{pattern, {}}};
  }
  // The variables and their bounds, in declaration order.
  std::vector<std::pair<std::string, std::pair<long, long>>> vars;
  auto readBounds = [&](const std::string& var, const Json& b) {
    // The array and size tests come first, so the elements are read only when both exist. Equal
    // bounds such as [5, 5] are valid and give one value.
    if (!b.is_array() || b.size() != 2 || !b[0].is_number_integer() || !b[1].is_number_integer() ||
        b[0].get<long>() > b[1].get<long>()) {
      diag.error(where, "\"range\" of " + var + " must be [first, last] whole numbers, found " +
                            describe(b));
      return false;
    }
    vars.push_back({var, {b[0].get<long>(), b[1].get<long>()}});
    return true;
  };
  if (range->is_array()) {
    if (!readBounds("n", *range)) return {};
  } else if (range->is_object()) {
    for (auto it = range->begin(); it != range->end(); ++it)
      if (!readBounds(it.key(), it.value())) return {};
  } else {
    diag.error(where, "\"range\" must be [first, last] or {\"var\": [first, last]}");
    return {};
  }
  // The names used and the names given must match both ways. A variable without a range would stay
  // in the name as braces, and a range the name does not use would repeat the same name for each
  // of its values.
  for (const auto& u : used) {
    bool found = false;
    for (const auto& v : vars) found = found || v.first == u;
    if (!found) {
      diag.error(where, "name pattern uses {" + u + "}, which \"range\" does not give");
      return {};
    }
  }
  for (const auto& v : vars) {
    bool found = false;
    for (const auto& u : used) found = found || v.first == u;
    if (!found) {
      diag.error(where, "\"range\" gives " + v.first + ", which the name does not use");
      return {};
    }
  }
  // Counted in floating point so that large ranges do not overflow the product. Ranges of 108 and
  // 1000 values give 108000 and are refused; exactly 100000 passes. The check runs before any name
  // is built.
  double count = 1;
  for (const auto& v : vars) count *= static_cast<double>(v.second.second - v.second.first + 1);
  if (count > 100000) {
    diag.error(where, "name pattern gives more than 100000 names");
    return {};
  }
  std::vector<PatternName> out;
  std::map<std::string, long> cur;
  // Each level of the recursion loops over one variable and the deepest one emits a name. For a
  // and b both over [1, 2] the order is a1 b1, a1 b2, a2 b1, a2 b2. The std::function type lets
  // the lambda call itself.
  std::function<void(std::size_t)> walk = [&](std::size_t k) {
    if (k == vars.size()) {
      out.push_back({render(*tokens, cur), cur});
      return;
    }
    for (long n = vars[k].second.first; n <= vars[k].second.second; ++n) {
      cur[vars[k].first] = n;
      walk(k + 1);
    }
  };
  walk(0);
  return out;
}

}  // namespace rt::assets
