/*
 * Builds small display trees, hands them to the disposer and checks what is left. Emptying a tree
 * stops its clips, detaches the children and drops the pictures held by its bitmaps; the optional
 * second argument decides whether a container also leaves its own parent. Weak pointers and a
 * second bitmap show whether a picture was freed or merely let go.
 */
#include "game/lib/McInBmpDisposer.h"

#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"

namespace {

using game::McInBmpDisposer;

std::shared_ptr<rt::MovieClip> playingClip() {
  auto tl = std::make_shared<rt::Timeline>();
  tl->totalFrames = 5;
  auto c = rt::make<rt::MovieClip>(tl);
  c->play();
  return c;
}

TEST(McInBmpDisposer, EmptiesATreeLeavesFirst) {
  McInBmpDisposer disposer;
  auto parent = rt::make<rt::Sprite>();
  auto outer = parent->addChild(playingClip());
  auto inner = outer->addChild(playingClip());
  auto own1 = std::make_shared<rt::BitmapData>(4, 4);
  auto own2 = std::make_shared<rt::BitmapData>(4, 4);
  std::weak_ptr<rt::BitmapData> watch1 = own1, watch2 = own2;
  // Moving the pointer in leaves the bitmap as the sole owner, so the weak pointer expires once
  // the bitmap lets go.
  auto b1 = inner->addChild(rt::make<rt::Bitmap>(std::move(own1)));
  auto b2 = inner->addChild(rt::make<rt::Bitmap>(std::move(own2)));
  disposer.deleteDisplayObject(outer, false);
  EXPECT_TRUE(watch1.expired());  // nobody else held them: freed
  EXPECT_TRUE(watch2.expired());
  EXPECT_EQ(b1->parent(), nullptr);
  EXPECT_EQ(b2->parent(), nullptr);
  EXPECT_EQ(inner->parent(), nullptr);
  EXPECT_FALSE(outer->isPlaying());
  EXPECT_FALSE(inner->isPlaying());
  // With false the emptied container stays on its parent; the later call with the default removes
  // it.
  EXPECT_EQ(outer->parent(), parent.get());
  disposer.deleteDisplayObject(outer);
  EXPECT_EQ(outer->parent(), nullptr);
}

TEST(McInBmpDisposer, SharedPicturesSurviveForTheirOtherUsers) {
  McInBmpDisposer disposer;
  auto cached = std::make_shared<rt::BitmapData>(4, 4, true, 0xFF112233);
  auto tree = rt::make<rt::Sprite>();
  auto mine = tree->addChild(rt::make<rt::Bitmap>(cached));
  auto elsewhere = rt::make<rt::Bitmap>(cached);
  disposer.deleteDisplayObject(tree);
  EXPECT_EQ(mine->bitmapData(), nullptr);
  // The disposer gives up its reference without disposing of the picture itself, which others may
  // still be showing.
  EXPECT_FALSE(cached->disposed());
  EXPECT_EQ(elsewhere->bitmapData()->getPixel32(1, 1), 0xFF112233u);
}

TEST(McInBmpDisposer, LeavesAndTheLimitOfPasses) {
  McInBmpDisposer disposer;
  auto parent = rt::make<rt::Sprite>();
  auto empty = parent->addChild(rt::make<rt::Bitmap>());
  disposer.deleteDisplayObject(empty);
  EXPECT_EQ(empty->parent(), nullptr);
  auto text = parent->addChild(rt::make<rt::TextField>());
  disposer.deleteDisplayObject(text, false);
  // A leaf is detached even with false, unlike the container in the first test.
  EXPECT_EQ(text->parent(), nullptr);
  disposer.deleteDisplayObject(nullptr);

  auto big = rt::make<rt::Sprite>();
  for (int i = 0; i < 501; ++i) big->addChild(rt::make<rt::Sprite>());
  parent->addChild(big);
  disposer.deleteDisplayObject(big);
  // One child goes per pass and the passes stop at 500, so one of 501 remains; the container is
  // still detached.
  EXPECT_EQ(big->numChildren(), 1);
  EXPECT_EQ(big->parent(), nullptr);
}

}  // namespace
