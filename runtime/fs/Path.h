#pragma once
// Path helpers. rt::File opens whatever path it is given; names that come from data or from
// outside the program go through resolveInside first, so they cannot leave their base folder.
#include <string>
#include <string_view>

namespace rt::fs {

// Joins a relative name to base ("textfile/a.txt" inside the application folder). Throws
// rt::ArgumentError for an empty or absolute name, a ".." segment or a NUL byte. "." segments
// and repeated slashes are dropped. The check is on the text: links inside base are followed.
std::string resolveInside(const std::string& base, std::string_view relative);
// Whether resolveInside accepts the name.
bool isSafeRelativeName(std::string_view relative);

// Lexically normalised path ("a/./b/../c" → "a/c"), without a trailing slash except for "/".
std::string normalize(const std::string& path);
// The folder part ("/a/b/c.db" → "/a/b"; "c.db" → ".").
std::string parentOf(const std::string& path);
// The last segment ("/a/b/c.db" → "c.db").
std::string baseName(const std::string& path);

}  // namespace rt::fs
