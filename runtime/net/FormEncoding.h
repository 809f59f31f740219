#pragma once
// The form encoding (application/x-www-form-urlencoded) of queries, bodies and replies, for the
// game's requests (URLVariables) and toffil-server alike.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

using FormPairs = std::vector<std::pair<std::string, std::string>>;

// Percent-encoding of one name or value: every byte outside A-Z a-z 0-9 - _ . ~ written as
// %XX (UTF-8 bytes), so a server reads back exactly what was set ("+" and "&" included).
std::string urlEncode(std::string_view text);
// Form decoding of one component: "+" is a blank, %XX a byte; a "%" not followed by two
// hexadecimal digits stays as it is.
std::string urlDecode(std::string_view text);

// What a segment without "=" means: a name with an empty value, or text that is not a form.
enum class BareNames { Empty, Refuse };

// The pairs of a form text: segments split at "&", each name=value, both decoded; empty
// segments are skipped and at most maxPairs are read. nullopt when a bare name is refused.
std::optional<FormPairs> decodeForm(std::string_view text, BareNames bareNames,
                                    std::size_t maxPairs = std::numeric_limits<std::size_t>::max());
// The pairs encoded and joined by "&".
std::string encodeForm(const FormPairs& pairs);

}  // namespace rt
