#pragma once
// The trace output: one line per call, to stdout and to any capture sinks. Each line has a
// level; lines below the output's level stay off stdout (captures still see every line).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class TraceLevel { Debug, Info, Warning, Error };

void trace(const std::string& text, TraceLevel level = TraceLevel::Info);

// Whether trace lines also go to stdout (on by default; tests may silence it).
void setTraceToStdout(bool on);
// The least level that reaches stdout (Info by default).
void setTraceLevel(TraceLevel least);
TraceLevel traceLevel();
// The level named "debug", "info", "warning" or "error"; none for any other text.
std::optional<TraceLevel> traceLevelNamed(std::string_view name);

// Collects trace lines while alive; captures nest (every live capture sees every line).
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  bool contains(const std::string& fragment) const;

 private:
  friend void trace(const std::string& text, TraceLevel level);
  std::vector<std::string> lines_;
};

}  // namespace rt
