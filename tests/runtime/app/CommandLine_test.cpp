// The programs' command lines: options with their values, and operands where a program takes them.
#include "runtime/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a command line makes of its arguments: the problem it reports, and the values it took.
TEST(CommandLine, TakesBothSpellingsAndSaysWhatEachRefusedArgumentIs) {
  const struct {
    std::vector<std::string> args;
    std::string error;
    std::string value;  // what --out took
  } cases[] = {
      {{"--out", "a"}, "", "a"},
      {{"--out=a", "--quiet"}, "", "a"},
      {{"--out", "--quiet"}, "", "--quiet"},  // a value may look like an option
      {{"--nope"}, "unknown option: --nope", ""},
      {{"-x"}, "unknown option: -x", ""},
      {{"--out"}, "--out needs a value", ""},
      {{"--quiet=1"}, "--quiet takes no value", ""},
      {{"--out", "bad"}, "bad value for --out: bad", "bad"},
      // A word without a dash is no option at all: a file name, a value without its option.
      {{"save"}, "unexpected argument 'save': only options are taken (--name value)", ""},
      {{"--out", "a", "b"}, "unexpected argument 'b': only options are taken (--name value)", "a"},
      {{""}, "unexpected argument '': only options are taken (--name value)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::string out;
    bool quiet = false;
    const rt::CommandLine line{{{"--quiet", [&] { quiet = true; }}},
                               {{"--out", [&](const std::string& v) {
                                   out = v;
                                   return v != "bad";
                                 }}}};
    EXPECT_EQ(line.parse(c.args), c.error);
    EXPECT_EQ(out, c.value);
  }
}

struct Parsed {
  std::string error;
  std::vector<std::string> operands;
  std::string dir;
  bool help = false;
};

Parsed parse(const std::vector<std::string>& args) {
  Parsed p;
  rt::CommandLine line{{{"--help", [&] { p.help = true; }}},
                       {{"--data-dir", [&](const std::string& v) {
                           p.dir = v;
                           return !v.empty();
                         }}}};
  line.operands = [&](const std::string& a) -> std::string {
    if (!p.operands.empty()) return "one operand only: " + a;
    p.operands.push_back(a);
    return {};
  };
  p.error = line.parse(args);
  return p;
}

TEST(CommandLine, OperandsGoToTheirTakerAndAnOptionsValueIsNoOperand) {
  auto p = parse({"out", "--data-dir", "assets"});
  EXPECT_EQ(p.error, "");
  EXPECT_EQ(p.operands, std::vector<std::string>{"out"});
  EXPECT_EQ(p.dir, "assets");

  p = parse({"--data-dir=assets", "--help", "out"});
  EXPECT_EQ(p.error, "");
  EXPECT_EQ(p.operands, std::vector<std::string>{"out"});
  EXPECT_TRUE(p.help);

  // The taker's refusal is the problem, and parsing stops there.
  p = parse({"a", "b", "--nope"});
  EXPECT_EQ(p.error, "one operand only: b");

  // A dash starts an option, operands or not.
  EXPECT_EQ(parse({"out", "-x"}).error, "unknown option: -x");
  EXPECT_EQ(parse({"--data-dir"}).error, "--data-dir needs a value");
  EXPECT_EQ(parse({"--help=1"}).error, "--help takes no value");
}

}  // namespace
