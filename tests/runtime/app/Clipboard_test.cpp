/*
 * Checks the one shared clipboard in its two modes: holding text in its own memory, and passing
 * each call on to a backend of three callbacks. The fixture resets the backend around each test,
 * since the clipboard object outlives them all.
 */
#include "runtime/app/Clipboard.h"

#include <gtest/gtest.h>

namespace {

using rt::Clipboard;
using rt::ClipboardFormats;

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { clip.resetBackend(); }
  void TearDown() override { clip.resetBackend(); }
  Clipboard& clip = Clipboard::generalClipboard();
};

TEST_F(ClipboardTest, HoldsTextInMemory) {
  EXPECT_FALSE(clip.hasFormat(ClipboardFormats::TEXT_FORMAT));
  const std::string text = "引き継ぎID: abc\nパスワード: p@ss";
  EXPECT_TRUE(clip.setData(ClipboardFormats::TEXT_FORMAT, text));
  EXPECT_EQ(clip.getData(ClipboardFormats::TEXT_FORMAT), text);
  // A format that is refused returns false and leaves the text already held untouched.
  EXPECT_FALSE(clip.setData("air:html", "<b>x</b>"));
  EXPECT_EQ(clip.getData("air:html"), std::nullopt);
  EXPECT_EQ(clip.getData(ClipboardFormats::TEXT_FORMAT), text);
  clip.clear();
  EXPECT_EQ(clip.getData(ClipboardFormats::TEXT_FORMAT), std::nullopt);
}

TEST_F(ClipboardTest, ABackendReplacesTheMemory) {
  std::optional<std::string> desktop;
  // The callbacks are write, read and clear, in that order. They capture desktop by reference, so
  // the backend must be taken out before this local goes away.
  clip.setBackend({[&](const std::string& t) {
                     desktop = t;
                     return true;
                   },
                   [&] { return desktop; }, [&] { desktop.reset(); }});
  clip.setData(ClipboardFormats::TEXT_FORMAT, "copied");
  EXPECT_EQ(desktop, "copied");
  // The text changes behind the clipboard's back, so the next read passes only if it asks the
  // backend and not a copy kept from setData().
  desktop = "from elsewhere";
  EXPECT_EQ(clip.getData(ClipboardFormats::TEXT_FORMAT), "from elsewhere");
  clip.clearData(ClipboardFormats::TEXT_FORMAT);
  EXPECT_EQ(desktop, std::nullopt);
  clip.resetBackend();
  EXPECT_EQ(clip.getData(ClipboardFormats::TEXT_FORMAT), std::nullopt);
}

}  // namespace
