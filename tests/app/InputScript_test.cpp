// The --input script: what it accepts, what it refuses, and the events it dispatches.
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include "runtime/app/NativeApplication.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

using Type = app::InputEvent::Type;

// The script lists its events out of time order, so the indexes below are those after sorting by
// atMs: 0, 100, 100, 200, 900. The tap and the key share 100 ms and must keep their written order,
// which takes a stable sort.
TEST(InputScript, ReadsEveryKindAndOrdersByTime) {
  app::InputScript s;
  std::string error;
  ASSERT_TRUE(app::InputScript::parse(R"([
      {"atMs": 900, "type": "text", "text": "こんにちは"},
      {"atMs": 100, "type": "tap", "x": 320, "y": 560},
      {"atMs": 100, "type": "key", "keyCode": 27},
      {"atMs": 200, "type": "keyDown", "keyCode": 65, "charCode": 97},
      {"atMs": 0, "type": "leave"}])",
                                      "in.json", s, error))
      << error;
  // An ASSERT, because the lines after it index up to events[4] and must not run on a shorter
  // list.
  ASSERT_EQ(s.events.size(), 5u);
  EXPECT_EQ(s.events[0].type, Type::Leave);
  EXPECT_EQ(s.events[1].type, Type::Tap);  // same time: file order kept
  EXPECT_EQ(s.events[1].x, 320);
  EXPECT_EQ(s.events[2].type, Type::Key);
  EXPECT_EQ(s.events[2].keyCode, 27u);
  EXPECT_EQ(s.events[3].charCode, 97u);
  EXPECT_EQ(s.events[4].text, "こんにちは");
  // The end is the time of the latest event, here the text at 900, although it is written first.
  EXPECT_EQ(s.endMs(), 900);
}

TEST(InputScript, RefusesBadScriptsNamingTheEvent) {
  // Each expected string is a fragment of the message. Those starting with "in.json:" also pin the
  // source name in front, and event numbers count from 1, so a fault in the second entry reads
  // "event 2".
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"[", "in.json: not readable as JSON"},
      {R"({"atMs": 1})", "in.json: the script is a list of events"},
      {R"([3])", "in.json: event 1: an event is an object"},
      {R"([{"type": "tap", "x": 1, "y": 1}])",
       "in.json: event 1: \"atMs\" must be a number of ms from 0"},
      {R"([{"atMs": -5, "type": "tap", "x": 1, "y": 1}])",
       "\"atMs\" must be a number of ms from 0"},
      // Beyond what the clock counts: once an overflow, once a run without end.
      {R"([{"atMs": 1, "type": "leave"}, {"atMs": 1e21, "type": "leave"}])",
       "in.json: event 2: \"atMs\" must be a number of ms from 0 to 2147483647"},
      {R"([{"atMs": 1e17, "type": "leave"}])",
       "event 1: \"atMs\" must be a number of ms from 0 to"},
      {R"([{"atMs": 2147483648, "type": "leave"}])", "event 1: \"atMs\" must be"},
      {R"([{"atMs": 1, "type": "swipe"}])", "in.json: event 1: \"type\" must be one of down, move"},
      {R"([{"atMs": 1, "type": "tap", "x": 1, "y": 1}, {"atMs": 2, "type": "down", "x": 1}])",
       "in.json: event 2: \"y\" must be a number"},
      {R"([{"atMs": 1, "type": "tap", "x": "1", "y": 1}])", "event 1: \"x\" must be a number"},
      {R"([{"atMs": 1, "type": "key"}])", "event 1: \"keyCode\" must be a number from 0 to 65535"},
      {R"([{"atMs": 1, "type": "key", "keyCode": 70000}])",
       "\"keyCode\" must be a number from 0 to 65535"},
      {R"([{"atMs": 1, "type": "text", "text": 5}])", "event 1: \"text\" must be a text"},
      {R"([{"atMs": 1, "type": "leave", "x": 3}])", "event 1: unknown key \"x\" for a leave event"},
      {R"([{"atMs": 1, "type": "exit", "keyCode": 3}])",
       "event 1: unknown key \"keyCode\" for a exit event"},
  };
  for (const auto& [json, expected] : cases) {
    SCOPED_TRACE(json);
    // Both are made anew for each case, so a message left by one case cannot satisfy the next.
    app::InputScript s;
    std::string error;
    EXPECT_FALSE(app::InputScript::parse(json, "in.json", s, error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
  app::InputScript s;
  std::string error;
  // For load() the whole message is compared: the path comes first, and a folder is told apart
  // from a path that cannot be read.
  EXPECT_FALSE(app::InputScript::load("/nonexistent/in.json", s, error));
  EXPECT_EQ(error, "/nonexistent/in.json: cannot be read");
  EXPECT_FALSE(app::InputScript::load("/tmp", s, error));
  EXPECT_EQ(error, "/tmp: is a folder, not a script file");
  // The largest time accepted, 2147483647, is the counterpart of 2147483648 refused in the table.
  EXPECT_TRUE(
      app::InputScript::parse(R"([{"atMs": 2147483647, "type": "leave"}])", "in.json", s, error))
      << error;
}

TEST(InputScript, DispatchesEachEventAtItsTime) {
  rt::HeadlessDriver d;
  auto target = rt::make<rt::Sprite>();
  // The tap at (10, 10) falls inside this 100 by 100 square, which is what makes the sprite its
  // target.
  target->graphics().beginFill(0xFF0000);
  target->graphics().drawRect(0, 0, 100, 100);
  d.stage().addChild(target);
  std::vector<std::string> log;
  // The listener copies type, since the loop variable changes on each pass, but refers to log and
  // d, which must outlive the dispatch.
  for (const char* type :
       {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::CLICK})
    target->addEventListener(type, [&, type](rt::Event&) {
      log.push_back(std::string(type) + "@" + std::to_string(d.loop().now()));
    });
  d.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, [&](rt::Event&) {
    log.push_back("key@" + std::to_string(d.loop().now()));
  });
  app::InputScript s;
  std::string error;
  ASSERT_TRUE(app::InputScript::parse(R"([{"atMs": 50, "type": "tap", "x": 10, "y": 10},
      {"atMs": 120, "type": "key", "keyCode": 13}])",
                                      "in.json", s, error));
  s.schedule(d.loop(), d.stage());
  // The clock stops 1 ms short of the tap, then runs on to 149, past both events. The stamps must
  // still read 50 and 120, so the loop has to stand at each event's own time while it dispatches,
  // not at the end of the advance.
  d.advanceMs(49);
  EXPECT_TRUE(log.empty());
  d.advanceMs(100);
  // One tap gives three events at the same time, in this order. The six decimals come from
  // std::to_string on a floating-point now().
  EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@50.000000", "mouseUp@50.000000",
                                           "click@50.000000", "key@120.000000"}));
}

TEST(InputScript, EditEventsComposeInTheFocusedField) {
  rt::HeadlessDriver d;
  auto tf = d.stage().addChild(rt::make<rt::TextField>());
  tf->setType(rt::TextFieldType::INPUT);
  tf->setWidth(200);
  tf->setHeight(40);
  app::InputScript s;
  std::string error;
  // The tap at (50, 20) lands in the 200 by 40 field and focuses it; the edits and the text carry
  // no position and go to the focused field.
  ASSERT_TRUE(app::InputScript::parse(R"([{"atMs": 10, "type": "tap", "x": 50, "y": 20},
      {"atMs": 20, "type": "edit", "text": "にほん", "cursor": 1},
      {"atMs": 40, "type": "edit", "text": "日本"},
      {"atMs": 60, "type": "text", "text": "日本"}])",
                                      "in.json", s, error))
      << error;
  EXPECT_EQ(s.events[1].cursor, 1);
  // An edit without a "cursor" holds -1, which places the caret at the end of the composition.
  EXPECT_EQ(s.events[2].cursor, -1);
  s.schedule(d.loop(), d.stage());
  // At 30 ms the tap and the first edit have run, and the second edit, due at 40, has not.
  d.advanceMs(30);
  EXPECT_EQ(tf->compositionText(), "にほん");
  // The script's cursor counts characters while caretByte() counts UTF-8 bytes: cursor 1 stands
  // after one kana, at byte 3.
  EXPECT_EQ(tf->caretByte(), std::string("に").size());
  // Composed text stays out of text() until a text event commits it.
  EXPECT_EQ(tf->text(), "");
  // Now at 50 ms: the second edit has replaced the first composition, and its caret is at the end,
  // byte 6.
  d.advanceMs(20);
  EXPECT_EQ(tf->caretByte(), std::string("日本").size());
  // At 70 ms the text event has committed the word once and ended the composition.
  d.advanceMs(20);
  EXPECT_EQ(tf->text(), "日本");
  EXPECT_EQ(tf->compositionText(), "");
  EXPECT_FALSE(app::InputScript::parse(
      R"([{"atMs": 1, "type": "edit", "text": "a", "cursor": -2}])", "in.json", s, error));
  EXPECT_NE(error.find("\"cursor\" must be a number from -1"), std::string::npos) << error;
}

TEST(InputScript, LifeCycleEventsReachTheApplication) {
  rt::HeadlessDriver d;
  // The application object is reached through a static accessor and not made by the test, so it
  // outlives log and d, which the listeners below refer to.
  auto& app = rt::NativeApplication::nativeApplication();
  std::vector<std::string> log;
  for (const char* type : {rt::Event::DEACTIVATE, rt::Event::ACTIVATE, rt::Event::EXITING})
    app.addEventListener(type, [&, type](rt::Event&) {
      // The cast to int drops the decimals, giving "deactivate@10".
      log.push_back(std::string(type) + "@" + std::to_string(static_cast<int>(d.loop().now())));
    });
  app::InputScript s;
  std::string error;
  ASSERT_TRUE(app::InputScript::parse(R"([{"atMs": 10, "type": "deactivate"},
      {"atMs": 900000, "type": "activate"}, {"atMs": 900010, "type": "exit"}])",
                                      "in.json", s, error))
      << error;
  s.schedule(d.loop(), d.stage());
  // Ends 10 ms after the exit event at 900010, so all three have come due, across a gap of nearly
  // 15 minutes between the first two.
  d.advanceMs(900020);
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate@10", "activate@900000", "exiting@900010"}));
  EXPECT_EQ(d.exitCode(), 0);
  // Taken off before log and d go out of scope, or a later dispatch would call listeners holding
  // dead references.
  app.removeEventListeners(rt::Event::DEACTIVATE);
  app.removeEventListeners(rt::Event::ACTIVATE);
  app.removeEventListeners(rt::Event::EXITING);
}

}  // namespace
