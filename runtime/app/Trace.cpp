#include "runtime/app/Trace.h"

#include <algorithm>
#include <cstdio>

namespace rt {
namespace {
bool g_stdout = true;
std::vector<TraceCapture*>& captures() {
  static std::vector<TraceCapture*> list;
  return list;
}
}  // namespace

void trace(const std::string& text) {
  if (g_stdout) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  for (TraceCapture* c : captures()) c->lines_.push_back(text);
}

void setTraceToStdout(bool on) { g_stdout = on; }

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
