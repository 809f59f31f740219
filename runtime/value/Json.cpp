/*
 * Reads JSON text into a Value and writes a Value back as JSON text. Reading is driven by
 * nlohmann's parser, which calls Builder once per event; Builder keeps the containers still open
 * on a stack and attaches each finished value to the one above it. Failures leave parse as
 * SyntaxError, whichever layer noticed them. Writing is a recursive walk that appends to a single
 * string shared by all levels.
 */
#include "runtime/value/Json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/value/Errors.h"
#include "runtime/value/Hex.h"
#include "runtime/value/Language.h"
#include "runtime/value/Utf8.h"

namespace rt::json {

// ---------------------------------------------------------------------------------------------
// Parsing: nlohmann's SAX events build the Value directly, so objects keep their order and a
// repeated key keeps its first position with the last value, as the language's JSON.parse.

namespace {

// nlohmann's text without its "[json.exception.parse_error.101] " tag: the position and the
// reason ("parse error at line 1, column 2: syntax error ...").
std::string reasonOf(const nlohmann::detail::exception& ex) {
  // The prefix test stops before the kind of exception, so the tag of any nlohmann error is
  // removed, not just a parse error's. The result is a copy because the view points into the
  // exception.
  const std::string_view what = ex.what();
  const auto tagEnd = what.find("] ");
  return std::string(what.rfind("[json.exception.", 0) == 0 && tagEnd != std::string_view::npos
                         ? what.substr(tagEnd + 2)
                         : what);
}

// Collects the parser's events. key_ holds the member name for the next value of the innermost
// object. A nested container would overwrite it, so open saves it on the stack and close brings it
// back. In {"a":{"b":1}}, "a" is saved when the inner object opens, "b" receives 1, and "a" is
// restored before the inner object is added to the outer one.
class Builder : public nlohmann::json_sax<nlohmann::json> {
 public:
  Value result;

  bool null() override { return add(Value::null()); }
  bool boolean(bool b) override { return add(Value(b)); }
  // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
  bool number_integer(number_integer_t n) override { return add(Value(static_cast<double>(n))); }
  bool number_unsigned(number_unsigned_t n) override { return add(Value(static_cast<double>(n))); }
  bool number_float(number_float_t d, const string_t&) override { return add(Value(d)); }
  bool string(string_t& s) override { return add(Value(std::move(s))); }
  // Returning false stops the parser, and parse then reports a plain error.
  bool binary(binary_t&) override { return false; }  // JSON text has no binary

  bool start_object(std::size_t) override { return open(Value(Object())); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Value(Array())); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    // Throws straight through the parser. SyntaxError is no nlohmann exception, so the catch in
    // parse lets it pass and the message is not prefixed twice.
    throw SyntaxError("JSON " + reasonOf(ex));
  }

 private:
  struct Open {
    Value value;
    std::string key;  // for an object inside an object: its member name
  };

  // Puts a finished value where it belongs: the root if nothing is open, a member under key_ if
  // the innermost container is an object, else the end of the list.
  bool add(Value v) {
    if (stack_.empty()) {
      result = std::move(v);
    } else if (stack_.back().value.isObject()) {
      stack_.back().value.object().set(key_, std::move(v));
    } else {
      stack_.back().value.list().push_back(std::move(v));
    }
    return true;
  }
  bool open(Value container) {
    // Checked before the push, so 512 containers may be open at once and the 513th throws.
    if (static_cast<int>(stack_.size()) >= kMaxDepth) {
      throw SyntaxError("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    stack_.push_back({std::move(container), std::move(key_)});
    return true;
  }
  bool close() {
    // Take the container off the stack before adding it: add looks at the top, which must by then
    // be the parent, or nothing when this is the root.
    Open top = std::move(stack_.back());
    stack_.pop_back();
    key_ = std::move(top.key);
    return add(std::move(top.value));
  }

  std::vector<Open> stack_;
  std::string key_;
};

}  // namespace

Value parse(std::string_view text) {
  // nlohmann's lexer reads a NUL byte as the end of input and would quietly ignore what follows
  // it; JSON never holds a raw NUL, so any is malformed input.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    const auto line = std::count(text.begin(), text.begin() + nul, '\n') + 1;
    const auto lineStart = text.rfind('\n', nul);
    const auto column = nul - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    throw SyntaxError("JSON parse error at line " + std::to_string(line) + ", column " +
                      std::to_string(column) + ": NUL byte");
  }
  Builder builder;
  try {
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
      throw SyntaxError("JSON parse error");
    }
  } catch (const nlohmann::json::exception& e) {
    throw SyntaxError("JSON parse error: " + reasonOf(e));
  }
  // result is a member, not a local variable, so without the move it would be copied.
  return std::move(builder.result);
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

// Writes s as a JSON string, quotes included. Runs by bytes for ASCII and by whole characters
// above it, so a multi-byte character is never split.
void quote(std::string_view s, std::string& out) {
  out += '"';
  for (std::size_t pos = 0; pos < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    if (c >= 0x80) {
      // Non-ASCII text stays as it is; a malformed byte would make the output unreadable.
      const auto d = utf8::decode(s, pos);
      if (d.valid) {
        out.append(s, pos, d.size);
      } else {
        utf8::append(out, utf8::kReplacement);
      }
      // size is 1 for a malformed byte, so each one gets its own U+FFFD.
      pos += d.size;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          appendHexByte(out, c);
        } else {
          out += static_cast<char>(c);
        }
    }
    ++pos;
  }
  out += '"';
}

// Appends v to out and calls itself for each element or member, so the call depth follows the
// nesting of the value.
void write(const Value& v, std::string& out) {
  switch (v.kind()) {
    case Kind::Undefined:
    case Kind::Null:
      out += "null";
      return;
    case Kind::Boolean:
      out += v.asBool() ? "true" : "false";
      return;
    case Kind::Int:
    case Kind::Uint:
      out += v.toString();
      return;
    case Kind::Number: {
      const double d = v.asNumber();
      // numberToString would give "NaN" or "Infinity" here, which JSON cannot hold.
      out += std::isfinite(d) ? numberToString(d) : "null";
      return;
    }
    case Kind::String:
      quote(v.asString(), out);
      return;
    case Kind::Array:
    case Kind::Vector: {
      out += '[';
      bool first = true;
      for (const Value& e : v.list()) {
        if (!first) out += ',';
        first = false;
        write(e, out);
      }
      out += ']';
      return;
    }
    case Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : v.object()) {
        // Skip before touching first, or a leading undefined member would leave a stray comma:
        // with a undefined and b 1, the output is {"b":1}.
        if (member.isUndefined()) continue;
        if (!first) out += ',';
        first = false;
        quote(key, out);
        out += ':';
        write(member, out);
      }
      out += '}';
      return;
    }
    case Kind::Bytes:
      out += "{}";
      return;
  }
}

}  // namespace

std::string stringify(const Value& v) {
  std::string out;
  write(v, out);
  return out;
}

}  // namespace rt::json
