// Pointer input: the innermost target, bubbling, roll chains, the pointer-leave notice, focus
// and text entry, key routing.
#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

// T has to offer graphics(); a Shape or the Field below can be made this way as well as a Sprite.
// The rectangle is drawn at (x, y) while the object stays at 0, 0, so under unmoved parents the
// numbers read as stage positions.
template <class T = rt::Sprite>
std::shared_ptr<T> box(const std::string& name, double x, double y, double w, double h) {
  auto s = rt::make<T>();
  s->setName(name);
  s->graphics().beginFill(0x808080);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

// A null pointer also gives "?", since dynamic_cast passes null through. The stage is tested
// before the name because it is a display object too.
std::string nameOf(rt::EventDispatcher* d) {
  auto* o = dynamic_cast<rt::DisplayObject*>(d);
  if (!o) return "?";
  if (dynamic_cast<rt::Stage*>(o)) return "stage";
  return o->name();
}

// Stage > A (0..100 square) > B (20..60 square); C is a sibling of A, off to the right.
struct Scene {
  // The order of these members matters: they are initialised from top to bottom, a and c need the
  // driver's stage and b needs a. On the way out they are destroyed in reverse, so the driver goes
  // last.
  rt::HeadlessDriver d;
  std::shared_ptr<rt::Sprite> a = d.stage().addChild(box("A", 0, 0, 100, 100));
  std::shared_ptr<rt::Sprite> b = a->addChild(box("B", 20, 20, 40, 40));
  std::shared_ptr<rt::Sprite> c = d.stage().addChild(box("C", 200, 0, 50, 50));

  std::string targetAt(double x, double y) { return nameOf(d.stage().hitTarget(x, y).get()); }
};

TEST(HitTest, TheInnermostEnabledVisibleObjectIsTheTarget) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> setup;
    double x, y;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"inner", [](Scene&) {}, 30, 30, "B"},
      {"outer only", [](Scene&) {}, 80, 80, "A"},
      {"nothing", [](Scene&) {}, 150, 150, "stage"},
      {"inner not enabled", [](Scene& s) { s.b->setMouseEnabled(false); }, 30, 30, "A"},
      {"outer's children off", [](Scene& s) { s.a->setMouseChildren(false); }, 30, 30, "A"},
      {"children off, outer not enabled",
       [](Scene& s) {
         s.a->setMouseChildren(false);
         s.a->setMouseEnabled(false);
       },
       30, 30, "stage"},
      {"outer not enabled", [](Scene& s) { s.a->setMouseEnabled(false); }, 30, 30, "B"},
      {"outer not enabled, its own area", [](Scene& s) { s.a->setMouseEnabled(false); }, 80, 80,
       "stage"},
      {"inner invisible", [](Scene& s) { s.b->setVisible(false); }, 30, 30, "A"},
      {"outer invisible", [](Scene& s) { s.a->setVisible(false); }, 30, 30, "stage"},
      {"alpha 0 still counts", [](Scene& s) { s.b->setAlpha(0); }, 30, 30, "B"},
      {"outside the mask",
       [](Scene& s) {
         // (30, 30) lies in A and B but outside the 0 to 25 mask, which cuts off the masked object
         // together with its children, so the stage is left.
         auto m = s.d.stage().addChild(box("M", 0, 0, 25, 25));
         s.a->setMask(m);
       },
       30, 30, "stage"},
      {"inside the mask",
       [](Scene& s) {
         // The mask was added last and lies on top at (22, 22), yet B is found: a mask limits hits
         // and takes none.
         auto m = s.d.stage().addChild(box("M", 0, 0, 25, 25));
         s.a->setMask(m);
       },
       22, 22, "B"},
      {"the mask is never hit",
       [](Scene& s) {
         auto m = s.d.stage().addChild(box("M", 150, 150, 25, 25));
         s.c->setMask(m);
       },
       160, 160, "stage"},
      {"topmost sibling first", [](Scene& s) { s.a->addChild(box("D", 40, 40, 40, 40)); }, 50, 50,
       "D"},
      {"a shape above does not hide an enabled sibling beneath",
       [](Scene& s) { s.a->addChild(box<rt::Shape>("S", 0, 0, 100, 100)); }, 30, 30, "B"},
      {"a shape above counts for its parent",
       [](Scene& s) { s.a->addChild(box<rt::Shape>("S", 0, 0, 100, 100)); }, 80, 80, "A"},
      {"off the stage nothing counts", [](Scene& s) { s.d.stage().removeChild(s.a); }, 30, 30,
       "stage"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A new scene per row keeps one row's switches from reaching the next.
    Scene s;
    tc.setup(s);
    EXPECT_EQ(s.targetAt(tc.x, tc.y), tc.want);
  }
}

TEST(HitTest, HitAreaSuppliesGeometryWhileInvisibleAndIsNeverTheTarget) {
  rt::HeadlessDriver d;
  auto owner = d.stage().addChild(rt::make<rt::Sprite>());
  owner->setName("owner");
  auto area = owner->addChild(box("area", 0, 0, 200, 200));
  area->setVisible(false);
  // The owner draws nothing itself, so its hits outside its children come from area alone, which
  // need not be visible. Once set, the hit area also bounds which drawing counts: art at (310,
  // 310) lies beyond 200 and gives nothing.
  owner->setHitArea(area);
  auto row = owner->addChild(box("row", 0, 0, 50, 50));
  auto art = owner->addChild(box<rt::Shape>("art", 300, 300, 50, 50));
  EXPECT_EQ(nameOf(d.stage().hitTarget(150, 150).get()), "owner");  // the gap between rows
  EXPECT_EQ(nameOf(d.stage().hitTarget(10, 10).get()), "row");      // children still compete
  EXPECT_EQ(nameOf(d.stage().hitTarget(310, 310).get()), "stage");  // drawing outside the area
  area->setVisible(true);
  EXPECT_EQ(nameOf(d.stage().hitTarget(150, 150).get()), "owner");
  (void)row;
  (void)art;
}

TEST(Input, PressAndReleaseBubbleFromTheInnermostTarget) {
  Scene s;
  std::vector<std::string> log;
  for (auto* o :
       {static_cast<rt::DisplayObject*>(&s.d.stage()), static_cast<rt::DisplayObject*>(s.a.get()),
        static_cast<rt::DisplayObject*>(s.b.get())}) {
    for (const char* type :
         {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::CLICK}) {
      o->addEventListener(type, [&log, type](rt::Event& e) {
        log.push_back(std::string(type) + " " + nameOf(e.target()) + "@" +
                      nameOf(e.currentTarget()));
      });
    }
  }
  s.d.tap(30, 30);
  // The target stays B for the whole climb while currentTarget names the object now being served,
  // so B@A is B's event seen at A.
  const std::vector<std::string> want = {
      "mouseDown B@B",   "mouseDown B@A", "mouseDown B@stage", "mouseUp B@B",   "mouseUp B@A",
      "mouseUp B@stage", "click B@B",     "click B@A",         "click B@stage",
  };
  EXPECT_EQ(log, want);
}

TEST(Input, ClickNeedsPressAndReleaseOnTheSameObject) {
  Scene s;
  int clicks = 0;
  s.b->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });
  s.d.pointerDown(30, 30);
  // The release at (90, 90) is still inside A but outside B, so B gets no click; the tap
  // afterwards shows that the broken press leaves nothing behind.
  s.d.pointerMove(90, 90);
  s.d.pointerUp(90, 90);
  EXPECT_EQ(clicks, 0);
  s.d.tap(30, 30);
  EXPECT_EQ(clicks, 1);
}

TEST(Input, RollOutWhenThePointerLeavesAnObjectAndAllItsDescendants) {
  Scene s;
  std::vector<std::string> log;
  for (auto* o : {s.a.get(), s.b.get(), s.c.get()}) {
    o->addEventListener(rt::MouseEvent::ROLL_OVER,
                        [&log, o](rt::Event&) { log.push_back("over " + o->name()); });
    o->addEventListener(rt::MouseEvent::ROLL_OUT,
                        [&log, o](rt::Event&) { log.push_back("out " + o->name()); });
  }
  struct Step {
    double x, y;
    std::vector<std::string> want;
  };
  // A move is judged by the chain of objects under the pointer: from (80, 80) back to (30, 30)
  // only B is new. Going to C leaves both B and A before C is entered.
  const std::vector<Step> steps = {
      {30, 30, {"over A", "over B"}},  // outermost first
      {80, 80, {"out B"}},             // still inside A
      {30, 30, {"over B"}},
      {220, 10, {"out B", "out A", "over C"}},  // deepest first
      {150, 150, {"out C"}},
  };
  for (const auto& st : steps) {
    log.clear();
    s.d.pointerMove(st.x, st.y);
    EXPECT_EQ(log, st.want) << "at " << st.x << "," << st.y;
  }
  // The last move ended over nothing, so this press itself rolls over A and B; the log is then
  // emptied to leave just what the release adds.
  s.d.pointerDown(30, 30);
  log.clear();
  s.d.pointerUp(30, 30);  // lifting the pointer empties the chain
  EXPECT_EQ(log, (std::vector<std::string>{"out B", "out A"}));
}

TEST(Input, PointerLeavingTheWindowSendsMouseLeaveAndRollsOut) {
  Scene s;
  std::vector<std::string> log;
  s.d.stage().addEventListener(rt::Event::MOUSE_LEAVE, [&](rt::Event&) { log.push_back("leave"); });
  s.b->addEventListener(rt::MouseEvent::ROLL_OUT, [&](rt::Event&) { log.push_back("out B"); });
  s.d.pointerDown(30, 30);
  s.d.pointerLeave();
  EXPECT_EQ(log, (std::vector<std::string>{"out B", "leave"}));
  EXPECT_FALSE(s.d.stage().pointerInside());
}

TEST(Input, EventIsSharedAndItsStagePositionFollowsTheLocalOne) {
  Scene s;
  s.a->setX(100);
  s.a->setScaleX(2);
  std::shared_ptr<rt::MouseEvent> kept;
  s.b->on<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN, [&](rt::MouseEvent& e) {
    // The event is taken as a shared pointer because the reference alone is not promised to
    // outlive the handler; the checks run after the dispatch.
    kept = std::static_pointer_cast<rt::MouseEvent>(e.shared_from_this());
  });
  s.d.pointerDown(170, 30);
  ASSERT_TRUE(kept);
  // (170 - 100) / 2 = 35. stageX is worked out from localX when called, so writing 40 gives 100 +
  // 40 * 2 = 180.
  EXPECT_DOUBLE_EQ(kept->localX, 35);
  EXPECT_DOUBLE_EQ(kept->stageX(), 170);
  kept->localX = 40;
  EXPECT_DOUBLE_EQ(kept->stageX(), 180);
  EXPECT_DOUBLE_EQ(kept->stageY(), 30);
}

TEST(Input, ObjectsOffTheTreeOrSwitchedOffGetNoNotices) {
  Scene s;
  int downs = 0;
  s.b->addEventListener(rt::MouseEvent::MOUSE_DOWN, [&](rt::Event&) { ++downs; });
  // Three states in turn: A off the stage, then on it with its children switched off, then fully
  // on. Only the last tap may reach B, whose listener has lasted through all of it.
  s.d.stage().removeChild(s.a);
  s.d.tap(30, 30);
  s.d.stage().addChild(s.a);
  s.a->setMouseChildren(false);
  s.d.tap(30, 30);
  EXPECT_EQ(downs, 0);
  s.a->setMouseChildren(true);
  s.d.tap(30, 30);
  EXPECT_EQ(downs, 1);
}

// A stand-in for an input text field.
class Field : public rt::Sprite {
 public:
  bool acceptsTextFocus() const override { return true; }
  void textInput(const std::string& t) override { text += t; }
  // Returns true when the key changed the text. Other keys, and a backspace with no text, return
  // false and change nothing.
  bool editKey(const rt::KeyboardEvent& k) override {
    if (k.keyCode != rt::Keyboard::BACKSPACE || text.empty()) return false;
    // Continuation bytes have the form 10xxxxxx and are dropped from the end until the lead byte
    // is last, which the line after removes. "ゆ" is E3 82 86: 86 and 82 go here, then E3.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
      text.pop_back();
    if (!text.empty()) text.pop_back();  // one whole UTF-8 character
    return true;
  }
  std::string text;
};

TEST(Input, PressFocusesATextFieldThatTakesTypedTextAndEditKeys) {
  Scene s;
  auto field = s.d.stage().addChild(box<Field>("field", 0, 300, 200, 40));
  std::vector<std::string> log;
  for (const char* type : {rt::FocusEvent::FOCUS_IN, rt::FocusEvent::FOCUS_OUT,
                           rt::SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE,
                           rt::SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE})
    field->addEventListener(type, [&log, type](rt::Event&) { log.push_back(type); });
  s.d.typeText("x");  // no focus yet
  s.d.tap(10, 310);
  EXPECT_EQ(s.d.stage().focus(), field);
  s.d.typeText("ab");
  s.d.typeText("ゆ");
  s.d.pressKey(rt::Keyboard::BACKSPACE);
  // The "x" typed before the tap is missing and the backspace took all three bytes of the last
  // character, so just the two letters remain.
  EXPECT_EQ(field->text, "ab");
  // B takes no text focus, so pressing it clears the focus, and the soft keyboard is dismissed
  // after the field's focusOut.
  s.d.tap(30, 30);
  EXPECT_EQ(s.d.stage().focus(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"focusIn", "softKeyboardActivate", "focusOut",
                                           "softKeyboardDeactivate"}));
}

TEST(Input, KeysGoToTheStageAndTheBackKeyCanBePrevented) {
  rt::HeadlessDriver d;
  std::vector<std::uint32_t> codes;
  bool prevented = false;
  d.stage().on<rt::KeyboardEvent>(rt::KeyboardEvent::KEY_DOWN, [&](rt::KeyboardEvent& e) {
    codes.push_back(e.keyCode);
    e.preventDefault();
    prevented = e.isDefaultPrevented();
  });
  d.keyDown(rt::Keyboard::BACK);
  EXPECT_EQ(codes, (std::vector<std::uint32_t>{rt::Keyboard::BACK}));
  EXPECT_TRUE(prevented);
}

}  // namespace

namespace {

TEST(HitTest, BitmapsHitTheirRectangleUntilTheirDataIsDisposed) {
  rt::HeadlessDriver d;
  auto holder = d.stage().addChild(rt::make<rt::Sprite>());
  holder->setName("holder");
  auto data = std::make_shared<rt::BitmapData>(40, 30, true, 0x00000000);
  auto bmp = holder->addChild(rt::make<rt::Bitmap>(data));
  bmp->setX(10);
  // The bitmap covers 10 to 50 by 0 to 30. It is not a target itself, so a hit on it counts for
  // holder.
  EXPECT_EQ(nameOf(d.stage().hitTarget(45, 25).get()), "holder");  // transparent pixels count too
  EXPECT_EQ(nameOf(d.stage().hitTarget(55, 25).get()), "stage");
  EXPECT_DOUBLE_EQ(holder->width(), 40);
  // The bitmap shares this data, so disposing of it from outside empties its rectangle: both the
  // hit and the holder's width go.
  data->dispose();
  EXPECT_EQ(nameOf(d.stage().hitTarget(45, 25).get()), "stage");
  EXPECT_DOUBLE_EQ(holder->width(), 0);
}

}  // namespace
