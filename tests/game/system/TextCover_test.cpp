#include "game/system/TextCover.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/clips/AreaMC.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/fs/File.h"
#include "runtime/render/BitmapData.h"
#include "runtime/text/Fonts.h"

namespace {

// A label "テキスト" of 24 px at (100, 100), about 100 x 25.
std::shared_ptr<rt::TextField> label(rt::DisplayObjectContainer& into, double x = 100,
                                     double y = 100) {
  auto t = into.addChild(rt::make<rt::TextField>());
  rt::TextFormat f = rt::defaultFieldFormat();
  f.size = 24;
  t->setDefaultTextFormat(f);
  t->setText("テキスト");
  t->setX(x);
  t->setY(y);
  t->setWidth(120);
  t->setHeight(34);
  return t;
}

// A box drawing: filled (alpha), outlined, or both.
std::shared_ptr<rt::Sprite> box(rt::DisplayObjectContainer& into, double x, double y, double w,
                                double h, double fillAlpha = 1, double line = 0) {
  auto s = into.addChild(rt::make<rt::Sprite>());
  if (line > 0) s->graphics().lineStyle(line, 0x000000);
  if (fillAlpha > 0) s->graphics().beginFill(0x336699, fillAlpha);
  s->graphics().drawRect(x, y, w, h);
  if (fillAlpha > 0) s->graphics().endFill();
  return s;
}

// The cafe floor: a scene whose texts pass beneath the screen's fixtures as it scrolls.
std::shared_ptr<game::AreaMC> floor(rt::DisplayObjectContainer& into) {
  auto scene = into.addChild(rt::make<game::AreaMC>());
  scene->setName("floor");
  return scene;
}

struct Case {
  const char* name;
  std::function<void(rt::Sprite&)> build;
  const char* by;  // a part of what the report names, or nullptr: nothing reported
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TextCoverTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    rt::text::initFonts(rt::File::applicationDirectory().nativePath());
  }
};

TEST_P(TextCoverTest, ReportsWhatThePlayerSeesOnlyInPart) {
  auto root = rt::make<rt::Sprite>();
  root->setName("root");
  GetParam().build(*root);
  const auto hidden = game::hiddenTexts(*root, {0, 0, 640, 1120});
  std::string report;
  for (const auto& h : hidden) report += game::describe(h) + "\n";
  if (!GetParam().by) {
    EXPECT_TRUE(hidden.empty()) << report;
    return;
  }
  ASSERT_EQ(hidden.size(), 1u) << report;
  EXPECT_NE(report.find(GetParam().by), std::string::npos) << report;
}

const Case kCases[] = {
    {"a button drawn over half of it",
     [](rt::Sprite& r) {
       label(r);
       box(r, 150, 80, 200, 80)->setName("button");
     },
     "by root.button"},
    {"a box over it whole: not seen at all",
     [](rt::Sprite& r) {
       label(r);
       box(r, 50, 50, 300, 120);
     },
     nullptr},
    {"a scene's label under a pill of the screen whole: the label is lost",
     [](rt::Sprite& r) {
       label(*floor(r));
       box(r, 60, 90, 240, 46)->setName("pill");
     },
     "covered by root.pill"},
    {"a scene's label under the scene's own table whole",
     [](rt::Sprite& r) {
       auto scene = floor(r);
       label(*scene);
       box(*scene, 60, 90, 240, 46);
     },
     nullptr},
    {"a scene's label under a bar of the screen whole",
     [](rt::Sprite& r) {
       label(*floor(r));
       box(r, 0, 60, 640, 200);
     },
     nullptr},
    {"a scene's label under a pill whole, under a dialog's dimmer",
     [](rt::Sprite& r) {
       label(*floor(r));
       box(r, 0, 0, 640, 1120, 0.5);
       box(r, 60, 90, 240, 46);
     },
     nullptr},
    {"a scene's label under a pill whole, a dialog over both",
     [](rt::Sprite& r) {
       label(*floor(r));
       box(r, 60, 90, 240, 46);
       box(r, 20, 20, 600, 400);
     },
     nullptr},
    {"a control's text under its other face whole, outside any scene",
     [](rt::Sprite& r) {
       label(r);
       box(r, 60, 90, 240, 46);
     },
     nullptr},
    {"a control's text under its other face whole, its own face beneath it",
     [](rt::Sprite& r) {
       label(*box(r, 60, 90, 240, 46));
       box(r, 60, 90, 240, 46);
     },
     nullptr},
    {"a card's number under a band laid across the top of the card: the number is lost",
     [](rt::Sprite& r) {
       label(*box(r, 80, 90, 270, 350));
       box(r, 40, 92, 400, 40)->setName("band");
     },
     "covered by root.band"},
    {"a card's number under a band but for a strip at its top: the number is lost",
     [](rt::Sprite& r) {
       label(*box(r, 80, 90, 270, 350));
       box(r, 40, 106, 400, 40)->setName("band");
     },
     "covered by root.band"},
    {"a screen over the screen whole, but for a strip where half of it shows",
     [](rt::Sprite& r) {
       label(r);
       box(r, 0, 0, 640, 1120, 0.5);
       box(r, 0, 112, 640, 1008)->setName("screen");
     },
     "covered by root.screen"},
    {"its own button's face beneath it",
     [](rt::Sprite& r) {
       auto button = box(r, 80, 90, 160, 50);
       label(*button);
     },
     nullptr},
    {"a dialog half over it above a dimmer",
     [](rt::Sprite& r) {
       label(r);
       box(r, 0, 0, 640, 1120, 0.5);
       box(r, 150, 50, 400, 400);
     },
     nullptr},
    {"a hollow frame's side drawn across it",
     [](rt::Sprite& r) {
       label(r);
       box(r, 150, 80, 200, 80, 0, 4);
     },
     "covered by"},
    {"a hollow frame drawn around it",
     [](rt::Sprite& r) {
       label(r);
       box(r, 90, 90, 140, 50, 0, 4);
     },
     nullptr},
    {"a translucent glow over it",
     [](rt::Sprite& r) {
       label(r);
       box(r, 150, 80, 200, 80, 0.5);
     },
     nullptr},
    {"a fixed mask cutting half of it",
     [](rt::Sprite& r) {
       auto holder = r.addChild(rt::make<rt::Sprite>());
       holder->setName("holder");
       label(*holder);
       auto mask = r.addChild(rt::make<rt::Shape>());
       mask->graphics().beginFill(0);
       mask->graphics().drawRect(0, 0, 640, 112);
       mask->graphics().endFill();
       holder->setMask(mask);
     },
     "the mask of root.holder"},
    {"a list that scrolls, a row half scrolled out",
     [](rt::Sprite& r) {
       auto list = r.addChild(rt::make<rt::Sprite>());
       label(*list);
       box(*list, 0, 0, 640, 900, 0.01);
       auto mask = r.addChild(rt::make<rt::Shape>());
       mask->graphics().beginFill(0);
       mask->graphics().drawRect(0, 0, 640, 112);
       mask->graphics().endFill();
       list->setMask(mask);
     },
     nullptr},
    {"half on a panel beneath, half off it",
     [](rt::Sprite& r) {
       box(r, 0, 0, 640, 1120)->setName("screen");
       box(r, 150, 50, 300, 300, 1)->setName("panel");
       label(r);
     },
     "the edge of root."},
    {"across the line of a frame beneath",
     [](rt::Sprite& r) {
       box(r, 0, 0, 640, 1120);
       box(r, 60, 40, 200, 70, 0, 6)->setName("frame");
       label(r);
     },
     "the edge of root.frame"},
    {"a picture's caption past the picture's edge",
     [](rt::Sprite& r) {
       auto data = std::make_shared<rt::BitmapData>(100, 100, true, 0xFFCCCCCC);
       data->addCaption({"体 2001", {20, 80, 60, 30}});
       auto picture = r.addChild(rt::make<rt::Bitmap>(data));
       picture->setX(100);
       picture->setY(100);
     },
     "the edge of its picture"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextCoverTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n;
  for (const char c : std::string(info.param.name))
    n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

}  // namespace
