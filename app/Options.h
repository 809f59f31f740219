#pragma once
// Command-line options of toffil.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app/Trace.h"
#include "runtime/stage/Clock.h"

namespace app {

using rt::kMaxRunMs;
inline constexpr double kMaxFixedClock = rt::kMaxStartEpochMs;

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::string screenshot;
  std::optional<std::int64_t> atFrame;
  std::string input;
  std::optional<double> fixedClock;
  std::optional<std::uint64_t> seed;
  double fps = 30;
  std::string saveDir;
  std::string dataDir;
  std::string server;
  bool debug = false;
  // The least level of trace lines printed.
  rt::TraceLevel logLevel = rt::TraceLevel::Info;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
