#pragma once
// Runs toffil as its options say: the application folder, the asset library, the input script,
// then the window or the headless driver with the demo stage, and screenshots.
#include <iosfwd>
#include <string>

#include "app/Options.h"
#include "game/Main.h"
#include "runtime/stage/HeadlessDriver.h"

namespace rt {
class Library;
}

namespace app {

// The process's exit code. Problems (an unreadable library or script, no window, a screenshot
// that cannot be written) are written to err.
int run(const Options& options, std::ostream& err);

// What a test rehearsing a run in process takes from the run as it stands: the game's
// settings from the options and the environment, the headless driver's options (sharedDir
// takes shared pictures), and the clip classes bound before the library loads.
game::Main::Settings gameSettings(const Options& options);
rt::HeadlessDriver::Options headlessOptions(const Options& options, const std::string& sharedDir);
void registerClips(rt::Library& library);

// What the message box of a second run on one save folder says: English only, as the box draws
// with fonts that may have no Japanese.
std::string alreadyRunningMessage(const std::string& saveDir);

// Headless without --frames runs at least this many frames: until the script's last event and
// the --at-frame have passed, plus one frame. The run goes on beyond them until the last event
// has been dispatched.
std::int64_t headlessFrames(const Options& options, double scriptEndMs);

}  // namespace app
