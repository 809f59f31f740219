// The programs' command lines: operands beside options, for a program that takes them.
#include "runtime/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
