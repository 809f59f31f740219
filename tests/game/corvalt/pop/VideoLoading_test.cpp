/*
 * Checks the loading overlay from its hidden, centred start through show, cancel, close and
 * dispose. `build` lays out the child clips that are later fetched by name, and `make` attaches
 * them for a chosen language. The tests then release the cancel button and read visibility,
 * timeline and cancel flag back.
 */
#include <gtest/gtest.h>

#include "Parts.h"
#include "game/corvalt/pop/DefaultVideoLoading.h"

namespace {

using corvalt::DefaultVideoLoading;

void build(rt::MovieClip& self) {
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = 12;
  self.setTimeline(t);
  self.addChild(parts::clip("bg"));
  self.addChild(parts::clip("popBase", 2, {{"ja", 1}, {"en", 2}}));
  self.addChild(parts::button("cancelButton"));
}

std::shared_ptr<DefaultVideoLoading> make(const std::string& lang = "ja") {
  return parts::makeWith<DefaultVideoLoading>(build, lang);
}

TEST(VideoLoading, BuiltHiddenInTheMiddleWithItsLanguage) {
  // Only the exact text "ja" selects frame 1; another language such as "fr", or "JA" in capitals,
  // falls to frame 2.
  for (const auto& [lang, frame] :
       std::vector<std::pair<std::string, int>>{{"ja", 1}, {"en", 2}, {"fr", 2}, {"JA", 2}}) {
    auto v = make(lang);
    EXPECT_FALSE(v->visible());
    EXPECT_EQ(v->x(), 320);
    EXPECT_EQ(v->y(), 560);
    EXPECT_EQ(v->lang(), lang);
    EXPECT_EQ(v->get<rt::MovieClip>("popBase")->currentFrame(), frame) << lang;
  }
}

TEST(VideoLoading, CancelFlagLivesFromReleaseToTheNextShow) {
  auto root = rt::make<rt::Sprite>();
  auto v = root->addChild(make());
  root->addChild(rt::make<rt::Sprite>());
  v->show();
  // Added first, the overlay stood at index 0 below its sibling; show() moves it to the top, index
  // 1.
  EXPECT_EQ(root->getChildIndex(v), 1);
  EXPECT_TRUE(v->visible());
  EXPECT_TRUE(v->isPlaying());
  EXPECT_FALSE(v->isCancel());
  parts::release(*v->get("cancelButton"));
  EXPECT_TRUE(v->isCancel());
  v->close();
  EXPECT_TRUE(v->isCancel());
  EXPECT_FALSE(v->visible());
  EXPECT_EQ(v->currentFrame(), 1);
  EXPECT_FALSE(v->isPlaying());
  v->show();
  EXPECT_FALSE(v->isCancel());
  v->dispose();
  EXPECT_FALSE(v->visible());
  v->show();
  // A disposed overlay no longer takes the release, so the flag stays false.
  parts::release(*v->get("cancelButton"));
  EXPECT_FALSE(v->isCancel());
}

TEST(VideoLoading, ShowWithoutParentAndBackgroundColour) {
  auto v = make();
  v->show();
  EXPECT_TRUE(v->visible());
  v->close();
  v->close();
  EXPECT_FALSE(v->visible());
  v->setBgColor(0x336699, 0.4);
  const auto bg = v->get("bg");
  const auto ct = bg->colorTransform();
  EXPECT_EQ(ct.redMultiplier, 0);
  EXPECT_EQ(ct.redOffset, 0x33);
  EXPECT_EQ(ct.greenOffset, 0x66);
  EXPECT_EQ(ct.blueOffset, 0x99);
  EXPECT_EQ(bg->alpha(), 0.4);
}

}  // namespace
