// Editing in an input field as a desktop user does it: the input method's composition shown in
// place, the caret and the selection by keys and pointer, the clipboard, and scrolling.
#include <gtest/gtest.h>

#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/text/Utf.h"
#include "tests/support/PrintText.h"

namespace {

using rt::Keyboard;

// A focused input field at (100, 100) on a headless stage, 24 px text.
struct Editor {
  rt::HeadlessDriver d;
  std::shared_ptr<rt::TextField> tf = d.stage().addChild(rt::make<rt::TextField>());
  int changes = 0;

  explicit Editor(const std::string& text, bool multiline = false, double w = 300, double h = 40) {
    tf->setDefaultTextFormat(rt::TextFormat("IPAGothic", 24, 0x1C3C73));
    tf->setType(rt::TextFieldType::INPUT);
    tf->setMultiline(multiline);
    tf->setWordWrap(multiline);
    tf->setX(100);
    tf->setY(100);
    tf->setWidth(w);
    tf->setHeight(h);
    tf->setText(text);
    tf->addEventListener(rt::Event::CHANGE, [this](rt::Event&) { ++changes; });
    d.stage().setFocus(tf);
  }

  // Keys with the modifiers held around them, as a keyboard sends them.
  void keys(std::initializer_list<std::uint32_t> codes, bool shift = false, bool ctrl = false) {
    if (shift) d.keyDown(Keyboard::SHIFT);
    if (ctrl) d.keyDown(Keyboard::CONTROL);
    for (auto c : codes) d.pressKey(c);
    if (ctrl) d.keyUp(Keyboard::CONTROL);
    if (shift) d.keyUp(Keyboard::SHIFT);
  }
  // The stage point of the caret position before the character at UTF-16 index i (on the
  // middle of its line).
  rt::Point pointAt(int i) const {
    const std::size_t byte = rt::text::byteOffsetOfUtf16(tf->text(), std::size_t(i));
    const auto c = tf->layout().caretAt(byte, tf->boxWidth() - 4);
    return {100 + 2 + c.x, 100 + 2 + c.y - tf->scrollOffset() + c.height / 2};
  }
  std::pair<int, int> selection() const {
    return {tf->selectionBeginIndex(), tf->selectionEndIndex()};
  }
};

TEST(TextEditing, TheCompositionShowsAtTheCaretUntilItIsCommitted) {
  Editor e("ab");
  e.keys({Keyboard::LEFT});
  e.d.composeText("にほ");
  EXPECT_EQ(e.tf->text(), "ab");
  EXPECT_EQ(e.tf->shownContent().text(), "aにほb");
  EXPECT_EQ(e.tf->compositionText(), "にほ");
  EXPECT_EQ(e.tf->caretByte(), std::string("aにほ").size());
  // The composition is underlined; the committed text around it is not.
  EXPECT_TRUE(e.tf->shownContent().formatAt(1).underline.value_or(false));
  EXPECT_FALSE(e.tf->shownContent().formatAt(0).underline.value_or(true));
  e.d.composeText("日本", 1);
  EXPECT_EQ(e.tf->caretByte(), std::string("a日").size());
  // The input method keeps the keys while it composes.
  e.keys({Keyboard::LEFT, Keyboard::BACKSPACE});
  EXPECT_EQ(e.tf->text(), "ab");
  EXPECT_EQ(e.changes, 0);
  e.d.typeText("日本");
  EXPECT_EQ(e.tf->text(), "a日本b");
  EXPECT_EQ(e.tf->compositionText(), "");
  EXPECT_EQ(e.tf->caretIndex(), 3);
  EXPECT_EQ(e.changes, 1);
  // A composition withdrawn leaves the text as it was.
  e.d.composeText("て");
  e.d.composeText("");
  EXPECT_EQ(e.tf->shownContent().text(), "a日本b");
  EXPECT_EQ(e.changes, 1);
}

TEST(TextEditing, CompositionReplacesTheSelectionAndEndsWithTheFocus) {
  Editor e("abcd");
  e.tf->setMaxChars(4);
  e.tf->setSelection(1, 3);
  e.d.composeText("かなかな");
  EXPECT_EQ(e.tf->text(), "ad");
  EXPECT_EQ(e.changes, 1);
  // The commit still counts against maxChars.
  e.d.typeText("かなかな");
  EXPECT_EQ(e.tf->text(), "aかなd");
  e.d.composeText("ぬ");
  e.d.stage().setFocus(nullptr);
  EXPECT_EQ(e.tf->compositionText(), "");
  EXPECT_EQ(e.tf->shownContent().text(), "aかなd");
}

TEST(TextEditing, ArrowsHomeAndEndMoveAndWithShiftSelect) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> keys;
    bool shift, ctrl;
    std::pair<int, int> want;  // selection after, from the end of "abc\rdef"
  };
  const std::vector<Case> cases = {
      {"left", {Keyboard::LEFT}, false, false, {6, 6}},
      {"shift left twice", {Keyboard::LEFT, Keyboard::LEFT}, true, false, {5, 7}},
      {"home goes to the line's start", {Keyboard::HOME}, false, false, {4, 4}},
      {"control home goes to the text's start", {Keyboard::HOME}, false, true, {0, 0}},
      {"shift home selects the line", {Keyboard::HOME}, true, false, {4, 7}},
      {"up keeps the column", {Keyboard::UP}, false, false, {3, 3}},
      {"shift up then up again to the start", {Keyboard::UP, Keyboard::UP}, true, false, {0, 7}},
      {"right at the end stays", {Keyboard::RIGHT}, false, false, {7, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e("abc\rdef", true, 300, 120);
    for (auto k : c.keys) e.keys({k}, c.shift, c.ctrl);
    EXPECT_EQ(e.selection(), c.want);
    EXPECT_EQ(e.changes, 0);
  }
  // Without Shift a selection collapses to the side the arrow points at.
  Editor e("abcdef");
  e.tf->setSelection(1, 4);
  e.keys({Keyboard::LEFT});
  EXPECT_EQ(e.selection(), std::make_pair(1, 1));
  e.tf->setSelection(4, 1);
  e.keys({Keyboard::RIGHT});
  EXPECT_EQ(e.selection(), std::make_pair(4, 4));
  // A single-line field leaves up and down to the game.
  EXPECT_FALSE(e.tf->editKey(rt::KeyboardEvent(rt::KeyboardEvent::KEY_DOWN, Keyboard::UP)));
}

TEST(TextEditing, TypingAndDeletingActOnTheSelection) {
  Editor e("abcdef");
  e.tf->setSelection(1, 3);
  e.d.typeText("X");
  EXPECT_EQ(e.tf->text(), "aXdef");
  e.tf->setSelection(4, 1);
  EXPECT_EQ(e.tf->selectedText(), "Xde");
  e.keys({Keyboard::DELETE_KEY});
  EXPECT_EQ(e.tf->text(), "af");
  e.keys({Keyboard::BACKSPACE});
  EXPECT_EQ(e.tf->text(), "f");
  EXPECT_EQ(e.changes, 3);
  // A full field still takes typing over a selection as large as what comes in.
  e.tf->setText("abc");
  e.tf->setMaxChars(3);
  e.tf->setSelection(0, 1);
  e.d.typeText("XY");
  EXPECT_EQ(e.tf->text(), "Xbc");
}

TEST(TextEditing, ClipboardCopyCutAndPasteWithControl) {
  Editor e("ab\rcd", true, 300, 120);
  auto& clip = e.d.clipboard();
  e.keys({'A'}, false, true);
  EXPECT_EQ(e.selection(), std::make_pair(0, 5));
  e.tf->setSelection(1, 4);
  e.keys({'C'}, false, true);
  // The desktop gets line feeds.
  EXPECT_EQ(clip.getData(rt::ClipboardFormats::TEXT_FORMAT), "b\nc");
  EXPECT_EQ(e.changes, 0);
  e.keys({'X'}, false, true);
  EXPECT_EQ(e.tf->text(), "ad");
  EXPECT_EQ(e.changes, 1);
  e.keys({Keyboard::END}, false, true);
  e.keys({'V'}, false, true);
  EXPECT_EQ(e.tf->text(), "adb\rc");
  EXPECT_EQ(e.tf->caretIndex(), 5);
  // Without Control the letters are keys like any other.
  e.keys({'V'});
  EXPECT_EQ(e.tf->text(), "adb\rc");

  // Pasting goes through what the field lets in.
  Editor one("");
  one.tf->setRestrict(std::string("0-9"));
  one.tf->setMaxChars(4);
  clip.setData(rt::ClipboardFormats::TEXT_FORMAT, "12\n34-56");
  one.keys({'V'}, false, true);
  EXPECT_EQ(one.tf->text(), "1234");
  EXPECT_EQ(one.changes, 1);
}

TEST(TextEditing, ThePointerPlacesTheCaretAndSelectsByDraggingOrShift) {
  Editor e("abcdefgh");
  const auto p2 = e.pointAt(2), p6 = e.pointAt(6);
  e.d.tap(p2.x, p2.y);
  EXPECT_EQ(e.selection(), std::make_pair(2, 2));
  e.d.pointerDown(p6.x, p6.y);
  e.d.pointerMove(p2.x, p2.y);
  // The drag may leave the field: it still selects in it.
  e.d.pointerUp(20, p2.y);
  EXPECT_EQ(e.selection(), std::make_pair(0, 6));
  EXPECT_EQ(e.tf->caretIndex(), 0);
  e.d.keyDown(Keyboard::SHIFT);
  e.d.tap(p2.x, p2.y);
  e.d.keyUp(Keyboard::SHIFT);
  EXPECT_EQ(e.selection(), std::make_pair(2, 6));
  // Right of the text is its end.
  e.d.tap(390, p2.y);
  EXPECT_EQ(e.selection(), std::make_pair(8, 8));
  // A press elsewhere takes the focus and leaves the field's caret alone.
  e.d.tap(20, 20);
  EXPECT_FALSE(e.tf->hasFocus());
  EXPECT_EQ(e.tf->caretIndex(), 8);
}

TEST(TextEditing, ATallTextScrollsByLinesAndKeepsTheCaretInView) {
  const std::string six = "1\r2\r3\r4\r5\r6";
  Editor probe(six, true, 300, 400);
  const auto first = probe.tf->layout().lineSpan(0), second = probe.tf->layout().lineSpan(1);
  // Two lines' room.
  Editor e(six, true, 300, 4 + second.top + second.height - first.top);
  EXPECT_EQ(e.tf->numLines(), 6);
  EXPECT_EQ(e.tf->maxScrollV(), 5);
  e.tf->setScrollV(1);
  EXPECT_EQ(e.tf->bottomScrollV(), 2);
  EXPECT_EQ(e.tf->scrollOffset(), 0);
  // Typing at the end brings the last line into view.
  e.d.typeText("!");
  EXPECT_EQ(e.tf->scrollV(), 5);
  EXPECT_EQ(e.tf->bottomScrollV(), 6);
  e.keys({Keyboard::UP, Keyboard::UP});
  EXPECT_EQ(e.tf->scrollV(), 4);
  e.keys({Keyboard::HOME}, false, true);
  EXPECT_EQ(e.tf->scrollV(), 1);
  // The wheel scrolls within the lines there are.
  e.d.wheel(150, 110, 2);
  EXPECT_EQ(e.tf->scrollV(), 3);
  EXPECT_EQ(e.tf->scrollOffset(), e.tf->layout().lineSpan(2).top);
  e.d.wheel(150, 110, 10);
  EXPECT_EQ(e.tf->scrollV(), 5);
  // A press on a scrolled field lands on the line shown there.
  const auto top = e.pointAt(8);  // line 5 shown first
  e.d.tap(102, top.y);
  EXPECT_EQ(e.tf->caretIndex(), 8);
  // Dragging below the box scrolls on.
  e.tf->setScrollV(1);
  const auto p0 = e.pointAt(0);
  e.d.pointerDown(p0.x, p0.y);
  e.d.pointerMove(p0.x, 100 + e.tf->boxHeight() + 10);
  EXPECT_EQ(e.tf->scrollV(), 2);
  e.d.pointerUp(p0.x, 100 + e.tf->boxHeight() + 10);
  // A field that shows all of its text does not take the wheel.
  Editor small("1", true, 300, 200);
  EXPECT_FALSE(small.tf->wheelLines(1));
  EXPECT_EQ(small.tf->maxScrollV(), 1);
}

}  // namespace
