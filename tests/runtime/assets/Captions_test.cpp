// Placeholder captions fit their boxes: smaller first, then broken between words, never inside
// one; no caption of the shipped library is wrapped by its field on its own; and a caption reads
// left to right under a mirrored owner.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/assets/Library.h"
#include "runtime/assets/SymbolBuilder.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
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

// An actor facing the other way is drawn mirrored; the writing on its placeholders is not. The
// mirrored owner, placed over the same box, draws exactly what the plain one does, while a
// picture drawn from a file is mirrored as it stands.
TEST(Captions, ReadLeftToRightUnderAMirroredOwner) {
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setSoundLibrary(&sounds);
  lib.loadSources({{"mirror.json", R"({
    "symbols": {"Actor": {"look": {"box": [0, 0, 120, 60], "fill": "#FFFFFF",
                                   "caption": "初客-5", "captionColor": "#000000"}}},
    "pictures": {"head": {"size": [90, 60], "fill": "#FFFFFF", "caption": "頭 1001"}}})"}});
  auto drawn = [](const rt::DisplayObject& o) {
    auto picture = std::make_shared<rt::BitmapData>(120, 60, false, 0xFFFFFFFF);
    picture->draw(o);
    return picture;
  };
  auto differing = [](const rt::BitmapData& a, const rt::BitmapData& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.getPixel32(x, y) != b.getPixel32(x, y);
    return n;
  };
  // Holders of one object each: as drawn, and mirrored about the same box (a drawing ignores
  // its root's own transform, so the mirror stands one level down).
  auto pair = [](const std::function<std::shared_ptr<rt::DisplayObject>()>& make, double width) {
    auto plain = rt::make<rt::Sprite>();
    plain->addChild(make());
    auto mirrored = rt::make<rt::Sprite>();
    auto actor = rt::make<rt::Sprite>();
    mirrored->addChild(actor);
    actor->addChild(make());
    actor->setScaleX(-1);
    actor->setX(width);
    return std::make_pair(plain, mirrored);
  };
  auto inked = [](const rt::BitmapData& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += (a.getPixel32(x, y) & 0xFFFFFF) < 0x808080;
    return n;
  };
  {
    auto [plain, mirrored] = pair([&] { return lib.create("Actor"); }, 120);
    ASSERT_GT(inked(*drawn(*plain)), 20) << "the caption is drawn";
    EXPECT_EQ(differing(*drawn(*plain), *drawn(*mirrored)), 0) << "the look's caption";
  }
  auto head = [&](bool placeholder) {
    return [&lib, placeholder] {
      auto data = lib.bitmap("head");
      data->setPlaceholder(placeholder);
      return std::static_pointer_cast<rt::DisplayObject>(rt::make<rt::Bitmap>(data));
    };
  };
  {
    auto [plain, mirrored] = pair(head(true), 90);
    ASSERT_GT(inked(*drawn(*plain)), 20) << "the picture's caption is drawn";
    EXPECT_EQ(differing(*drawn(*plain), *drawn(*mirrored)), 0) << "a generated picture";
  }
  {
    auto [plain, mirrored] = pair(head(false), 90);
    EXPECT_GT(differing(*drawn(*plain), *drawn(*mirrored)), 20) << "a picture from a file";
  }
}

}  // namespace
