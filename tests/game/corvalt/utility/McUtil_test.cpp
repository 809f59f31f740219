/*
 * Checks McUtil's helpers for tap switches, for stopping and playing nested clips, and for stage
 * positions, on small display trees built in place.
 */
#include "game/corvalt/utility/McUtil.h"

#include <gtest/gtest.h>

#include "runtime/display/Sprite.h"

namespace {

using corvalt::McUtil;

// Builds a clip from a bare timeline with a frame count. Such a clip is playing from the start, as
// the checks on inner rely on.
std::shared_ptr<rt::MovieClip> clip(int frames) {
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = frames;
  return rt::make<rt::MovieClip>(t);
}

TEST(McUtil, TapSwitches) {
  auto x = rt::make<rt::Sprite>();
  McUtil::disableTap(x);
  EXPECT_FALSE(x->mouseEnabled());
  EXPECT_FALSE(x->mouseChildren());
  // False leaves mouseChildren as it was: still off here, and still on for y below.
  McUtil::enableTap(x, false);
  EXPECT_TRUE(x->mouseEnabled());
  EXPECT_FALSE(x->mouseChildren());
  McUtil::enableTap(x);
  EXPECT_TRUE(x->mouseChildren());
  McUtil::disableTap(nullptr);
  auto y = rt::make<rt::Sprite>();
  McUtil::disableTapAll({x, nullptr, y}, false);
  EXPECT_FALSE(x->mouseEnabled());
  EXPECT_FALSE(y->mouseEnabled());
  EXPECT_TRUE(y->mouseChildren());
}

// The tree has two branches: root, plain, inner and root, child, grandchild. One walk stops at the
// plain sprite, the other passes through it.
TEST(McUtil, TheTwoStopsWalkDifferently) {
  auto root = clip(5);
  auto plain = root->addChild(rt::make<rt::Sprite>());
  auto inner = plain->addChild(clip(5));
  auto child = root->addChild(clip(5));
  auto grandchild = child->addChild(clip(5));
  child->gotoAndPlay(3);
  grandchild->gotoAndPlay(4);

  // The flag sends child from frame 3 back to 1, while grandchild is stopped where it stood, on 4.
  McUtil::stopAllClipsWithChildren(root, true);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_EQ(child->currentFrame(), 1);
  EXPECT_FALSE(child->isPlaying());
  EXPECT_EQ(grandchild->currentFrame(), 4);
  EXPECT_FALSE(grandchild->isPlaying());
  EXPECT_TRUE(inner->isPlaying());  // behind a plain container

  McUtil::stopAllClips(*root);
  EXPECT_FALSE(inner->isPlaying());
  McUtil::playAllClips(*root);
  EXPECT_TRUE(inner->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());
  EXPECT_TRUE(root->isPlaying());

  McUtil::stopAllClipsWithChildren(nullptr);
  auto parent = rt::make<rt::Sprite>();
  parent->addChild(root);
  // Empties, hides and stops the clip but leaves it in its parent, as the last check shows.
  McUtil::removeChildDontRevive(*root);
  EXPECT_EQ(root->numChildren(), 0);
  EXPECT_FALSE(root->visible());
  EXPECT_FALSE(child->isPlaying());
  EXPECT_EQ(root->parent(), parent.get());
}

TEST(McUtil, GlobalPointThroughAncestors) {
  auto a = rt::make<rt::Sprite>();
  a->setX(100);
  a->setScaleX(2);
  auto b = a->addChild(rt::make<rt::Sprite>());
  b->setX(10);
  b->setY(5);
  // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120.
  const auto p = McUtil::globalPoint(*b);
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.y, 5);
}

}  // namespace
