#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string usage() {
  return "usage: toffil [options]\n"
         "  --headless            run without a window on a virtual clock\n"
         "  --frames N            stop after N frames (headless)\n"
         "  --screenshot PATH     write a PNG of the stage at the end (or at --at-frame)\n"
         "  --at-frame K          frame at which --screenshot is taken\n"
         "  --input FILE          JSON script of timed pointer, key and text events\n"
         "  --fixed-clock EPOCH_MS start the clock at this Unix time in ms\n"
         "  --seed N              seed of the game's random numbers\n"
         "  --fps N               nominal frame rate (default 30)\n"
         "  --save-dir DIR        folder of the save files\n"
         "  --data-dir DIR        application folder (library/, textfile/, images/, sounds/)\n"
         "  --server URL          game-server and API host (e.g. http://127.0.0.1:8123)\n"
         "  --debug               switch the debug build paths on\n"
         "  --log-level LEVEL     debug, info, warning or error (default info)\n"
         "  --help                show this text\n"
         "  --version             print the version\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  using Setter = std::function<bool(const std::string&)>;
  const std::map<std::string, Setter> valued = {
      {"--frames",
       [&](const std::string& v) {
         std::int64_t n;
         return parseNumber(v, n) && n >= 0 && (o.frames = n, true);
       }},
      {"--screenshot",
       [&](const std::string& v) {
         o.screenshot = v;
         return !v.empty();
       }},
      {"--at-frame",
       [&](const std::string& v) {
         std::int64_t n;
         return parseNumber(v, n) && n >= 0 && (o.atFrame = n, true);
       }},
      {"--input",
       [&](const std::string& v) {
         o.input = v;
         return !v.empty();
       }},
      {"--fixed-clock",
       [&](const std::string& v) {
         double n;
         return parseNumber(v, n) && std::isfinite(n) && (o.fixedClock = n, true);
       }},
      {"--seed",
       [&](const std::string& v) {
         std::uint64_t n;
         return parseNumber(v, n) && (o.seed = n, true);
       }},
      {"--fps",
       [&](const std::string& v) {
         double n;
         return parseNumber(v, n) && n > 0 && n <= 240 && (o.fps = n, true);
       }},
      {"--save-dir",
       [&](const std::string& v) {
         o.saveDir = v;
         return !v.empty();
       }},
      {"--data-dir",
       [&](const std::string& v) {
         o.dataDir = v;
         return !v.empty();
       }},
      {"--server",
       [&](const std::string& v) {
         o.server = v;
         return !v.empty();
       }},
      {"--log-level",
       [&](const std::string& v) {
         o.logLevel = v;
         return v == "debug" || v == "info" || v == "warning" || v == "error";
       }},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    if (arg == "--headless")
      o.headless = true;
    else if (arg == "--debug")
      o.debug = true;
    else if (arg == "--help" || arg == "-h")
      o.help = true;
    else if (arg == "--version")
      o.version = true;
    else if (auto it = valued.find(arg); it != valued.end()) {
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          r.error = arg + " needs a value";
          return r;
        }
        value = args[++i];
      }
      if (!it->second(value)) {
        r.error = "bad value for " + arg + ": " + value;
        return r;
      }
    } else {
      r.error = "unknown option: " + arg;
      return r;
    }
  }
  return r;
}

}  // namespace app
