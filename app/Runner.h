#pragma once
// Runs toffil as its options say: the application folder, the asset library, the input script,
// then the window or the headless driver with the demo stage, and screenshots.
#include <iosfwd>

#include "app/Options.h"

namespace app {

// The process's exit code. Problems (an unreadable library or script, no window, a screenshot
// that cannot be written) are written to err.
int run(const Options& options, std::ostream& err);

// Headless without --frames runs until the script's last event and the --at-frame have passed,
// plus one frame.
std::int64_t headlessFrames(const Options& options, double scriptEndMs);

}  // namespace app
