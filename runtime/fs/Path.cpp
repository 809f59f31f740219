/*
 * One check, refusal(), decides which relative names are acceptable, and both the yes/no test and
 * the join rely on it, so they cannot disagree. The remaining helpers split paths after
 * normalising them. Everything works on the text alone, without asking the file system.
 */
#include "runtime/fs/Path.h"

#include <filesystem>

#include "runtime/value/Errors.h"

namespace rt::fs {

namespace {

// Empty when the name is acceptable, else the reason it is not.
const char* refusal(std::string_view relative) {
  if (relative.empty()) return "empty name";
  if (relative.find('\0') != std::string_view::npos) return "NUL byte in name";
  if (relative.front() == '/') return "absolute path";
  std::size_t start = 0;
  bool namesSomething = false;
  // The <= lets the empty segment after a trailing slash be visited; start then becomes size + 1
  // and the loop ends.
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view segment = relative.substr(start, end - start);
    // Whole segments are compared, so a name such as "a..b" is accepted.
    if (segment == "..") return "'..' segment";
    if (!segment.empty() && segment != ".") namesSomething = true;
    start = end + 1;
  }
  return namesSomething ? nullptr : "names the folder itself";
}

}  // namespace

bool isSafeRelativeName(std::string_view relative) { return refusal(relative) == nullptr; }

std::string resolveInside(const std::string& base, std::string_view relative) {
  if (const char* why = refusal(relative)) {
    throw ArgumentError("unsafe file name (" + std::string(why) + "): " + std::string(relative));
  }
  std::string joined = base;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view segment = relative.substr(start, end - start);
    if (!segment.empty() && segment != ".") {
      // Avoids a doubled slash when base already ends in one: "/data/" with "x//./y" gives
      // "/data/x/y".
      if (joined.empty() || joined.back() != '/') joined += '/';
      joined += segment;
    }
    start = end + 1;
  }
  return joined;
}

std::string normalize(const std::string& path) {
  if (path.empty()) return path;
  // Normalising keeps a trailing slash ("a/b/" stays so), hence the trimming below, which spares a
  // lone "/".
  std::string out = std::filesystem::path(path).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out.empty() ? "." : out;
}

std::string parentOf(const std::string& path) {
  const std::string norm = normalize(path);
  const auto slash = norm.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/c.db" the general case would return an empty string instead of the root.
  if (slash == 0) return "/";
  return norm.substr(0, slash);
}

std::string baseName(const std::string& path) {
  const std::string norm = normalize(path);
  const auto slash = norm.rfind('/');
  return slash == std::string::npos ? norm : norm.substr(slash + 1);
}

}  // namespace rt::fs
