/*
 * Turns the arguments into options, prints usage or version when asked, and otherwise hands over
 * to app::run, whose result becomes the exit code; unparsable options give 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "toffil: " << parsed.error << "; try 'toffil --help'\n";
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.help) {
    std::cout << app::usage();
    return 0;
  }
  if (o.version) {
    std::cout << "toffil " << TOFFIL_VERSION << "\n";
    return 0;
  }
  return app::run(o, std::cerr);
}
