// Placeholder captions fit their boxes: smaller first, then broken between words, never inside
// one; and no caption of the shipped library is wrapped by its field on its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/assets/Library.h"
#include "runtime/assets/SymbolBuilder.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/text/TextFormat.h"
#include "tests/support/PrintText.h"

namespace {

using rt::assets::fitCaption;

int linesOf(const std::string& text) {
  int n = 1;
  for (char c : text) n += c == '\r';
  return n;
}

TEST(Captions, FitTheirBoxWithoutBreakingAWord) {
  struct Case {
    const char* text;
    double size, room;
    const char* fitted;  // the text with its breaks
    double smallest, largest;
  };
  const Case cases[] = {
      // Fits as it is.
      {"閉じる", 22, 200, "閉じる", 22, 22},
      // A short mark in a small circle is set smaller, not split over two lines.
      {"！？", 24, 44, "！？", 14, 22},
      {"レアふわん", 20, 76, "レアふわん", 12, 15},
      // Even at the smallest size too wide, and no space to break at: stays whole.
      {"バックアップデータを使う", 20, 80, "バックアップデータを使う", 12, 12},
      // Broken at spaces only, ASCII or ideographic, and at the given breaks.
      {"RANK UP NOW", 24, 60, "RANK UP\rNOW", 14, 14},
      {"お知らせ\u3000一覧を見る", 24, 110, "お知らせ\r一覧を見る", 14, 14},
      {"a\nb", 20, 100, "a\rb", 20, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testsupport::printable(c.text));
    rt::TextFormat f = rt::defaultFieldFormat();
    f.size = c.size;
    f.bold = true;
    const auto fit = fitCaption(c.text, f, c.room);
    EXPECT_EQ(testsupport::printable(fit.text), testsupport::printable(c.fitted));
    EXPECT_GE(fit.size, c.smallest);
    EXPECT_LE(fit.size, c.largest);
    if (std::string(c.text).find(' ') != std::string::npos) {
      EXPECT_LE(fit.width, c.room);
    }
  }
}

// Every caption of every shipped symbol, at frame 1 and at each label, shows the lines its text
// has: the field never wraps a caption by itself (which would split it anywhere).
TEST(Captions, NoShippedCaptionIsWrappedByItsField) {
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  lib.setSoundLibrary(&sounds);
  lib.load();
  int seen = 0;
  std::function<void(rt::DisplayObject&, const std::string&)> walk = [&](rt::DisplayObject& o,
                                                                         const std::string& path) {
    auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o);
    if (!c) return;
    for (int i = 0; i < c->numChildren(); ++i) {
      auto child = c->getChildAt(i);
      if (child->name() != rt::assets::kCaptionName) {
        walk(*child, path + "." + child->name());
        continue;
      }
      auto* tf = dynamic_cast<rt::TextField*>(child.get());
      if (!tf || !tf->visible()) continue;
      ++seen;
      EXPECT_EQ(tf->numLines(), linesOf(tf->text()))
          << path << ": " << testsupport::printable(tf->text()) << " in " << tf->width();
    }
  };
  for (const auto& name : lib.symbolNames()) {
    const auto info = lib.symbolInfo(name);
    std::vector<std::string> states{""};
    for (const auto& l : info.labels) states.push_back(l.name);
    for (const auto& state : states) {
      auto o = lib.create(name);
      if (!state.empty())
        if (auto* clip = o->asMovieClip()) clip->gotoAndStop(state);
      walk(*o, name + (state.empty() ? "" : "@" + state));
    }
  }
  EXPECT_GT(seen, 50);
}

}  // namespace
