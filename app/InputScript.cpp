/*
 * Reads a JSON list of timed events and replays it on a run loop as if a user had made the input.
 * Text goes from load to parse, which checks each event in full and leaves the list sorted by
 * time. After that, schedule sets a timer for each event; the timer queues an input step, and that
 * step calls the stage or the application. A counter shared with those steps tells finished() when
 * the whole list has been played.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/Options.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/display/Stage.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Errors.h"
#include "runtime/value/Json.h"
#include "runtime/value/Language.h"

namespace app {
namespace {

using Type = InputEvent::Type;

// Built on the first call and returned by reference, so the iterators parse takes from find() and
// end() belong to one map. A new type needs an entry here, its name in parse's message and a case
// in schedule.
const std::map<std::string, Type>& types() {
  static const std::map<std::string, Type> t{{"down", Type::Down},
                                             {"move", Type::Move},
                                             {"up", Type::Up},
                                             {"tap", Type::Tap},
                                             {"leave", Type::Leave},
                                             {"key", Type::Key},
                                             {"keyDown", Type::KeyDown},
                                             {"keyUp", Type::KeyUp},
                                             {"text", Type::Text},
                                             {"edit", Type::Edit},
                                             {"deactivate", Type::Deactivate},
                                             {"activate", Type::Activate},
                                             {"exit", Type::Exit}};
  return t;
}

// Types that must give x and y. Leave is not among them, as it has no position.
bool pointer(Type t) {
  return t == Type::Down || t == Type::Move || t == Type::Up || t == Type::Tap;
}
bool key(Type t) { return t == Type::Key || t == Type::KeyDown || t == Type::KeyUp; }

}  // namespace

// Stops at the first problem. Use out only on true: after a bad event it still holds the events
// read before it, unsorted.
bool InputScript::parse(const std::string& json, const std::string& source, InputScript& out,
                        std::string& error) {
  rt::Value root;
  try {
    root = rt::json::parse(json);
  } catch (const rt::Error& e) {
    error = source + ": not readable as JSON: " + e.what();
    return false;
  }
  if (!root.isArray()) {
    error = source + ": the script is a list of events";
    return false;
  }
  out.events.clear();
  for (std::size_t i = 0; i < root.size(); ++i) {
    const rt::Value& e = root[i];
    const std::string where = source + ": event " + std::to_string(i + 1) + ": ";
    if (!e.isObject()) {
      error = where + "an event is an object";
      return false;
    }
    InputEvent ev;
    const rt::Value* at = e.find("atMs");
    // The run's clock counts ms since the start as an int; a later event could never come.
    if (!at || !at->isNumeric() || !std::isfinite(at->asNumber()) || at->asNumber() < 0 ||
        at->asNumber() > kMaxRunMs) {
      error = where + "\"atMs\" must be a number of ms from 0 to " + rt::numberToString(kMaxRunMs);
      return false;
    }
    ev.atMs = at->asNumber();
    const rt::Value* type = e.find("type");
    // A missing type, one that is not a string and an unknown name all end up as end(), so one
    // test refuses all three.
    auto known = type && type->isString() ? types().find(type->asString()) : types().end();
    if (known == types().end()) {
      error = where +
              "\"type\" must be one of down, move, up, tap, leave, key, keyDown, keyUp, text, "
              "edit, deactivate, activate, exit";
      return false;
    }
    ev.type = known->second;
    // Grows as the fields of this type are read, and the loop at the end refuses the rest: an "x"
    // on a "leave" event is an unknown key.
    std::set<std::string> allowed{"atMs", "type"};
    // Both bounds are allowed, and a missing value is refused like a bad one, so callers look for
    // an optional field first.
    auto number = [&](const char* name, double& outValue, double lo, double hi) {
      allowed.insert(name);
      const rt::Value* v = e.find(name);
      if (!v || !v->isNumeric() || !std::isfinite(v->asNumber()) || v->asNumber() < lo ||
          v->asNumber() > hi) {
        error = where + "\"" + name + "\" must be a number from " + rt::numberToString(lo) +
                " to " + rt::numberToString(hi);
        return false;
      }
      outValue = v->asNumber();
      return true;
    };
    if (pointer(ev.type) && !(number("x", ev.x, -1e6, 1e6) && number("y", ev.y, -1e6, 1e6)))
      return false;
    if (key(ev.type)) {
      double code = 0, chr = 0;
      if (!number("keyCode", code, 0, 65535)) return false;
      // The range check above keeps the cast defined; a fraction is cut off, so 65.9 becomes 65.
      ev.keyCode = static_cast<std::uint32_t>(code);
      if (e.find("charCode")) {
        if (!number("charCode", chr, 0, 0x10FFFF)) return false;
        ev.charCode = static_cast<std::uint32_t>(chr);
      }
      allowed.insert("charCode");
    }
    if (ev.type == Type::Edit) {
      // Stays -1 when the script gives no cursor, which is the value for "at the end".
      double cursor = -1;
      if (e.find("cursor") && !number("cursor", cursor, -1, 1e6)) return false;
      allowed.insert("cursor");
      ev.cursor = int(cursor);
    }
    if (ev.type == Type::Text || ev.type == Type::Edit) {
      allowed.insert("text");
      const rt::Value* t = e.find("text");
      // An empty string passes, since an edit needs it to end the composing.
      if (!t || !t->isString()) {
        error = where + "\"text\" must be a text";
        return false;
      }
      ev.text = t->asString();
    }
    // Has to come after all the reads above, which fill the allowed names.
    for (const auto& k : e.object().keys())
      if (!allowed.count(k)) {
        error = where + "unknown key \"" + k + "\" for a " + type->asString() + " event";
        return false;
      }
    out.events.push_back(std::move(ev));
  }
  // Events may be written in any order: an edit at 1380 listed after a text at 1400 is moved
  // before it. The sort is stable to keep the file's order at equal times, and endMs() relies on
  // the last event being the latest.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.atMs < b.atMs; });
  return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
  std::error_code ec;
  // Some systems open a folder as a stream and fail only on reading, which would look like bad
  // JSON. With ec, a path that does not exist gives false instead of throwing and is refused
  // below.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a script file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path, out, error);
}

// The callbacks keep plain pointers, so the loop and the stage must outlive them. Events are
// copied into the callbacks, but finished() compares the count with the list's size, so leave the
// list alone until the run is over.
void InputScript::schedule(rt::RunLoop& loop, rt::Stage& stage) {
  rt::RunLoop* l = &loop;
  rt::Stage* s = &stage;
  *dispatched_ = 0;
  // The loop takes a delay, not a time: with the clock at 120, an event at 500 is set 380 ms
  // ahead.
  for (const auto& ev : events) {
    // A timer at the event's time hands the event to the next tick's input step.
    loop.schedule(ev.atMs - loop.now(), [l, s, ev, dispatched = dispatched_] {
      l->queueInput([s, ev, dispatched] {
        // Counted before the event is handled, so an exit or a suspension it causes cannot leave
        // it uncounted.
        ++*dispatched;
        switch (ev.type) {
          case Type::Down:
            s->pointerDown(ev.x, ev.y);
            break;
          case Type::Move:
            s->pointerMove(ev.x, ev.y);
            break;
          case Type::Up:
            s->pointerUp(ev.x, ev.y);
            break;
          case Type::Tap:
            // Press and release come in the same input step, with no frame between them; a held
            // press needs separate "down" and "up" events.
            s->pointerDown(ev.x, ev.y);
            s->pointerUp(ev.x, ev.y);
            break;
          case Type::Leave:
            s->pointerLeave();
            break;
          case Type::Key:
            s->keyDown(ev.keyCode, ev.charCode);
            s->keyUp(ev.keyCode, ev.charCode);
            break;
          case Type::KeyDown:
            s->keyDown(ev.keyCode, ev.charCode);
            break;
          case Type::KeyUp:
            s->keyUp(ev.keyCode, ev.charCode);
            break;
          case Type::Text:
            s->textInput(ev.text);
            break;
          case Type::Edit:
            s->textEditing(ev.text, ev.cursor);
            break;
          case Type::Deactivate:
            // Life-cycle events go to the application, not to the stage.
            rt::NativeApplication::nativeApplication().deactivate();
            break;
          case Type::Activate:
            rt::NativeApplication::nativeApplication().activate();
            break;
          case Type::Exit:
            rt::NativeApplication::nativeApplication().requestExit();
            break;
        }
      });
    });
  }
}

}  // namespace app
