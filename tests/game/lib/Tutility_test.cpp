/*
 * Checks the static helpers of Tutility: money and comma formatting, random numbers, switches over
 * display trees, capturing, tinting and saved pictures. Most tests call a helper directly on
 * values or on small display trees built in place. The picture test also needs a storage directory
 * and a game environment, because saving touches both a file and the list in the shared store.
 */
#include "game/lib/Tutility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "game/manager/StatusManager.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/Random.h"

namespace {

using game::Tutility;

// The result has three parts: integer, two fraction digits and unit. An amount from 1000 on is
// divided by 1000 and moves one unit on each time, so 1500 becomes 1.50 B. Negative amounts and
// NaN are not scaled and stay on A.
TEST(Tutility, ConvertMoneyStyleAtEveryBoundary) {
  struct Case {
    double value;
    const char* integer;
    const char* fraction;
    const char* unit;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The fraction is cut, not rounded: 0.29 * 100 lies just under 29 in doubles and shows 28.
  // Anything between 999 and 1000 shows 999.99, even 999.01. AZ is the last unit, so from 1e156 up
  // to infinity the display stays at 999.99 AZ.
  const Case cases[] = {
      {0, "  0", "00", "A"},
      {45, " 45", "00", "A"},
      {999, "999", "00", "A"},
      {999.01, "999", "99", "A"},
      {999.5, "999", "99", "A"},
      {999.99, "999", "99", "A"},
      {1000, "  1", "00", "B"},
      {1500, "  1", "50", "B"},
      {99999, " 99", "99", "B"},
      {999999, "999", "99", "B"},
      {1000000, "  1", "00", "C"},
      {160000000, "160", "00", "C"},
      {2.7e+15, "  2", "70", "F"},
      // 1e78 divided by 1000 twenty-five times lands just below 1000 in 64-bit reals.
      {1e+78, "999", "99", "Z"},
      {1e+153, "  1", "00", "AZ"},
      {9.99999e+155, "999", "99", "AZ"},
      {1e+156, "999", "99", "AZ"},
      {1e+300, "999", "99", "AZ"},
      {inf, "999", "99", "AZ"},
      {0.29, "  0", "28", "A"},
      {-5.555, " -5", "56", "A"},
      {-10000, "-10000", "00", "A"},
      {std::nan(""), "NaN", "00", "A"},
  };
  for (const auto& c : cases) {
    // With true the integer part is padded with spaces to three characters. Longer texts such as
    // -10000 are left whole.
    const auto parts = Tutility::convertMoneyStyle(c.value, true);
    EXPECT_EQ(parts[0], c.integer) << c.value;
    EXPECT_EQ(parts[1], c.fraction) << c.value;
    EXPECT_EQ(parts[2], c.unit) << c.value;
  }
}

TEST(Tutility, ConvertMoneyStyleWithoutPaddingAndEveryUnitInTurn) {
  EXPECT_EQ(Tutility::convertMoneyStyle(5), (std::array<std::string, 3>{"5", "00", "A"}));
  EXPECT_EQ(Tutility::convertMoneyStyle(5.5)[1], "50");
  // Each power of 1000 moves one unit on, and no amount is left without one.
  double v = 1;
  for (std::size_t k = 0; k < Tutility::UNITS.size(); ++k) {
    // The factor 1.5 keeps each amount far from a unit boundary, so rounding errors in the
    // repeated division cannot change the expected unit.
    const auto parts = Tutility::convertMoneyStyle(v * 1.5);
    EXPECT_EQ(parts[2], Tutility::UNITS[k]) << k;
    EXPECT_EQ(parts[0], "1") << k;
    EXPECT_EQ(parts[1], "50") << k;
    v *= 1000;
  }
}

// Around each unit boundary 1000^k, as an amount read from text: just below shows 999.99 of
// the unit before, just above 1.00 of unit k, and the boundary itself one of the two (the
// repeated 64-bit division decides which, never a skipped or missing unit).
TEST(Tutility, ConvertMoneyStyleAroundEveryUnitBoundary) {
  using Parts = std::array<std::string, 3>;
  // Starts at 1 because unit 0 has no unit before it.
  for (std::size_t k = 1; k < Tutility::UNITS.size(); ++k) {
    const double boundary = std::stod("1e" + std::to_string(3 * k));
    const std::string unit = Tutility::UNITS[k];
    const std::string before = Tutility::UNITS[k - 1];
    // The margin of 1e-6 is far wider than the rounding error of the divisions, yet too small to
    // show in two digits: for k = 1 the amounts are 999.999 and 1000.001, shown as 999.99 A and
    // 1.00 B.
    EXPECT_EQ(Tutility::convertMoneyStyle(boundary * (1 - 1e-6), true),
              (Parts{"999", "99", before}))
        << k;
    EXPECT_EQ(Tutility::convertMoneyStyle(boundary * (1 + 1e-6), true), (Parts{"  1", "00", unit}))
        << k;
    const Parts at = Tutility::convertMoneyStyle(boundary, true);
    EXPECT_TRUE(at == (Parts{"  1", "00", unit}) || at == (Parts{"999", "99", before}))
        << k << ": " << at[0] << "." << at[1] << at[2];
  }
  // The player's coin cap and everything up to it stay on the last unit.
  const double cap = game::StatusManager::COIN_MAX;
  EXPECT_EQ(Tutility::convertMoneyStyle(cap, true), (Parts{"999", "99", "AZ"}));
  // nextafter gives the largest double below the cap, the closest amount a player can hold under
  // it.
  EXPECT_EQ(Tutility::convertMoneyStyle(std::nextafter(cap, 0.0), true),
            (Parts{"999", "99", "AZ"}));
  EXPECT_EQ(Tutility::convertMoneyStyle(cap / 1000, true), (Parts{"999", "99", "AY"}));
  // Negative infinity stays on A like other negative amounts, while positive infinity goes to the
  // last unit.
  EXPECT_EQ(Tutility::convertMoneyStyle(-std::numeric_limits<double>::infinity(), true)[2], "A");
}

TEST(Tutility, CommaGrouping) {
  // Zeros inside a group are kept, as in 1,000,005, and the largest 32-bit value is covered.
  // Negative numbers come back without commas.
  const std::pair<std::int32_t, const char*> cases[] = {
      {1000000000, "1,000,000,000"},
      {1000000, "1,000,000"},
      {100000, "100,000"},
      {999, "999"},
      {1001, "1,001"},
      {2147483647, "2,147,483,647"},
      {1000005, "1,000,005"},
      {0, "0"},
      {-1500, "-1500"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(Tutility::getCommaString(n), text) << n;
}

TEST(Tutility, RandomCoversItsInclusiveRange) {
  // A fixed seed makes the 500 draws the same on each run, so the check that all five values turn
  // up cannot fail by chance.
  rt::seedRandom(7);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    const int r = Tutility::getRandom(4, 8);
    ASSERT_GE(r, 4);
    ASSERT_LE(r, 8);
    seen.insert(r);
  }
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7, 8}));
}

// The tree alternates sprite, clip, sprite, clip. The deep clip is reached only if the walk goes
// on through the plain sprite between the two clips, for stopping and for playing alike.
TEST(Tutility, StopAllClipsPassesThroughPlainContainers) {
  auto root = rt::make<rt::Sprite>();
  auto outer = root->addChild(rt::make<rt::MovieClip>());
  auto inner = rt::make<rt::Sprite>();
  outer->addChild(inner);
  auto deep = inner->addChild(rt::make<rt::MovieClip>());
  outer->play();
  deep->play();
  Tutility::_stopAllClips(*root);
  EXPECT_FALSE(outer->isPlaying());
  EXPECT_FALSE(deep->isPlaying());
  Tutility::_playAllClips(*root);
  EXPECT_TRUE(outer->isPlaying());
  EXPECT_TRUE(deep->isPlaying());
}

TEST(Tutility, TapSwitches) {
  auto mc = rt::make<rt::MovieClip>();
  Tutility::toEnabled(mc, false);
  EXPECT_FALSE(mc->mouseEnabled());
  EXPECT_FALSE(mc->mouseChildren());

  auto parent = rt::make<rt::MovieClip>();
  auto kept = parent->addChild(rt::make<rt::MovieClip>());
  auto other = parent->addChild(rt::make<rt::MovieClip>());
  auto text = parent->addChild(rt::make<rt::TextField>());
  auto shape = parent->addChild(rt::make<rt::Shape>());
  // The listed clip still takes taps itself, but its children do not. The other clip loses both
  // switches, and the text field shows that children other than clips are switched off too.
  Tutility::mcExceptAllMouseEnaChildFalse(*parent, {kept.get()});
  EXPECT_TRUE(kept->mouseEnabled());
  EXPECT_FALSE(kept->mouseChildren());
  EXPECT_FALSE(other->mouseEnabled());
  EXPECT_FALSE(other->mouseChildren());
  EXPECT_FALSE(text->mouseEnabled());
}

TEST(Tutility, CaptureMapsTheRectangleOntoThePicture) {
  auto mc = rt::make<rt::Sprite>();
  mc->setX(300);  // the clip's own place plays no part
  mc->graphics().beginFill(0xFF0000);
  mc->graphics().drawRect(-20, -10, 20, 10);  // top-left quarter of a 40 x 20 picture
  mc->graphics().endFill();
  // The captured area of 40 x 20 units starts at (-20, -10) and is halved to 20 x 10 pixels, so
  // the red quarter covers the first 10 x 5 pixels.
  auto bmd = Tutility::mcToBitmapData(*mc, -20, -10, 40, 20, 0.5);
  ASSERT_EQ(bmd->width(), 20);
  ASSERT_EQ(bmd->height(), 10);
  EXPECT_EQ(bmd->getPixel32(2, 2), 0xFFFF0000u);
  // Pixel (15, 7) maps back to (10, 4) in the clip, outside the red, and must have zero alpha.
  EXPECT_EQ(bmd->getPixel32(15, 7) >> 24, 0u);
}

TEST(Tutility, ColourTintAndFrameStep) {
  auto mc = rt::make<rt::MovieClip>();
  mc->setAlpha(0.5);
  // With a strength of 0.5 the clip keeps half of its own colour and gains half of the tint: 255 *
  // 0.5 = 127.5 red, 128 * 0.5 = 64 green and no blue. The alpha set before is kept.
  Tutility::changeColor(*mc, "0xFF8000", 0.5);
  const auto ct = mc->colorTransform();
  EXPECT_DOUBLE_EQ(ct.redMultiplier, 0.5);
  EXPECT_DOUBLE_EQ(ct.redOffset, 127.5);
  EXPECT_DOUBLE_EQ(ct.greenOffset, 64);
  EXPECT_DOUBLE_EQ(ct.blueOffset, 0);
  EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 0.5);
  // A text that is no number adds no red, even at full strength.
  Tutility::changeColor(*mc, "not a colour", 1);
  EXPECT_DOUBLE_EQ(mc->colorTransform().redOffset, 0);

  auto tl = std::make_shared<rt::Timeline>();
  tl->totalFrames = 3;
  auto clip = rt::make<rt::MovieClip>(tl);
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    Tutility::mcNextFrame(*clip);
    frames.push_back(clip->currentFrame());
    EXPECT_FALSE(clip->isPlaying());
  }
  // Starting from frame 1 of 3, the steps give 2 and 3, wrap to 1 and go on to 2. The clip stays
  // stopped throughout.
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));
}

}  // namespace

#include "game/system/MyFile.h"
#include "runtime/fs/File.h"
#include "tests/support/GameEnv.h"
#include "tests/support/TempDir.h"

namespace {

// A store whose data works as usual but whose flush reports failure.
class FailingStore : public game::BaseSharedObject {
 public:
  bool flush() override { return false; }
};

TEST(TutilityPictures, SaveReportsWhatHappenedUnderOneKey) {
  testsupport::TempDir dir;
  // Set through a static call, so it would outlast this test; the last line sets it again for that
  // reason.
  rt::File::setApplicationStorageDirectory(dir.path());
  toffil_test::GameEnv env{20};
  rt::BitmapData picture(4, 4, true, 0xFF336699);

  EXPECT_FALSE(Tutility::bitmapDataSave(env.main.get(), picture, 2));  // no list yet
  // A refused save leaves no file behind.
  EXPECT_FALSE(dir.exists("toffil_2.png"));

  env.store->data.set(Tutility::SAVED_PICTURES_KEY, rt::Array{});
  // Taken as a baseline, because the store may have been flushed before; one save must add exactly
  // one flush.
  const int flushes = env.store->flushes;
  EXPECT_TRUE(Tutility::bitmapDataSave(env.main.get(), picture, 2));
  EXPECT_TRUE(dir.exists("toffil_2.png"));
  EXPECT_EQ(env.store->flushes, flushes + 1);
  const rt::Value saved = env.store->data[Tutility::SAVED_PICTURES_KEY];
  // The picture's number is its index: writing slot 2 of an empty list makes it three long.
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[2], rt::Value(2));
  const rt::Value stored = game::MyFile("toffil_2.png").read();
  ASSERT_TRUE(stored.isBytes());
  EXPECT_EQ(stored.bytes(), picture.encodePng());

  Tutility::bitmapDataDelete(env.main.get(), 2);
  EXPECT_FALSE(dir.exists("toffil_2.png"));
  // Deleting shortens the list from 3 to 2 instead of leaving a blank slot.
  EXPECT_EQ(env.store->data[Tutility::SAVED_PICTURES_KEY].size(), 2u);
  Tutility::bitmapDataDelete(env.main.get(), 2);  // no file: nothing
  EXPECT_EQ(env.store->data[Tutility::SAVED_PICTURES_KEY].size(), 2u);

  auto failing = std::make_shared<FailingStore>();
  // This store does have a list, so the false below comes from the failed flush and not from a
  // missing list as in the first call.
  failing->data.set(Tutility::SAVED_PICTURES_KEY, rt::Array{});
  env.main->so = failing;
  EXPECT_FALSE(Tutility::bitmapDataSave(env.main.get(), picture, 0));
  rt::File::setApplicationStorageDirectory("");
}

}  // namespace
