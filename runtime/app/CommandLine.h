#pragma once
// Long options as GNU tools take them, for the programs' command lines: flags ("--headless")
// and options with a value, given as "--name value" or "--name=value", and, for a program that
// takes them, operands (the arguments that are no option: toffil-gallery's output folder).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rt {

struct CommandLine {
  std::map<std::string, std::function<void()>> flags;
  // Each takes the option's value; false refuses it.
  std::map<std::string, std::function<bool(const std::string& value)>> options;
  // Takes each argument that does not start with '-' and returns "" or its problem's text;
  // unset, such an argument is refused as an unexpected argument.
  std::function<std::string(const std::string& operand)> operands = nullptr;

  // Runs the setters in the order of the arguments and stops at the first problem: its text
  // ("unknown option: --x", "unexpected argument 'x': ..." for a word that is no option and no
  // operand was asked for, "--x needs a value", "--x takes no value", "bad value for --x: v",
  // or what operands said), or "" when every argument was understood.
  std::string parse(const std::vector<std::string>& args) const;
};

}  // namespace rt
