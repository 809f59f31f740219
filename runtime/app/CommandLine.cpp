/*
 * Walks the arguments once, sorting each into operand, flag or option, and runs its setter at
 * once, so setters that ran before a problem keep their effect.
 */
#include "runtime/app/CommandLine.h"

namespace rt {

std::string CommandLine::parse(const std::vector<std::string>& args) const {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (operands && (args[i].empty() || args[i][0] != '-')) {
      if (auto problem = operands(args[i]); !problem.empty()) return problem;
      continue;
    }
    std::string name = args[i];
    std::string value;
    bool inline_ = false;
    // Only a "--" name is split, at its first '=': "--a=b=c" gives "--a" and "b=c".
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      inline_ = true;
    }
    if (const auto flag = flags.find(name); flag != flags.end()) {
      if (inline_) return name + " takes no value";
      flag->second();
      continue;
    }
    const auto option = options.find(name);
    // A word that is no option at all (a file name, a stray value) is not called an option.
    if (option == options.end() && name.rfind('-', 0) != 0)
      return "unexpected argument '" + name + "': only options are taken (--name value)";
    if (option == options.end()) return "unknown option: " + name;
    if (!inline_) {
      if (i + 1 >= args.size()) return name + " needs a value";
      // Takes the next argument whatever it looks like, even one starting with '-', and steps past
      // it.
      value = args[++i];
    }
    if (!option->second(value)) return "bad value for " + name + ": " + value;
  }
  return {};
}

}  // namespace rt
