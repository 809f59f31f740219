/*
 * Runs argument lists through the command line parser and reads the result, where an empty error
 * means accepted and any other text is the refusal. Tables of cases cover malformed values and the
 * limits set by the run's clock. The last test compares the option names in the usage text with
 * those in the README, which it reads from the source tree under TOFFIL_SOURCE_DIR. The tests
 * share no state.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

TEST(Options, ParsesEveryOptionBothSpellings) {
  auto r = app::parseOptions({"--headless",
                              "--frames",
                              "12",
                              "--screenshot=out.png",
                              "--at-frame",
                              "3",
                              "--fixed-clock",
                              "1767225600000",
                              "--seed=7",
                              "--fps",
                              "60",
                              "--save-dir",
                              "s",
                              "--data-dir",
                              "d",
                              "--server",
                              "http://127.0.0.1:1",
                              "--debug",
                              "--log-level",
                              "debug"});
  // Checked first and fatally, because the values dereferenced below are only sure to be set after
  // a successful parse.
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.frames, 12);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(*o.atFrame, 3);
  EXPECT_EQ(*o.fixedClock, 1767225600000.0);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.fps, 60);
  EXPECT_EQ(o.saveDir, "s");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.server, "http://127.0.0.1:1");
  EXPECT_TRUE(o.debug);
  EXPECT_EQ(o.logLevel, rt::TraceLevel::Debug);
}

TEST(Options, RejectsBadInput) {
  // In turn: a missing value, a non-number, a negative count, a zero rate, an unknown level, an
  // unknown option, a fractional seed, and a value given to a plain switch.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "x"}, {"--frames", "-1"}, {"--fps", "0"}, {"--log-level", "loud"},
      {"--nope"},   {"--seed", "1.5"}, {"--headless=no"}};
  for (const auto& args : bad) EXPECT_NE(app::parseOptions(args).error, "") << args[0];
}

// Values the run's clock cannot hold are refused with what the option takes, never wrapped.
TEST(Options, BoundsFramesAndTimesToTheClock) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // "" when accepted
  };
  // The frame limit follows from 2147483647 ms: 64424509 frames at 30 fps last about 2147483633
  // ms, and one more passes it. At 60 fps twice as many fit. The lowest fixed clock is -8.64e15
  // plus 2147483647, so -8.64e15 itself is refused.
  const Case cases[] = {
      {{"--frames", "64424509"}, ""},
      {{"--frames", "64424510"},
       "bad value for --frames: 64424510 (at most 64424509 frames at 30 fps"},
      {{"--fps", "60", "--frames", "200000000"}, "at most 128849018 frames at 60 fps"},
      {{"--at-frame", "99999999999999", "--screenshot", "a.png"}, "bad value for --at-frame"},
      {{"--frames", "99999999999999999999"}, "bad value for --frames"},
      {{"--fixed-clock", "-8639997852516353"}, ""},
      {{"--fixed-clock", "1e17"}, "bad value for --fixed-clock: 1e17 (from -8639997852516353 to"},
      {{"--fixed-clock", "-8.64e15"}, "bad value for --fixed-clock"},
      {{"--screenshot", "shot.PNG"}, ""},
      {{"--screenshot", "shot.jpg"}, "bad value for --screenshot: shot.jpg (a screenshot is a PNG"},
      {{"--screenshot", "png"}, "a screenshot is a PNG"},
  };
  for (const auto& c : cases) {
    const std::string error = app::parseOptions(c.args).error;
    SCOPED_TRACE(c.args.back());
    // Accepted cases need their own branch: searching for "" succeeds in any string and would hide
    // an error.
    if (*c.error == 0) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  EXPECT_NE(app::usage().find("fonts/"), std::string::npos);
}

// The README's table of options is the --help text's list, option for option.
TEST(Options, TheReadmeTableListsTheOptionsOfHelp) {
  std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/README.md");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string readme = ss.str();
  const auto begin = readme.find("## Options of `toffil`");
  ASSERT_NE(begin, std::string::npos);
  // With no later heading, find() gives npos and substr() runs to the end of the text.
  const std::string section = readme.substr(begin, readme.find("\n## ", begin + 1) - begin);
  std::set<std::string> table, help;
  // Both patterns capture the name alone, without its argument, from a table row or from a help
  // line indented by two spaces.
  const std::regex row(R"(^\| `(--[a-z-]+))"), line(R"(^  (--[a-z-]+))");
  std::istringstream rows(section), lines(app::usage());
  for (std::string l; std::getline(rows, l);)
    if (std::smatch m; std::regex_search(l, m, row)) table.insert(m[1]);
  for (std::string l; std::getline(lines, l);)
    if (std::smatch m; std::regex_search(l, m, line)) help.insert(m[1]);
  // Keeps two empty sets from passing as equal if the patterns stop matching.
  EXPECT_GT(help.size(), 10u);
  EXPECT_EQ(table, help);
}

}  // namespace
