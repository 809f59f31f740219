#pragma once
// The trace output: one line per call, to stdout and to any capture sinks.
#include <functional>
#include <string>
#include <vector>

namespace rt {

void trace(const std::string& text);

// Whether trace lines also go to stdout (on by default; tests may silence it).
void setTraceToStdout(bool on);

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
  friend void trace(const std::string& text);
  std::vector<std::string> lines_;
};

}  // namespace rt
