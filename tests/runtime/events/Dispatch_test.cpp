// Event flow through the display tree: capture from the stage down, the target, bubbling up.
#include <gtest/gtest.h>

#include "runtime/display/Sprite.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

// Builds stage > A > B. Members initialise in the order written, so the driver comes before the
// sprites that are added to its stage. Listeners capture this, so a Tree must stay where it was
// built.
struct Tree {
  rt::HeadlessDriver d;
  std::shared_ptr<rt::Sprite> a = d.stage().addChild(rt::make<rt::Sprite>());
  std::shared_ptr<rt::Sprite> b = a->addChild(rt::make<rt::Sprite>());
  std::vector<std::string> log;

  Tree() {
    a->setName("A");
    b->setName("B");
  }
  void listen(rt::DisplayObject& o, const std::string& tag, bool capture,
              std::function<void(rt::Event&)> extra = nullptr) {
    o.addEventListener(
        "ping",
        [this, tag, extra](rt::Event& e) {
          // Logs before calling extra, so a listener that stops the event still leaves its own
          // entry.
          log.push_back(tag + ":" + std::to_string(e.eventPhase()));
          if (extra) extra(e);
        },
        capture);
  }
  // Capture listeners are added first for all three objects, and the expected order differs from
  // this one, so it comes from the tree and not from registration.
  void listenAll() {
    listen(d.stage(), "stage-cap", true);
    listen(*a, "A-cap", true);
    listen(*b, "B-cap", true);
    listen(d.stage(), "stage", false);
    listen(*a, "A", false);
    listen(*b, "B", false);
  }
};

TEST(Dispatch, CaptureTargetThenBubbleWithPhases) {
  struct Case {
    bool bubbles;
    std::vector<std::string> want;
  };
  // The digits are the phases: 1 capture, 2 target, 3 bubble. "B-cap" is registered but missing
  // from both lists, because a capture listener does not run on the target itself.
  const std::vector<Case> cases = {
      {true, {"stage-cap:1", "A-cap:1", "B:2", "A:3", "stage:3"}},
      {false, {"stage-cap:1", "A-cap:1", "B:2"}},
  };
  for (const auto& c : cases) {
    Tree t;
    t.listenAll();
    t.b->dispatchEvent(std::make_shared<rt::Event>("ping", c.bubbles));
    EXPECT_EQ(t.log, c.want) << "bubbles " << c.bubbles;
  }
}

TEST(Dispatch, StopPropagationFinishesTheCurrentObjectStopImmediateDoesNot) {
  {
    Tree t;
    t.listen(*t.a, "A1", false, [](rt::Event& e) { e.stopPropagation(); });
    t.listen(*t.a, "A2", false);
    t.listen(t.d.stage(), "stage", false);
    t.b->dispatchEvent(std::make_shared<rt::Event>("ping", true));
    // A2 still runs since it sits on the same object as A1, while the stage, one step further up,
    // hears nothing.
    EXPECT_EQ(t.log, (std::vector<std::string>{"A1:3", "A2:3"}));
  }
  {
    Tree t;
    t.listen(*t.a, "A1", false, [](rt::Event& e) { e.stopImmediatePropagation(); });
    t.listen(*t.a, "A2", false);
    t.b->dispatchEvent(std::make_shared<rt::Event>("ping", true));
    EXPECT_EQ(t.log, (std::vector<std::string>{"A1:3"}));
  }
  {
    Tree t;
    // Stopping on the way down keeps the event from the target as well as from the bubble phase.
    t.listen(*t.a, "A-cap", true, [](rt::Event& e) { e.stopPropagation(); });
    t.listen(*t.b, "B", false);
    t.b->dispatchEvent(std::make_shared<rt::Event>("ping", true));
    EXPECT_EQ(t.log, (std::vector<std::string>{"A-cap:1"}));
  }
}

TEST(Dispatch, ThePathIsFixedBeforeListenersRun) {
  Tree t;
  // B leaves A while the event is at its target. A is no longer its parent, yet still gets the
  // bubble step from the path taken at dispatch.
  t.listen(*t.b, "B", false, [&](rt::Event&) { t.a->removeChild(t.b); });
  t.listen(*t.a, "A", false);
  t.b->dispatchEvent(std::make_shared<rt::Event>("ping", true));
  EXPECT_EQ(t.log, (std::vector<std::string>{"B:2", "A:3"}));
  EXPECT_EQ(t.b->parent(), nullptr);
}

TEST(Dispatch, AddedRemovedAndStageNotices) {
  rt::HeadlessDriver d;
  auto a = rt::make<rt::Sprite>();
  auto b = a->addChild(rt::make<rt::Sprite>());
  std::vector<std::string> log;
  for (const char* type : {rt::Event::ADDED, rt::Event::ADDED_TO_STAGE, rt::Event::REMOVED,
                           rt::Event::REMOVED_FROM_STAGE}) {
    a->addEventListener(type, [&log, type](rt::Event& e) {
      // The caret marks a notice that bubbled up to A from its child instead of being aimed at A.
      log.push_back(std::string("A ") + type + (e.eventPhase() == rt::Event::AT_TARGET ? "" : "^"));
    });
    b->addEventListener(type,
                        [&log, type](rt::Event&) { log.push_back(std::string("B ") + type); });
  }
  d.stage().addChild(a);
  // Only A was added, so there is no "B added", but the whole subtree reached the stage, so both
  // get addedToStage. B's own addedToStage does not bubble, or A would log it with a caret.
  EXPECT_EQ(log, (std::vector<std::string>{"A added", "A addedToStage", "B addedToStage"}));
  log.clear();
  auto other = d.stage().addChild(rt::make<rt::Sprite>());
  other->addChild(b);  // taken from its old parent
  // The old parent still hears the removal by bubbling. The later "added" goes up through the new
  // parent, so A does not log it.
  EXPECT_EQ(log, (std::vector<std::string>{"B removed", "A removed^", "B removedFromStage",
                                           "B added", "B addedToStage"}));
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(b->parent(), other.get());
}

TEST(Dispatch, EnterFrameListenersRunEveryFrameOnOrOffTheTree) {
  rt::HeadlessDriver d;
  auto off = rt::make<rt::Sprite>();
  auto on = d.stage().addChild(rt::make<rt::Sprite>());
  std::string log;
  const auto id = off->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { log += "o"; });
  on->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { log += "n"; });
  d.advanceFrames(2);
  // Each frame logs "o" and then "n": the sprite outside the tree listened first and is called
  // first.
  EXPECT_EQ(log, "onon");
  off->removeEventListener(rt::Event::ENTER_FRAME, id);
  off.reset();
  d.advanceFrames(1);
  EXPECT_EQ(log, "ononn");
}

}  // namespace
