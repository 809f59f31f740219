#pragma once
// The --input script: timed pointer, key and text events, as a JSON list:
//
//   [{"atMs": 500, "type": "tap", "x": 320, "y": 620},
//    {"atMs": 900, "type": "down", "x": 100, "y": 200}, {"atMs": 950, "type": "move", "x": 140,
//    "y": 200},
//    {"atMs": 1000, "type": "up", "x": 140, "y": 200}, {"atMs": 1100, "type": "leave"},
//    {"atMs": 1200, "type": "key", "keyCode": 27}, {"atMs": 1300, "type": "keyDown", "keyCode": 65,
//    "charCode": 97},
//    {"atMs": 1350, "type": "keyUp", "keyCode": 65}, {"atMs": 1400, "type": "text", "text":
//    "こんにちは"},
//    {"atMs": 1380, "type": "edit", "text": "にほん", "cursor": 2},
//    {"atMs": 2000, "type": "deactivate"}, {"atMs": 902000, "type": "activate"},
//    {"atMs": 903000, "type": "exit"}]
//
// atMs counts from the start of the run (the run loop's clock); events of one time keep their
// order. "tap" is a press and a release at one point, "key" a key down and up. Coordinates are
// stage coordinates (640 × 1120). "deactivate" and "activate" send the application's life-cycle
// events (the app leaves and comes back to the foreground), "exit" asks it to exit as a window
// close would. "edit" is what an input method is still composing for the focused field (shown
// in place until a "text" event commits it; an empty text ends it), its cursor counted in
// characters (missing or -1: at the end).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class RunLoop;
class Stage;
}  // namespace rt

namespace app {

struct InputEvent {
  enum class Type {
    Down,
    Move,
    Up,
    Tap,
    Leave,
    Key,
    KeyDown,
    KeyUp,
    Text,
    Edit,
    Deactivate,
    Activate,
    Exit
  };
  double atMs = 0;
  Type type = Type::Tap;
  double x = 0, y = 0;
  std::uint32_t keyCode = 0, charCode = 0;
  std::string text;
  int cursor = -1;  // an edit's cursor, in characters (-1: at the end)
};

struct InputScript {
  std::vector<InputEvent> events;  // by time

  // Reads the script; on a problem returns false with error set ("<source>: event N: …").
  static bool parse(const std::string& json, const std::string& source, InputScript& out,
                    std::string& error);
  static bool load(const std::string& path, InputScript& out, std::string& error);

  // The time of the last event (0 when empty).
  double endMs() const { return events.empty() ? 0 : events.back().atMs; }
  // Schedules every event on the loop; each is dispatched as input at its time.
  void schedule(rt::RunLoop& loop, rt::Stage& stage);
  // Every event scheduled last has been dispatched (true for an empty script).
  bool finished() const { return *dispatched_ == events.size(); }

 private:
  // Shared with the scheduled events, which count themselves as they are dispatched.
  std::shared_ptr<std::size_t> dispatched_ = std::make_shared<std::size_t>(0);
};

}  // namespace app
