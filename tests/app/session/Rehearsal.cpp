/*
 * Boots the game in process and plays it by control name. A name is looked up in the display list,
 * confirmed by a hit test at the control's visible centre, turned into a stage point and sent in
 * as an input event that is also recorded. Frames run and are counted in advance() alone, so the
 * waits and taps share one frame count with the limits. The constructor changes process-wide
 * state, such as the storage directory and the environment, so end one rehearsal before building
 * the next.
 */
#include "tests/app/session/Rehearsal.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/Runner.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "game/system/TextCover.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/fs/File.h"
#include "runtime/text/Fonts.h"
#include "runtime/value/Language.h"

namespace sessiontest {

namespace {

// Whether the name of o (and, for a dotted name, of its holders in that order) is `name`.
bool named(const rt::DisplayObject& o, const std::string& name) {
  std::vector<std::string> parts;
  std::stringstream in(name);
  for (std::string part; std::getline(in, part, '.');) parts.push_back(part);
  // An empty name gives no parts and matches nothing; this check also guards back().
  if (parts.empty() || o.name() != parts.back()) return false;
  const rt::DisplayObject* at = o.parent();
  // Holders need not be direct parents. For "listPop.mc_dialog.closeButton", a closeButton climbs
  // to its nearest mc_dialog, then from above that to a listPop, passing over whatever lies
  // between.
  for (auto it = parts.rbegin() + 1; it != parts.rend(); ++it) {
    while (at && at->name() != *it) at = at->parent();
    if (!at) return false;
    at = at->parent();
  }
  return true;
}

// Depth-first in drawing order (the last one found is the topmost).
void collect(const std::shared_ptr<rt::DisplayObject>& o,
             std::vector<std::shared_ptr<rt::DisplayObject>>& out) {
  // An invisible holder ends the descent, so its children are left out even if they are marked
  // visible themselves.
  if (!o || !o->visible()) return;
  out.push_back(o);
  if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
    for (int i = 0; i < c->numChildren(); ++i) collect(c->getChildAt(i), out);
}

// A hit on a descendant counts as well, since a button is often hit through a picture or label
// inside it. An object covered by another at that point fails.
bool reaches(rt::Stage& stage, const rt::DisplayObject& o, rt::Point at) {
  auto target = stage.hitTarget(at.x, at.y);
  if (!target) return false;
  if (target.get() == &o) return true;
  auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o);
  return c && c->contains(target.get());
}

}  // namespace

Rehearsal::Rehearsal(const std::string& saveDir, const std::string& serverUrl,
                     const std::string& apiKey, double startEpochMs, unsigned seed, double fps) {
  rt::setTraceToStdout(false);
  rt::NativeApplication::nativeApplication().reset();
  rt::File::setApplicationStorageDirectory(saveDir);
  rt::text::initFonts(rt::File::applicationDirectory().nativePath());
  auto& library = rt::Library::instance();
  app::registerClips(library);
  // The library is one per process, so a later rehearsal finds it loaded and skips the work.
  if (!library.loaded()) library.load();

  // The options the real run gets on its command line, and its key from the environment.
  app::Options o;
  o.headless = true;
  o.fps = fps;
  o.fixedClock = startEpochMs;
  o.seed = seed;
  o.server = serverUrl;
  ::setenv("TOFFIL_API_KEY", apiKey.c_str(), 1);
  driver_ = std::make_unique<rt::HeadlessDriver>(app::headlessOptions(o, saveDir + "/shared"));
  game::Main::Settings settings = app::gameSettings(o);
  // A store of this rehearsal's own: the game's keeps one per process, opened on the first
  // rehearsal's folder.
  settings.openStore = [](const std::string& prefix) {
    return std::make_shared<game::MySqlLite>(prefix, std::make_shared<game::OneSQL>(prefix));
  };
  main_ = driver_->boot<game::Main>(settings);
}

Rehearsal::~Rehearsal() {
  // Released here rather than by the members' own destruction, which would come after this body:
  // the game and driver must be gone before the storage directory changes under them.
  main_.reset();
  driver_.reset();
  rt::File::setApplicationStorageDirectory("");
}

void Rehearsal::advance(int n) {
  for (int i = 0; i < n; ++i) {
    // With a frame rate of zero the loop is moved by time instead, a thirtieth of a second per
    // step, and the step still counts as a frame.
    if (driver_->loop().frameRate() > 0)
      driver_->advanceFrames(1);
    else
      driver_->advanceMs(1000.0 / 30);
    ++frames_;
  }
}

bool Rehearsal::until(const std::function<bool()>& pred, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (pred()) return true;
    advance();
  }
  // A last look after the final frame, so a condition met by that frame counts; with limit 0 pred
  // is checked once and no frame runs.
  return pred();
}

std::shared_ptr<rt::DisplayObject> Rehearsal::tappable(const std::string& name) const {
  std::vector<std::shared_ptr<rt::DisplayObject>> all;
  auto& stage = driver_->stage();
  for (int i = 0; i < stage.numChildren(); ++i) collect(stage.getChildAt(i), all);
  // From the top down. A covered object of the name is passed over, and the search goes on to the
  // next one below it.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (!named(**it, name)) continue;
    const auto at = rt::visibleCentre(**it);
    if (at && reaches(stage, **it, *at)) return *it;
  }
  return nullptr;
}

bool Rehearsal::tap(const std::string& name, int limit, int after) {
  std::shared_ptr<rt::DisplayObject> control;
  if (!until([&] { return (control = tappable(name)) != nullptr; }, limit)) return false;
  // No frame has run since tappable() found the control, so its centre still exists and is where
  // the tap must go.
  const auto at = rt::visibleCentre(*control);
  tapAt(at->x, at->y, after);
  return true;
}

bool Rehearsal::tapThrough(const std::vector<std::string>& names, const std::function<bool()>& done,
                           int limit) {
  // The limit is in frames, not taps, and is checked between rounds: a tap made one frame before
  // the end overruns it by 19.
  const auto end = frames_ + limit;
  while (!done()) {
    if (frames_ >= end) return false;
    bool tapped = false;
    for (const auto& name : names)
      if (auto control = tappable(name)) {
        const auto at = rt::visibleCentre(*control);
        tapAt(at->x, at->y, 20);
        tapped = true;
        break;
      }
    if (!tapped) advance(5);
  }
  return true;
}

void Rehearsal::tapAt(double x, double y, int after) {
  // Through the input script's own timer, a quarter of a millisecond on: the real run's
  // script reaches the game in the very same tick.
  app::InputEvent ev;
  ev.atMs = driver_->loop().now() + 0.25;
  ev.type = app::InputEvent::Type::Tap;
  ev.x = x;
  ev.y = y;
  app::InputScript one;
  one.events.push_back(ev);
  one.schedule(driver_->loop(), driver_->stage());
  // With after at 0 the tap is only scheduled, and lands once the caller runs frames; this lets a
  // predicate given to until() tap.
  taps_.push_back(ev);
  advance(after);
}

std::string Rehearsal::controls() const {
  std::vector<std::shared_ptr<rt::DisplayObject>> all;
  auto& stage = driver_->stage();
  for (int i = 0; i < stage.numChildren(); ++i) collect(stage.getChildAt(i), all);
  std::ostringstream out;
  for (const auto& o : all) {
    if (o->name().rfind("instance", 0) == 0) continue;
    const auto at = rt::visibleCentre(*o);
    if (!at || !reaches(stage, *o, *at)) continue;
    auto target = stage.hitTarget(at->x, at->y);
    // Stricter than tappable(): a holder hit through its child is not listed itself, but shows up
    // in the child's path.
    if (target.get() != o.get()) continue;
    std::string path = o->name();
    for (auto* p = o->parent(); p && p != &stage; p = p->parent()) path = p->name() + "." + path;
    out << path << " (" << at->x << ", " << at->y << ")\n";
  }
  return out.str();
}

std::string Rehearsal::script() const {
  std::ostringstream out;
  out << "[";
  for (std::size_t i = 0; i < taps_.size(); ++i) {
    const auto& t = taps_[i];
    out << (i ? ",\n " : "") << R"({"atMs": )" << rt::numberToString(t.atMs)
        << R"(, "type": "tap", "x": )" << rt::numberToString(t.x) << R"(, "y": )"
        << rt::numberToString(t.y) << "}";
  }
  out << "]";
  return out.str();
}

void Rehearsal::shot(const std::string& name) {
  auto& stage = driver_->stage();
  // Noted before the directory check, so covered texts are gathered even when no pictures are
  // written.
  for (const auto& h : game::hiddenTexts(stage, stage.displayRect()))
    hidden_.push_back(name + ": " + game::describe(h));
  const char* dir = std::getenv("TOFFIL_SHOTS_DIR");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  char n[16];
  std::snprintf(n, sizeof n, "%02d", ++shots_);
  driver_->capturePng(std::string(dir) + "/Session-" + n + "-" + name + ".png");
}

}  // namespace sessiontest
