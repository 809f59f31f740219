#pragma once
// Command-line options of toffil.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app/Trace.h"

namespace app {

// The longest run the clock can count: getTimer() gives the ms since the start as an int.
inline constexpr double kMaxRunMs = 2147483647.0;
// Start times farther than this from 1970 would carry the run's dates out of the range a Date
// can show (8.64e15 ms either way).
inline constexpr double kMaxFixedClock = 8.64e15 - kMaxRunMs;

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
