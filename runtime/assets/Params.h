#pragma once
// Template arguments and name patterns of the library's JSON (internal to runtime/assets).
//
// Placeholders: a text that is exactly "${expr}" becomes the value of expr (a number stays a
// number); "${expr}" inside a longer text is replaced by its text. expr is a parameter name, or
// names and whole numbers joined by + and -. Placeholders naming no argument are left for an
// inner declaration to fill (and reported if nothing does).
//
// Name patterns: "meal{n:03}" with the range {"n": [1, 108]} gives meal001 … meal108; "{n}" is
// unpadded. Several variables give every combination, the first varying slowest.
#include <map>
#include <string>
#include <vector>

#include "runtime/assets/JsonReader.h"

namespace rt::assets {

// Substitutes the arguments (an object) into a copy of j, keys included.
Json substitute(const Json& j, const Json& args, const std::string& where, Diagnostics& diag);

struct PatternName {
  std::string name;
  std::map<std::string, long> vars;
};
// Expands a pattern over a range ("[a, b]" for n, or {"var": [a, b], …}); range may be null for a
// plain name. Reports bad patterns and ranges; caps the expansion at 100000 names.
std::vector<PatternName> expandPattern(const std::string& pattern, const Json* range,
                                       const std::string& where, Diagnostics& diag);
// Fills "{var}" / "{var:0W}" of text with the variables.
std::string fillPattern(const std::string& text, const std::map<std::string, long>& vars);

}  // namespace rt::assets
