/*
 * Sends each trace line to stdout, subject to the switch and the least level, and to the live
 * captures regardless of both. Captures enter their own address in one shared list when built and
 * leave it when destroyed, which is why they cannot be copied.
 */
#include "runtime/app/Trace.h"

#include <algorithm>
#include <cstdio>

namespace rt {
namespace {
bool g_stdout = true;
TraceLevel g_least = TraceLevel::Info;
// Built on first use, so a capture constructed during static initialisation finds the list ready.
std::vector<TraceCapture*>& captures() {
  static std::vector<TraceCapture*> list;
  return list;
}
}  // namespace

void trace(const std::string& text, TraceLevel level) {
  // Relies on the enum's order: with Warning as the least level, Info stays off stdout.
  if (g_stdout && level >= g_least) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  for (TraceCapture* c : captures()) c->lines_.push_back(text);
}

void setTraceToStdout(bool on) { g_stdout = on; }

void setTraceLevel(TraceLevel least) { g_least = least; }
TraceLevel traceLevel() { return g_least; }

std::optional<TraceLevel> traceLevelNamed(std::string_view name) {
  if (name == "debug") return TraceLevel::Debug;
  if (name == "info") return TraceLevel::Info;
  if (name == "warning") return TraceLevel::Warning;
  if (name == "error") return TraceLevel::Error;
  return std::nullopt;
}

TraceCapture::TraceCapture() { captures().push_back(this); }
TraceCapture::~TraceCapture() {
  auto& list = captures();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool TraceCapture::contains(const std::string& fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace rt
