#pragma once
// A player on the headless driver: the game as the real binary boots it (the same library,
// settings, clock start and seed), and taps at the visible centre of the controls it finds on
// the screen, each through the same input-script path the binary uses, so that the recorded
// script replays the session exactly in the real toffil.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "game/Main.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/stage/HeadlessDriver.h"

namespace sessiontest {

class Rehearsal {
 public:
  // fps, clock start and seed as the real run gets them on its command line.
  Rehearsal(const std::string& saveDir, const std::string& serverUrl, const std::string& apiKey,
            double startEpochMs, unsigned seed, double fps);
  ~Rehearsal();

  rt::HeadlessDriver& driver() { return *driver_; }
  game::Main& main() { return *main_; }
  // Frames run since the boot, as the real run counts them.
  std::int64_t frames() const { return frames_; }
  void advance(int n = 1);
  // Runs frames until pred holds; false after limit frames.
  bool until(const std::function<bool()>& pred, int limit = 900);

  // The topmost visible object of that name (a dotted path's last part may follow a holder's
  // name: "regalAgreePop.okButton" is an okButton below an object named regalAgreePop) that a
  // tap at the centre of its visible face reaches.
  std::shared_ptr<rt::DisplayObject> tappable(const std::string& name) const;
  // Taps at the centre of the named control's visible face once it is there (up to limit
  // frames), then lets `after` frames run; false when it never came.
  bool tap(const std::string& name, int limit = 900, int after = 15);
  // Until `done` holds: taps the first of the names that is tappable (a story's lines, a
  // chain of notices), else lets frames run. False after limit frames.
  bool tapThrough(const std::vector<std::string>& names, const std::function<bool()>& done,
                  int limit = 3000);
  // Taps at a stage point (its control found by the caller) and lets `after` frames run.
  void tapAt(double x, double y, int after = 15);

  // Every tappable named control on the screen with its centre, for a failure message.
  std::string controls() const;
  // The taps so far as a --input script.
  std::string script() const;
  // A step's screen: the texts on it the player sees only in part are noted
  // (game/system/TextCover.h); with TOFFIL_SHOTS_DIR set, it is written as
  // "Session-<n>-<name>.png" there.
  void shot(const std::string& name);
  // The texts seen in part on the steps' screens, a line each.
  const std::vector<std::string>& hiddenTexts() const { return hidden_; }

 private:
  std::unique_ptr<rt::HeadlessDriver> driver_;
  std::shared_ptr<game::Main> main_;
  std::vector<app::InputEvent> taps_;
  std::int64_t frames_ = 0;
  int shots_ = 0;
  std::vector<std::string> hidden_;
};

}  // namespace sessiontest
