/*
 * Turns the command line into an Options value, or into an error text that says what was refused.
 * Each option with a value has a setter that checks the text and stores it, while plain flags just
 * set a bool. The command-line reader gets both tables and drives them. Limits that depend on two
 * options, such as a frame count and the frame rate, are checked only after the whole line has
 * been read.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "runtime/app/CommandLine.h"
#include "runtime/value/Language.h"

namespace app {
namespace {

// The whole text must be the number: "30x" leaves the x unread and is refused, as are an empty
// text and a value too large for T. The type decides the form, so "1e3" is 1000 as a double but
// refused as an integer. A minus sign is refused for an unsigned T.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Letter case does not matter: "shot.PNG" passes.
bool endsWithPng(const std::string& path) {
  // Without this, size() - 4 would wrap round to a huge position and substr would throw.
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  // Taken as unsigned char because tolower is undefined for negative values, which the bytes of a
  // non-ASCII name can be.
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".png";
}

}  // namespace

// Written by hand: a changed option or default has to be changed here too. The 30 fps and the info
// level repeat the defaults in Options.
std::string usage() {
  return "usage: toffil [options]\n"
         "  --headless            run without a window on a virtual clock\n"
         "  --frames N            stop after N frames (default: headless, once the input\n"
         "                        script's last event has run and --at-frame has passed, plus\n"
         "                        one frame; in a window, when the window closes)\n"
         "  --screenshot PATH     write a PNG of the display (640 x 1270, the stage at y 75)\n"
         "                        at the end (or at --at-frame)\n"
         "  --at-frame K          frame at which --screenshot is taken (0: before the first)\n"
         "  --input FILE          JSON script of timed pointer, key, text, edit and life-cycle\n"
         "                        events\n"
         "  --fixed-clock EPOCH_MS start the clock at this Unix time in ms\n"
         "  --seed N              seed of the game's random numbers\n"
         "  --fps N               nominal frame rate (default 30)\n"
         "  --save-dir DIR        folder of the save files\n"
         "  --data-dir DIR        application folder: library/, textfile/, images/, sounds/, "
         "fonts/\n"
         "  --server URL          game-server and API host (e.g. http://127.0.0.1:8123)\n"
         "  --debug               switch the debug build paths on\n"
         "  --log-level LEVEL     least level of the trace lines printed: debug, info, warning\n"
         "                        or error (default info)\n"
         "  --help                show this text\n"
         "  --version             print the version\n";
}

// Text options are stored before they are checked, so the options count only when error is empty.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  std::string why;  // what a refused value should have been, when more than "a value" helps
  using Setter = std::function<bool(const std::string&)>;
  // The setters hold references to o and why, which live only as long as this call. Each returns
  // false to refuse its value.
  const std::map<std::string, Setter> valued = {
      {"--frames",
       [&](const std::string& v) {
         // n has no value until parseNumber succeeds; the && order keeps it from being read before
         // that. The comma turns the assignment into true, so 0 is accepted as well.
         std::int64_t n;
         return parseNumber(v, n) && n >= 0 && (o.frames = n, true);
       }},
      {"--screenshot",
       [&](const std::string& v) {
         o.screenshot = v;
         if (!v.empty() && !endsWithPng(v)) why = "a screenshot is a PNG: name it with .png";
         return !v.empty() && why.empty();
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
         // A double can also be read from "inf" and "nan", so being a number is not enough here.
         if (!parseNumber(v, n) || !std::isfinite(n)) return false;
         // Only the range gets a reason of its own; a text that is no number is refused without
         // one.
         if (std::fabs(n) > kMaxFixedClock) {
           why = "from -" + rt::numberToString(kMaxFixedClock) + " to " +
                 rt::numberToString(kMaxFixedClock) +
                 ", so that every date of the run can be shown";
           return false;
         }
         o.fixedClock = n;
         return true;
       }},
      {"--seed",
       [&](const std::string& v) {
         std::uint64_t n;
         return parseNumber(v, n) && (o.seed = n, true);
       }},
      {"--fps",
       [&](const std::string& v) {
         double n;
         // Above 0 because the frame time is worked out by dividing by it. "nan" and "inf" fail
         // these comparisons too.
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
         const auto level = rt::traceLevelNamed(v);
         return level && (o.logLevel = *level, true);
       }},
  };
  const rt::CommandLine line{{{"--headless", [&] { o.headless = true; }},
                              {"--debug", [&] { o.debug = true; }},
                              {"--help", [&] { o.help = true; }},
                              {"-h", [&] { o.help = true; }},
                              {"--version", [&] { o.version = true; }}},
                             valued};
  r.error = line.parse(args);
  if (!r.error.empty()) {
    // The setter's reason follows the reader's message in brackets, for example "(a screenshot is
    // a PNG: name it with .png)".
    if (!why.empty()) r.error += " (" + why + ")";
    return r;
  }
  // Frames count on the run's clock, whose time since the start is an int of ms: a run longer
  // than that would overflow it (and take weeks).
  const double maxFrames = std::floor(kMaxRunMs * o.fps / 1000.0);
  // Done here and not in the setters because --fps may come after --frames on the line. The limit
  // grows with the rate: each 1000 ms of clock allows 30 frames at 30 fps and 60 at 60 fps. An
  // option that was not given is skipped.
  for (const auto& [name, frames] : {std::pair{"--frames", o.frames}, {"--at-frame", o.atFrame}}) {
    if (frames && static_cast<double>(*frames) > maxFrames) {
      r.error = std::string("bad value for ") + name + ": " + std::to_string(*frames) +
                " (at most " + rt::numberToString(maxFrames) + " frames at " +
                rt::numberToString(o.fps) + " fps: the clock counts up to " +
                rt::numberToString(kMaxRunMs) + " ms)";
      return r;
    }
  }
  return r;
}

}  // namespace app
