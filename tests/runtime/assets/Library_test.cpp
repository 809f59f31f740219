// The fixture library built into display trees: templates and extends, per-frame ops driven by
// the frame step, spans and keyframe tweens, per-frame looks and captions, bound classes.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/value/Errors.h"
#include "tests/runtime/assets/LibraryFixture.h"

namespace {

using assets_test::LibraryTest;
using rt::MovieClip;

std::shared_ptr<MovieClip> clipOf(const std::shared_ptr<rt::DisplayObject>& o) {
  return std::dynamic_pointer_cast<MovieClip>(o);
}

TEST_F(LibraryTest, ListsSymbolsInDeclarationOrderWithoutTemplates) {
  const auto names = lib.symbolNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "MenuPop");
  EXPECT_EQ(std::count(names.begin(), names.end(), "popup"), 0);
  EXPECT_TRUE(lib.hasSymbol("Holder"));
  EXPECT_FALSE(lib.hasSymbol("button"));
  try {
    lib.create("popup");
    FAIL() << "a template was created";
  } catch (const rt::Error& e) {
    EXPECT_NE(std::string(e.what()).find("\"popup\" is a template"), std::string::npos);
  }
}

TEST_F(LibraryTest, MissingSymbolErrorNamesIt) {
  try {
    lib.create("NoSuchPop");
    FAIL() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_STREQ(e.what(), "The asset library has no symbol \"NoSuchPop\".");
  }
  EXPECT_THROW(lib.symbolInfo("NoSuchPop"), rt::Error);
}

TEST_F(LibraryTest, PopupTemplateTakesArgumentsAndRestsOnFrameTwo) {
  const auto info = lib.symbolInfo("MenuPop");
  EXPECT_EQ(info.totalFrames, 14);
  ASSERT_EQ(info.labels.size(), 2u);
  EXPECT_EQ(info.labels[0].name, "open");
  EXPECT_EQ(info.labels[0].frame, 3);
  EXPECT_EQ(info.labels[1].name, "close");
  EXPECT_EQ(info.labels[1].frame, 10);
  // The vector comparison depends on order: closeEnd has to come before openEnd. The values agree
  // with the timeline, as closeEnd 14 is also the frame count.
  EXPECT_EQ(info.numericParams,
            (std::vector<std::pair<std::string, double>>{{"closeEnd", 14}, {"openEnd", 9}}));
  // The defaults hold where no argument is given.
  EXPECT_EQ(lib.symbolInfo("BarePop").totalFrames, 10);

  auto pop = lib.create<MovieClip>("MenuPop");
  // No frame has been stepped and the clip is not on a stage yet, so create itself must have
  // brought it to frame 2 and stopped it there.
  EXPECT_EQ(pop->currentFrame(), 2);
  EXPECT_FALSE(pop->isPlaying());
  driver.stage().addChild(pop);
  auto dialog = pop->get<MovieClip>("mc_dialog");
  // The derived symbol's children were merged into the template's dialog body.
  EXPECT_TRUE(pop->find("mc_dialog.closeBtn"));
  EXPECT_TRUE(pop->find("mc_dialog.panel"));
  EXPECT_TRUE(pop->find("bg"));
  EXPECT_EQ(pop->getChildIndex(pop->get("bg")), 0);

  pop->gotoAndPlay("open");
  EXPECT_DOUBLE_EQ(dialog->scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(dialog->alpha(), 0.0);
  // Scale runs from 0.5 to 1 over frames 3 to 9, so at frame 6 the share is (6 - 3) / (9 - 3) =
  // 0.5, giving 0.5 + 0.5 * 0.5 = 0.75; alpha starts at 0 and has reached 0.5.
  driver.advanceFrames(3);  // frame 6: halfway between 3 and 9
  EXPECT_EQ(pop->currentFrame(), 6);
  EXPECT_DOUBLE_EQ(dialog->scaleX(), 0.75);
  EXPECT_DOUBLE_EQ(dialog->alpha(), 0.5);
  // Five more steps would carry a running clip from 6 to 11; standing on 9 shows that the openEnd
  // stop held.
  driver.advanceFrames(5);
  EXPECT_EQ(pop->currentFrame(), 9);
  EXPECT_FALSE(pop->isPlaying());
  EXPECT_DOUBLE_EQ(dialog->scaleX(), 1.0);

  pop->gotoAndPlay("close");
  driver.advanceFrames(10);
  EXPECT_EQ(pop->currentFrame(), 14);
  EXPECT_FALSE(pop->isPlaying());
  EXPECT_DOUBLE_EQ(dialog->alpha(), 0.0);
  EXPECT_DOUBLE_EQ(dialog->x(), 320);  // placement, not keyed, stays
}

TEST_F(LibraryTest, RemovedInheritedChildIsAbsent) {
  auto pop = lib.create<MovieClip>("BarePop");
  EXPECT_FALSE(pop->find("mc_dialog"));
  EXPECT_TRUE(pop->find("bg"));
}

// Each case creates a clip, optionally acts on it, runs some frames and checks where it stands.
TEST_F(LibraryTest, FrameScriptsDrivenByTheFrameStep) {
  struct Case {
    const char* name;
    const char* symbol;
    // May be empty, in which case the clip is left as create made it; the loop tests it first
    // because calling an empty std::function throws.
    std::function<void(MovieClip&)> act;
    int advance;
    int frame;
    bool playing;
    bool visible;
  };
  // The step count may exceed the distance to a stop: the opening button gets 10 steps yet must
  // stand on 8. The curtain is still running when checked, so its frame is plain addition, 2 + 4 =
  // 6.
  const std::vector<Case> cases = {
      {"idle button rests hidden at closeEnd", "IdleButton", nullptr, 3, 12, false, false},
      {"idle button opens and stops at 8", "IdleButton",
       [](MovieClip& c) { c.gotoAndPlay("open"); }, 10, 8, false, true},
      {"idle button closes hidden at 12", "IdleButton",
       [](MovieClip& c) {
         c.gotoAndStop(8);
         c.gotoAndPlay("close");
       },
       5, 12, false, false},
      {"curtain hidden off-screen at rest", "Curtain", nullptr, 2, 1, false, false},
      {"curtain shows from frame 2", "Curtain", [](MovieClip& c) { c.gotoAndPlay(2); }, 4, 6, true,
       true},
      {"two-frame tab stops on 1", "Tab", nullptr, 3, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = lib.create<MovieClip>(c.symbol);
    driver.stage().addChild(clip);
    if (c.act) c.act(*clip);
    driver.advanceFrames(c.advance);
    EXPECT_EQ(clip->currentFrame(), c.frame);
    EXPECT_EQ(clip->isPlaying(), c.playing);
    EXPECT_EQ(clip->visible(), c.visible);
    // The driver serves all the rows, so a clip left on its stage would go on being stepped in the
    // rows after it.
    driver.stage().removeChildren();
  }
}

TEST_F(LibraryTest, CurtainPlacesItselfAndRemovesItselfOnItsLastFrame) {
  auto curtain = lib.create<MovieClip>("Curtain");
  EXPECT_DOUBLE_EQ(curtain->x(), -3000);
  driver.stage().addChild(curtain);
  curtain->gotoAndPlay(2);
  EXPECT_DOUBLE_EQ(curtain->x(), 320);
  EXPECT_DOUBLE_EQ(curtain->y(), 560);
  // 2 + 15 = 17 is the frame before the last, where the curtain must still hang on the stage; one
  // more step enters 18, which takes it off and stops it.
  driver.advanceFrames(15);
  EXPECT_EQ(curtain->currentFrame(), 17);
  EXPECT_EQ(curtain->parent(), &driver.stage());
  driver.advanceFrames(1);
  EXPECT_EQ(curtain->currentFrame(), 18);
  EXPECT_EQ(curtain->parent(), nullptr);
  EXPECT_FALSE(curtain->isPlaying());
  // The inner clip keeps its two looks for code to switch.
  auto in = curtain->get<MovieClip>("_in");
  EXPECT_EQ(in->totalFrames(), 2);
  EXPECT_FALSE(in->isPlaying());
}

TEST_F(LibraryTest, ChildOpsShowHideAndJumpNamedChildren) {
  auto check = lib.create<MovieClip>("CheckButton");
  EXPECT_FALSE(check->get("yellow")->visible());
  EXPECT_TRUE(check->get("blue")->visible());
  // This clip is never put on the stage: the jump alone applies the frame's show and hide ops, and
  // going back to 1 has to undo them.
  check->gotoAndStop(2);
  EXPECT_TRUE(check->get("yellow")->visible());
  EXPECT_FALSE(check->get("blue")->visible());
  check->gotoAndStop(1);
  EXPECT_FALSE(check->get("yellow")->visible());

  auto machine = lib.create<MovieClip>("Machine");
  driver.stage().addChild(machine);
  auto fuwan = machine->get<MovieClip>("fuwan");
  auto lid = machine->get<MovieClip>("box.lid");
  EXPECT_FALSE(fuwan->isPlaying());
  EXPECT_FALSE(lid->isPlaying());
  EXPECT_TRUE(machine->get<MovieClip>("box")->isPlaying());  // inline clips play unless told
  // 15 + 1 = 16, by which time the machine has set fuwan going and it stands on its own frame 5.
  // Four more steps reach 20, where fuwan is stopped again and its place and alpha are checked.
  machine->gotoAndPlay(15);
  driver.advanceFrames(1);
  EXPECT_EQ(machine->currentFrame(), 16);
  EXPECT_EQ(fuwan->currentFrame(), 5);
  EXPECT_TRUE(fuwan->isPlaying());
  EXPECT_TRUE(machine->get<MovieClip>("pupuru")->isPlaying());
  driver.advanceFrames(4);
  EXPECT_EQ(machine->currentFrame(), 20);
  EXPECT_FALSE(fuwan->isPlaying());
  EXPECT_DOUBLE_EQ(fuwan->x(), 10);
  EXPECT_DOUBLE_EQ(fuwan->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(machine->get("pupuru")->x(), 60);
}

TEST_F(LibraryTest, SpansKeyframesAndSelfRemovingChildren) {
  auto holder = lib.create<MovieClip>("Holder");
  // The alignment dummy leaves its parent as soon as it stands in it.
  EXPECT_FALSE(holder->find("dummy"));
  // The three children can be fetched on frame 1 although two of them are not showing yet: being
  // outside its span hides a child and does not remove it, so these pointers stay good for the
  // whole test.
  auto flash = holder->get("flash");
  auto late = holder->get("late");
  auto mover = holder->get("mover");
  struct Step {
    int frame;
    bool flash, late;
    double x, alpha;
  };
  // flash shows on 3 to 5 and late from 4 on. mover goes 25 to the right and loses 0.2 alpha per
  // frame from 1 to 5, so frame 3 has x 50 and alpha 0.6; at 6 x jumps to 300 while alpha holds.
  // The last row goes backwards, which must give the same state as the first visit to frame 1.
  const std::vector<Step> steps = {{1, false, false, 0, 1},   {2, false, false, 25, 0.8},
                                   {3, true, false, 50, 0.6}, {4, true, true, 75, 0.4},
                                   {5, true, true, 100, 0.2}, {6, false, true, 300, 0.2},
                                   {1, false, false, 0, 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.frame);
    holder->gotoAndStop(s.frame);
    EXPECT_EQ(flash->visible(), s.flash);
    EXPECT_EQ(late->visible(), s.late);
    EXPECT_NEAR(mover->x(), s.x, 1e-9);
    EXPECT_NEAR(mover->alpha(), s.alpha, 1e-9);
  }
  // Code that hides a child inside its span keeps its say until the span is left.
  holder->gotoAndStop(3);
  // The loop ended on frame 1, so the jump to 3 entered the span afresh and flash is showing here.
  // Frames 3 and 4 both lie in its span, so the next jump must not turn it on again.
  flash->setVisible(false);
  holder->gotoAndStop(4);
  EXPECT_FALSE(flash->visible());
  auto meal = holder->get<rt::Bitmap>("meal");
  ASSERT_TRUE(meal->bitmapData());
  EXPECT_EQ(meal->bitmapData()->width(), 120);
  EXPECT_DOUBLE_EQ(meal->x(), 5);
  EXPECT_FALSE(meal->isInteractive());
}

TEST_F(LibraryTest, PerFrameLooksRedrawAndCaptionFollows) {
  auto tab = lib.create<MovieClip>("Tab");
  const auto first = tab->graphics().commands().size();
  ASSERT_GT(first, 0u);
  // Gives the colour of the first fill in the drawing. The fallback lies above 0xFFFFFF, so it
  // cannot pass for a 24-bit colour when there is no fill at all.
  auto fillOf = [&](MovieClip& c) -> std::uint32_t {
    for (const auto& cmd : c.graphics().commands())
      if (auto* f = std::get_if<rt::GraphicsCommand::BeginFill>(&cmd)) return f->color;
    return 0xDEADBEEF;
  };
  EXPECT_EQ(fillOf(*tab), 0xCCCCCCu);
  tab->gotoAndStop(2);
  EXPECT_EQ(fillOf(*tab), 0x60C060u);
  auto caption = tab->getChildByName("$caption");
  ASSERT_TRUE(caption);
  EXPECT_EQ(tab->getChildIndex(caption), tab->numChildren() - 1);
  auto tf = std::dynamic_pointer_cast<rt::TextField>(caption);
  ASSERT_TRUE(tf);
  EXPECT_EQ(tf->text(), "ON");
  EXPECT_FALSE(tf->mouseEnabled());
  tab->gotoAndStop(1);
  // tf was fetched on frame 2, so this also shows that the same field gets new text when the look
  // changes; a caption rebuilt per frame would leave tf saying ON.
  EXPECT_EQ(tf->text(), "OFF");
  auto pop = lib.create<MovieClip>("MenuPop");
  auto btnCaption = pop->get<rt::TextField>("mc_dialog.closeBtn.$caption");
  EXPECT_EQ(btnCaption->text(), "閉じる");
  auto title = pop->get<rt::TextField>("mc_dialog.titleText");
  EXPECT_EQ(title->text(), "メニュー");
  EXPECT_DOUBLE_EQ(title->x(), -200);
  EXPECT_DOUBLE_EQ(title->width(), 400);
  EXPECT_EQ(title->defaultTextFormat().size, 28);
  EXPECT_EQ(title->defaultTextFormat().align, rt::TextFormatAlign::CENTER);
}

TEST_F(LibraryTest, TextFieldsTakeTheirDeclaredSettings) {
  auto g = lib.create<MovieClip>("Greeting");
  auto input = g->get<rt::TextField>("nameInput");
  EXPECT_EQ(input->type(), "input");
  EXPECT_EQ(input->restrict(), std::optional<std::string>("0-9"));
  EXPECT_EQ(input->maxChars(), 4);
  EXPECT_TRUE(input->border());
  EXPECT_EQ(input->borderColor(), 0x333333u);
  EXPECT_TRUE(input->background());
  EXPECT_DOUBLE_EQ(input->y(), 100);
  EXPECT_DOUBLE_EQ(input->boxWidth(), 200);
  EXPECT_EQ(input->text(), "");
  auto note = g->get<rt::TextField>("note");
  EXPECT_EQ(note->text(), "赤い");
  // The ranges are begin and end in characters, not bytes: 0 to 1 is the first character, red, and
  // 1 to 2 the second, black. In UTF-8 each takes three bytes, so byte offsets would land inside
  // the first.
  EXPECT_EQ(note->getTextFormat(0, 1).color, 0xFF0000u);
  EXPECT_EQ(note->getTextFormat(1, 2).color, 0x000000u);
  EXPECT_EQ(note->autoSize(), "left");
  EXPECT_TRUE(note->multiline());
}

// --- bound classes ---

class TestButton : public MovieClip {
 public:
  TestButton() {
    // The library has filled the clip before this body runs.
    sawIcon = find("icon") != nullptr;
    framesSeen = totalFrames();
    // Registering for frame 1 from the constructor is early enough: the script has run exactly
    // once by the time create returns.
    addFrameScript(1, [this] { ++frameOneRuns; });
  }
  // These initialisers run before the constructor's body, so what the body stores is kept. sawIcon
  // has to be taken down there, since a later find could not tell when the icon arrived.
  bool sawIcon = false;
  int framesSeen = 0;
  int frameOneRuns = 0;
};

class TestPanel : public rt::Sprite {};

TEST_F(LibraryTest, BoundClassesBuildSymbolsAndTheirChildren) {
  // The key may be a class name given by a symbol, as TestButton is for BoundButton, or the
  // symbol's own name, as BoundButton is in the next test.
  lib.bind<TestButton>("TestButton");
  lib.bind<TestPanel>("Panel");
  auto btn = lib.create<TestButton>("BoundButton");
  EXPECT_TRUE(btn->sawIcon);
  EXPECT_EQ(btn->frameOneRuns, 1);
  EXPECT_TRUE(btn->find("$caption"));

  auto panel = lib.create<TestPanel>("Panel");
  EXPECT_FALSE(panel->mouseChildren());
  auto inner = panel->get<TestButton>("ok");  // a child is built as its symbol's class
  EXPECT_TRUE(inner->sawIcon);
  EXPECT_EQ(inner->frameOneRuns, 1);
  EXPECT_FALSE(std::dynamic_pointer_cast<TestButton>(panel->get("plain")));
  EXPECT_THROW(lib.create<TestButton>("Chara"), rt::Error);

  // A Sprite class cannot carry a timeline.
  lib.bind<TestPanel>("Chara");
  try {
    lib.create("Chara");
    FAIL() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_NE(std::string(e.what()).find("\"Chara\" has a timeline"), std::string::npos);
  }
  lib.unbind("Chara");
  EXPECT_TRUE(clipOf(lib.create("Chara")));
  lib.unbind("TestButton");
  EXPECT_FALSE(std::dynamic_pointer_cast<TestButton>(lib.create("BoundButton")));
}

TEST_F(LibraryTest, SymbolNameBindingComesBeforeItsClass) {
  class Own : public MovieClip {};
  lib.bind<TestButton>("TestButton");
  // Both bindings match this symbol. Own is not derived from TestButton, so the cast below
  // succeeds only if the one under the symbol's name was picked.
  lib.bind<Own>("BoundButton");
  EXPECT_TRUE(std::dynamic_pointer_cast<Own>(lib.create("BoundButton")));
}

}  // namespace
